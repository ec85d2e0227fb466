// Operations on a form's window: showing, caption, size and place, topmost, focus, pointer.
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "formwindow.h"
#include "keyboardfocus.h"
#include "platform.h"
#include "sjis.h"

namespace fr {

namespace {

QSize outerSize(Form& form)
{
    const QMargins m = form.window->frameMargins();
    const QSize inner = form.window->size();
    return {inner.width() + m.left() + m.right(), inner.height() + m.top() + m.bottom()};
}

// Half pixels go to the even neighbour.
int roundHalfEven(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

void showForm(Form& form)
{
    // Until the user picks a control the keys go to a form window with shortcuts itself, where
    // they act: otherwise the toolkit gives them to the first control when the window is first
    // active. (A form without them keeps the keys on its first control, its OK, say.)
    if (!form.menuItems.empty() && form.window->focusWidget() == nullptr)
        form.client->setFocus(Qt::OtherFocusReason);
    form.window->show();
}
void hideForm(Form& form)
{
    form.window->hide();
}

void setCaption(Form& form, const Bytes& caption)
{
    form.window->setWindowTitle(decodeSjis(caption));
}
Bytes caption(Form& form)
{
    return encodeSjis(form.window->windowTitle());
}

int outerWidth(Form& form)
{
    return outerSize(form).width();
}
int outerHeight(Form& form)
{
    return outerSize(form).height();
}
int formLeft(Form& form)
{
    return form.window->frameGeometry().left();
}
int formTop(Form& form)
{
    return form.window->frameGeometry().top();
}
void moveForm(Form& form, int left, int top)
{
    form.window->move(left, top);
}
void setOuterSize(Form& form, int width, int height)
{
    applyOuterSize(form, {width, height});
}

void centreOnScreen(Form& form, int outerWidth, int outerHeight)
{
    const int left = roundHalfEven((screenWidth() - outerWidth) / 2.0);
    const int top = roundHalfEven((screenHeight() - outerHeight) / 2.0);
    // The frame stays inside the screen's available area (panels left out), so that the title bar
    // can be reached with the mouse; where the window is larger, its top-left corner stays in.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    moveForm(form, std::max(area.left(), std::min(left, area.right() + 1 - outerWidth)),
             std::max(area.top(), std::min(top, area.bottom() + 1 - outerHeight)));
}

int screenWidth()
{
    return QGuiApplication::primaryScreen()->geometry().width();
}
int screenHeight()
{
    return QGuiApplication::primaryScreen()->geometry().height();
}

void setTopmost(Form& form, bool on)
{
    // A Wayland window cannot keep itself above others, and a change of its flags would only make
    // it anew: at a place of the compositor's choosing, and without the keyboard.
    if (onWayland()) {
        form.topmostOnWayland = on;
        return;
    }
    QWidget* w = form.window;
    Qt::WindowFlags flags = w->windowFlags();
    if (flags.testFlag(Qt::WindowStaysOnTopHint) == on) return;
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    // The widget's own setWindowFlags would make the window anew, and keys typed meanwhile would
    // go to the window that is gone; the window system's window takes the new state as it is.
    w->overrideWindowFlags(flags);
    if (QWindow* handle = w->windowHandle()) handle->setFlags(flags);
    // The menu the command was chosen from has only just closed.
    if (w->isVisible()) giveKeysBack(form);
}

bool isTopmost(Form& form)
{
    if (onWayland()) return form.topmostOnWayland;
    return form.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void focusForm(Form& form)
{
    form.client->setFocus(Qt::OtherFocusReason);
}

WindowHandle handleOf(Form& form)
{
    return reinterpret_cast<WindowHandle>(form.client);
}
void setWaitPointer(Form& form, bool wait)
{
    if (wait)
        form.window->setCursor(Qt::WaitCursor);
    else
        form.window->unsetCursor();
}

}  // namespace fr

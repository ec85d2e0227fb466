#include "keyboardfocus.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include "formwindow.h"

namespace fr {

namespace {

bool assistedKeyPressed = false;

class AssistedKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && QAccessible::isActive()) assistedKeyPressed = true;
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void watchAssistedKeys(QWidget* control)
{
    control->installEventFilter(new AssistedKeys(control));
}

bool takeAssistedKeyPress()
{
    return std::exchange(assistedKeyPressed, false);
}

bool focusRequestChangesNothing(Form& form)
{
    // While no window of the program is active, a focus request only says where the keys go when
    // it is active again.
    return QApplication::activeWindow() == nullptr && form.window->focusWidget() == form.client;
}

void giveKeysBack(Form& owner)
{
    // A popup that was open when the window system gave the window back its keys (the completion
    // list of a typed path, say) makes the toolkit's widgets miss that: the window system has the
    // keys on the window, the widgets none. Then they follow the window system.
    const QWindow* focused = QGuiApplication::focusWindow();
    if (QApplication::activeWindow() == nullptr && focused != nullptr &&
        focused == owner.window->windowHandle())
        QApplication::setActiveWindow(owner.window);
    owner.window->activateWindow();
    owner.client->setFocus(Qt::OtherFocusReason);
}

}  // namespace fr

#include "keyboardfocus.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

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

// Keys typed while a menu closes, before the toolkit has let go of the keyboard, reach the menu
// that is no longer shown, which would drop them or take them for its own. They pass on to where
// the keys are now: the popup still open, or the window's focus.
class KeysAfterPopups : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || !widget->isWindow() || widget->windowType() != Qt::Popup ||
            widget->isVisible())
            return false;
        QWidget* popup = QApplication::activePopupWidget();
        QWidget* now = popup != nullptr ? popup : QApplication::focusWidget();
        if (now == nullptr) return true;
        if (now == popup && popup->focusWidget() != nullptr) now = popup->focusWidget();
        QCoreApplication::sendEvent(now, event);
        return true;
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
    return QApplication::activeWindow() == nullptr &&
           QGuiApplication::focusWindow() != form.window->windowHandle() &&
           form.window->focusWidget() == form.client;
}

void followWindowSystemFocus()
{
    // The toolkit's widgets miss an activation that comes while a popup is open or closing (a
    // menu, the completion list of a typed path): the window system has given a window the keys,
    // the widgets have none, and the keys go nowhere until the user leaves the program and comes
    // back. Once the popup has gone, the widgets follow the window system.
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [] {
        QTimer::singleShot(0, qApp, [] {
            QWindow* focused = QGuiApplication::focusWindow();
            if (focused == nullptr || QApplication::activeWindow() != nullptr ||
                QApplication::activePopupWidget() != nullptr)
                return;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->windowHandle() == focused) QApplication::setActiveWindow(window);
        });
    });
}

void passOnKeysAfterPopups()
{
    qApp->installEventFilter(new KeysAfterPopups(qApp));
}

void giveKeysBack(Form& owner)
{
    owner.window->activateWindow();
    owner.client->setFocus(Qt::OtherFocusReason);
}

}  // namespace fr

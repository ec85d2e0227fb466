#include "keyboardfocus.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <deque>
#include <memory>
#include <utility>

#include "events.h"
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

bool isKey(const QEvent* event)
{
    return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
}

// Where the keys are now: the popup that is open, or the focus.
QWidget* keyTarget()
{
    QWidget* popup = QApplication::activePopupWidget();
    if (popup == nullptr) return QApplication::focusWidget();
    return popup->focusWidget() != nullptr ? popup->focusWidget() : popup;
}

// Keys that would go astray. Keys typed while an event waits (the program was busy when they came,
// or they followed the key of a command at once) are read after its procedure has run, where the
// keys are then: in the dialog or form it opened, once that has the keys, or where it left them.
// Keys typed while a menu closes, before the toolkit has let go of the keyboard, reach the menu
// that is no longer shown, which would drop them or take them for its own; they pass on to where
// the keys are now. One filter for both, since it sees every event of the program.
class KeyRouting : public QObject {
public:
    using QObject::QObject;

    void passOn()
    {
        const bool outer = std::exchange(replaying_, true);
        while (!held_.empty() && !eventWaiting()) {
            // While no window of the program has the keys (one has closed, the next is not yet
            // active) they wait for the next.
            QWidget* now = keyTarget();
            if (now == nullptr) now = QApplication::activeWindow();
            if (now == nullptr) break;
            QWidget* window = now->window();
            const std::unique_ptr<QEvent> key = std::move(held_.front());
            held_.pop_front();
            QCoreApplication::sendEvent(now, key.get());
            // A key that closed its window or opened another: the rest go where the keys go next.
            QWidget* next = keyTarget();
            if (!window->isVisible() || next == nullptr || next->window() != window) {
                passOnLater();
                break;
            }
        }
        replaying_ = outer;
    }
    void passOnLater()
    {
        if (!held_.empty()) QTimer::singleShot(0, this, [this] { passOn(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!isKey(event)) return false;
        if (!replaying_ && (!held_.empty() || eventWaiting())) {
            held_.emplace_back(event->clone());
            return true;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || !widget->isWindow() || widget->windowType() != Qt::Popup ||
            widget->isVisible())
            return false;
        if (QWidget* now = keyTarget()) QCoreApplication::sendEvent(now, event);
        return true;
    }

private:
    std::deque<std::unique_ptr<QEvent>> held_;
    bool replaying_ = false;
};

KeyRouting* keyRouting = nullptr;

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

void routeStrayKeys()
{
    keyRouting = new KeyRouting(qApp);
    qApp->installEventFilter(keyRouting);
    // A dialog or form a procedure opened has the keys.
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, keyRouting,
                     [] { keyRouting->passOnLater(); });
}

void keysTypedAheadMayGoOn()
{
    if (keyRouting != nullptr) keyRouting->passOnLater();
}

void giveKeysBack(Form& owner)
{
    owner.window->activateWindow();
    owner.client->setFocus(Qt::OtherFocusReason);
}

}  // namespace fr

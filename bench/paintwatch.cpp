/*
 * Records which parts of widgets have received paint events and runs Qt's event loop until those
 * parts cover what is needed. eventFilter adds regions to painted_, forget empties it, and
 * satisfied compares it with a need; the waits repeat that comparison under a shared time limit. A
 * watch must exist before the work it observes, or the first paints go unseen. For a modal dialog,
 * whose call blocks, a timer makes the comparison from inside the dialog's own event loop.
 */
#include "paintwatch.h"

#include <QApplication>
#include <QDialog>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>

namespace {

constexpr auto patience = std::chrono::seconds(2);

template <typename Done>
bool runUntil(Done done)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // The condition comes before the deadline, so one that already holds succeeds without an event
    // being processed. The deadline is looked at between passes, so a long handler can overrun it.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

}  // namespace

QRegion wholeOf(QWidget* widget)
{
    return widget->visibleRegion();
}

PaintWatch::PaintWatch(const std::vector<QWidget*>& widgets) : widgets_(widgets)
{
    // The widgets must outlive the watch, as the destructor takes the filter off them again.
    for (QWidget* w : widgets_) w->installEventFilter(this);
}

PaintWatch::PaintWatch()
{
    // A filter on the application object also sees events of widgets created later, which is how a
    // dialog not yet built is caught.
    QCoreApplication::instance()->installEventFilter(this);
}

PaintWatch::~PaintWatch()
{
    if (widgets_.empty()) QCoreApplication::instance()->removeEventFilter(this);
    for (QWidget* w : widgets_) w->removeEventFilter(this);
}

void PaintWatch::forget()
{
    painted_.clear();
}

bool PaintWatch::eventFilter(QObject* watched, QEvent* event)
{
    // Regions add up, so a widget painted in two halves counts as whole. Returning false below
    // lets the widget go on to paint itself.
    if (event->type() == QEvent::Paint)
        painted_[watched] += static_cast<QPaintEvent*>(event)->region();
    return false;
}

PaintWatch::Need whole(QWidget* widget)
{
    return {widget, QRegion(), true};
}

bool PaintWatch::satisfied(const Need& need) const
{
    const QRegion region = need.whole ? wholeOf(need.widget) : need.region;
    // A hidden widget has an empty visible region and gets no paint; without this line the wait
    // would run to its limit.
    if (region.isEmpty()) return true;
    const auto found = painted_.find(need.widget);
    return found != painted_.end() && region.subtracted(found->second).isEmpty();
}

bool PaintWatch::waitFor(const std::vector<Need>& needs)
{
    return runUntil([&] {
        for (const Need& need : needs)
            if (!satisfied(need)) return false;
        return true;
    });
}

bool PaintWatch::completelyPainted(QWidget* window) const
{
    // A widget whose area its children cover may get no paint event of its own; the widgets
    // without visible children are what the user sees, and each of them paints its whole area.
    if (!window->isVisible()) return false;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        // Other top-level windows below this one are left out, while the window itself, also
        // top-level, must stay in.
        if (!w->isVisible() || (w->isWindow() && w != window)) continue;
        bool leaf = true;
        for (QObject* child : w->children()) {
            auto* c = qobject_cast<QWidget*>(child);
            if (c != nullptr && c->isVisible() && !c->isWindow()) leaf = false;
        }
        if (leaf && !satisfied(whole(w))) return false;
    }
    return true;
}

bool PaintWatch::waitForWindow(QWidget* window)
{
    return runUntil([&] { return completelyPainted(window); });
}

bool closeDialogOncePainted(const std::function<void()>& open)
{
    PaintWatch watch;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    bool painted = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The timer can fire before the dialog is up; it then tries again on its next tick. If
        // open returns without showing one, painted stays false.
        if (dialog == nullptr) return;
        painted = watch.completelyPainted(dialog);
        // Past the deadline the dialog is rejected too, since open would otherwise not return.
        if (painted || std::chrono::steady_clock::now() > deadline) {
            poll.stop();
            dialog->reject();
        }
    });
    poll.start();
    open();
    return painted;
}

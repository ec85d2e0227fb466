// Time to the first complete paint: an action or floor counts as done only once the widgets that
// show its result have painted what changed. Both sides wait the same way.
#pragma once

#include <QObject>
#include <QRegion>
#include <functional>
#include <map>
#include <vector>

class QWidget;

class PaintWatch : public QObject {
public:
    // What one widget must have painted, in its own coordinates; all it shows when whole (as it
    // is laid out after the action, which may have shown or hidden a scroll bar).
    struct Need {
        QWidget* widget;
        QRegion region;
        bool whole = false;
    };

    // Watches these widgets only.
    explicit PaintWatch(const std::vector<QWidget*>& widgets);
    // Watches every widget of the application (a whole window, a dialog).
    PaintWatch();
    ~PaintWatch() override;

    void forget();  // from now on
    // Lets Qt run until every need is painted; false when that does not happen within two seconds.
    bool waitFor(const std::vector<Need>& needs);
    // Runs the work, then waits for what it painted: the one way an action or a floor is timed.
    template <typename Work>
    bool paintAfter(Work&& work, const std::vector<Need>& needs)
    {
        forget();
        work();
        return waitFor(needs);
    }
    // Every visible widget of the window without visible children has painted its visible area.
    bool completelyPainted(QWidget* window) const;
    bool waitForWindow(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool satisfied(const Need& need) const;

    std::vector<QWidget*> widgets_;
    std::map<const QObject*, QRegion> painted_;
};

// The whole visible area of a widget.
QRegion wholeOf(QWidget* widget);
PaintWatch::Need whole(QWidget* widget);

// Runs open, which shows a modal dialog and returns when it is closed; the dialog is closed
// (rejected) as soon as it is completely painted. False when it was not painted within two
// seconds, or no dialog came.
bool closeDialogOncePainted(const std::function<void()>& open);

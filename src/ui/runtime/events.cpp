// The event queue: window events whose procedure is bound wait here until the main loop (or the
// loop of an open modal form) delivers them, one at a time.
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <functional>
#include <map>

#include "events.h"
#include "formstate.h"
#include "keyboardfocus.h"

namespace fr {

namespace {

constexpr std::size_t maxWaiting = 64;

struct QueuedEvent {
    Form* form;
    std::string procedure;
    DropHandle drop = 0;
};

std::map<std::string, Procedure>& procedures()
{
    static std::map<std::string, Procedure> table;
    return table;
}

std::deque<QueuedEvent>& queue()
{
    static std::deque<QueuedEvent> waiting;
    return waiting;
}

std::map<DropHandle, std::vector<std::string>>& drops()
{
    static std::map<DropHandle, std::vector<std::string>> table;
    return table;
}

DropHandle nextDrop = 1;

// While a modal form is open the other forms take no input: their events are not queued, and
// those already waiting when it opened are dropped, so that nothing typed ahead runs into the
// form's loop or after it. A resize alone is kept for after the form: it is the window's own
// state, not input, and the lists must follow the size the window has by then.
Form* modalForm = nullptr;

bool deliverable(const QueuedEvent& e)
{
    return modalForm == nullptr || e.form == modalForm;
}

bool keptWhileModal(const std::string& procedure)
{
    return procedure.ends_with("_RESIZE");
}

bool takesEvent(Form& form, const std::string& procedure)
{
    if (!isBound(procedure) || queue().size() >= maxWaiting) return false;
    return modalForm == nullptr || &form == modalForm || keptWhileModal(procedure);
}

// A resize or wheel event that is already waiting says all a second one would: the procedure
// reads the window as it is when it runs.
bool coalesces(const std::string& procedure)
{
    return procedure.ends_with("_RESIZE") || procedure.ends_with("_MOUSEWHEEL");
}

void call(Form& form, const std::string& name, const Procedure& procedure, DropHandle drop)
{
    if (const auto* plain = std::get_if<PlainProcedure>(&procedure)) {
        (*plain)(form);
    } else if (const auto* dropped = std::get_if<DropProcedure>(&procedure)) {
        (*dropped)(form, drop);
    } else {
        fatal("procedure " + name + " cannot be called as a plain event");
    }
}

}  // namespace

void bindProcedures(const std::vector<std::pair<std::string, Procedure>>& table, CallSite where)
{
    for (const auto& [name, procedure] : table) {
        // A misspelt name would leave its control dead without a word: no event is raised by it.
        if (!defs::raisesEvent(name))
            fatal("procedure " + name + " is bound to no event of a form, control or menu item",
                  where);
        procedures()[name] = procedure;
    }
}

bool isBound(const std::string& procedure)
{
    return procedures().contains(procedure);
}

void queueEvent(Form& form, const std::string& procedure)
{
    if (!takesEvent(form, procedure)) return;
    if (coalesces(procedure))
        for (const auto& e : queue())
            if (e.form == &form && e.procedure == procedure) return;
    queue().push_back({&form, procedure});
}

void queueDrop(Form& form, const std::string& procedure, std::vector<std::string> paths)
{
    if (!takesEvent(form, procedure)) return;
    const DropHandle handle = nextDrop++;
    drops()[handle] = std::move(paths);
    queue().push_back({&form, procedure, handle});
}

void runQueryClose(Form& form, bool& refuse)
{
    refuse = false;
    const std::string name = std::string(form.def->name) + "_QUERYCLOSE";
    const auto found = procedures().find(name);
    if (found == procedures().end()) return;
    const auto* query = std::get_if<QueryCloseProcedure>(&found->second);
    if (query == nullptr) fatal("procedure " + name + " has the wrong form");
    std::int16_t cancel = 0;
    (*query)(form, cancel, 0);
    refuse = cancel != 0;
}

void runNow(Form& form, const std::string& procedure)
{
    const auto found = procedures().find(procedure);
    if (found != procedures().end()) call(form, procedure, found->second, 0);
}

namespace {

void forgetEventsIf(const std::function<bool(const QueuedEvent&)>& which)
{
    std::erase_if(queue(), [&which](const QueuedEvent& e) {
        if (!which(e)) return false;
        drops().erase(e.drop);
        return true;
    });
}

}  // namespace

void forgetEventsOf(Form& form)
{
    forgetEventsIf([&form](const QueuedEvent& e) { return e.form == &form; });
}

bool modalFormOpen()
{
    return modalForm != nullptr;
}

void beginModal(Form& form)
{
    modalForm = &form;
    forgetEventsIf(
        [&form](const QueuedEvent& e) { return e.form != &form && !keptWhileModal(e.procedure); });
}

void endModal()
{
    modalForm = nullptr;
}

bool eventWaiting()
{
    return std::any_of(queue().begin(), queue().end(), deliverable);
}

void deliverEvent()
{
    const auto next = std::find_if(queue().begin(), queue().end(), deliverable);
    if (next == queue().end()) return;
    const QueuedEvent event = *next;
    queue().erase(next);
    const auto found = procedures().find(event.procedure);
    if (found != procedures().end()) call(*event.form, event.procedure, found->second, event.drop);
    drops().erase(event.drop);
    keysTypedAheadMayGoOn();
}

void processWindowMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void waitForWindowMessages(std::chrono::steady_clock::time_point until)
{
    // Without a time the process sleeps in the poll of the window system's connections and wakes
    // for nothing else.
    static QTimer* wakeUp = [] {
        auto* timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        return timer;
    }();
    if (until != std::chrono::steady_clock::time_point::max()) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return;
        wakeUp->start(left);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    wakeUp->stop();
}

int dropCount(DropHandle drop)
{
    const auto found = drops().find(drop);
    if (found == drops().end()) fatal("unknown drop handle " + std::to_string(drop));
    return static_cast<int>(found->second.size());
}

std::string dropPath(DropHandle drop, int index)
{
    const auto found = drops().find(drop);
    if (found == drops().end()) fatal("unknown drop handle " + std::to_string(drop));
    if (index < 0 || static_cast<std::size_t>(index) >= found->second.size())
        fatal("drop index " + std::to_string(index) + " out of range");
    return found->second[static_cast<std::size_t>(index)];
}

}  // namespace fr

// The loaded forms by name, and the loop of a modal form.
#include "registry.h"

#include <QApplication>
#include <utility>

#include "events.h"
#include "formbuilder.h"
#include "formwindow.h"
#include "keyboardfocus.h"
#include "platform.h"
#include "prompts.h"

namespace fr {

namespace {

std::map<std::string, std::unique_ptr<Form>>& registry()
{
    static std::map<std::string, std::unique_ptr<Form>> forms;
    return forms;
}

Form& requireForm(const std::string& name, CallSite where = {})
{
    const auto found = registry().find(name);
    if (found == registry().end()) fatal("form " + name + " is not loaded", where);
    return *found->second;
}

}  // namespace

void loadMainForm()
{
    const defs::FormDef* def = defs::findForm("MAINFORM");
    registry()["MAINFORM"] = buildForm(*def, nullptr);
}

void destroyForms()
{
    auto& forms = registry();
    for (auto& [name, form] : forms)
        if (name != "MAINFORM") delete form->window;
    const auto main = forms.find("MAINFORM");
    if (main != forms.end()) delete main->second->window;
    forms.clear();
}

QWidget* mainWindowIfLoaded()
{
    const auto main = registry().find("MAINFORM");
    return main != registry().end() ? main->second->window : nullptr;
}

Form& form(const std::string& name, CallSite where)
{
    return requireForm(name, where);
}

int openModal(const std::string& name)
{
    const defs::FormDef* def = defs::findForm(name);
    if (def == nullptr || name == "MAINFORM") fatal("no modal form named " + name);
    // The form already open is the only window that takes input: a request to open it again, or
    // another modal form over it, can only come from input typed ahead, and does nothing.
    if (modalFormOpen()) return 0;
    Form& owner = requireForm("MAINFORM");
    registry()[name] = buildForm(*def, owner.window);
    Form& modal = *registry()[name];
    modal.window->setWindowModality(Qt::ApplicationModal);
    modal.modalOpen = true;
    beginModal(modal);
    runNow(modal, name + "_START");
    if (modal.modalOpen && !modal.window->isVisible()) modal.window->show();
    std::function<void()> standInAction = takeModalAction();
    while (modal.modalOpen) {
        processWindowMessages();
        if (standInAction) std::exchange(standInAction, nullptr)();
        if (!modal.modalOpen) break;
        // Nothing to count here: with no event waiting the form's loop sleeps until a window
        // message arrives.
        if (eventWaiting())
            deliverEvent();
        else
            waitForWindowMessages(std::chrono::steady_clock::time_point::max());
    }
    runNow(modal, name + "_END");
    const int result = modal.modalResult;
    forgetEventsOf(modal);
    endModal();
    unmapBeforeHiding(modal.window);
    modal.window->hide();
    std::unique_ptr<Form> done = std::move(registry()[name]);
    registry().erase(name);
    delete done->window;
    giveKeysBack(owner);
    return result;
}

void closeModal(Form& form, int result)
{
    if (!form.modalOpen) fatal(std::string("form ") + form.def->name + " is not open modally");
    form.modalResult = result;
    form.modalOpen = false;
}

WindowHandle focusedWindow()
{
    // The handle of the program's own window that holds the focus: a control for anything inside
    // it (a list's viewport, a drop-down's open list), the form window for its client area.
    for (QWidget* w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget()) {
        for (const auto& [name, form] : registry()) {
            if (w == form->client || w == form->window)
                return reinterpret_cast<WindowHandle>(form->client);
            for (const auto& [cname, control] : form->controls)
                if (w == control->widget) return reinterpret_cast<WindowHandle>(w);
        }
        // A dialog of the toolkit's (kept hidden) is no form; a popup, the open list of a
        // drop-down, belongs to the control that opened it.
        if (w->isWindow() && w->windowType() != Qt::Popup) break;
    }
    return 0;
}

}  // namespace fr

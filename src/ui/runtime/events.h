// Inside the form runtime: the event queue and the procedure table, as the windows and the modal
// loop use them.
#pragma once

#include <string>
#include <vector>

#include "formruntime.h"

namespace fr {

// The procedure an object's event calls: <object>_<event>.
inline std::string procedureOf(const std::string& object, const char* event)
{
    return object + "_" + event;
}

bool isBound(const std::string& procedure);
void queueEvent(Form& form, const std::string& procedure);
void queueDrop(Form& form, const std::string& procedure, std::vector<std::string> paths);
void runQueryClose(Form& form, bool& refuse);
void runNow(Form& form, const std::string& procedure);  // START and END run inside the open/close
void forgetEventsOf(Form& form);
// The one modal form that is open: from its opening to its closing only its events are delivered.
bool modalFormOpen();
void beginModal(Form& form);
void endModal();

}  // namespace fr

/*
 * Converts message text to Shift-JIS and shows it over the main window, looked up afresh per call.
 */
#include "loadsave.h"

#include "globals.h"

namespace loadsave {

fr::Form& mainForm()
{
    return fr::form(formNames[0]);
}

void tell(const char* text, fr::Icon icon)
{
    fr::messageBox(mainForm(), appTitle, fr::toSjis(text), fr::Buttons::Ok, icon);
}

}  // namespace loadsave

/*
 * Shows messages on the main window; the nothing-loaded notice goes through the general message
 * function.
 */
#include "loadsave.h"

#include "globals.h"
#include "sjis.h"

namespace loadsave {

fr::Form& mainForm()
{
    return fr::form(formNames[MAINFORM]);
}

void tell(const char* text, fr::Icon icon)
{
    // Only text is converted here; appTitle is passed as it stands.
    fr::messageBox(mainForm(), appTitle, fr::toSjis(text), fr::Buttons::Ok, icon);
}

void tellNothingLoaded()
{
    tell("ファイルが読み込まれていません。", fr::Icon::Information);
}

}  // namespace loadsave

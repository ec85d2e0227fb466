/*
 * Hands the form runtime one table that pairs event procedures with their names as text. Events
 * are raised by these names, so a new procedure needs its entry here as well as its definition.
 */
#include "procedures.h"

#include <string>
#include <utility>

#include "about.h"
#include "formruntime.h"
#include "listselection.h"
#include "loading.h"
#include "mainloop.h"
#include "saving.h"
#include "searchsettings.h"
#include "timedisplay.h"
#include "timesearch.h"
#include "window.h"

// A procedure bound under its own name, so that the name the event is raised by cannot drift from
// the function's.
#define BOUND(procedure) std::pair<std::string, fr::Procedure>(#procedure, procedure)

// BOUND(LIST1_CHANGE) gives the pair of "LIST1_CHANGE" and the function, so renaming a function
// also changes the event it answers. It is called after startRuntime and before loadMainForm, so
// the names are bound when the form loads.
void bindProgramProcedures()
{
    fr::bindProcedures({
        BOUND(BUTTON3_ON),      BOUND(MENUEND_ON),      BOUND(MAINFORM_QUERYCLOSE),
        BOUND(MAINFORM_END),    BOUND(MAINFORM_RESIZE), BOUND(MAINFORM_MOUSEWHEEL),
        BOUND(MENUTOPMST_ON),   BOUND(MENULOAD_ON),     BOUND(MAINFORM_DROPFILES),
        BOUND(LIST2_DROPFILES), BOUND(MENUSAVE_ON),     BOUND(MENUCOPY_ON),
        BOUND(BUTTON1_ON),      BOUND(BUTTON2_ON),      BOUND(LIST1_CHANGE),
        BOUND(LIST2_CHANGE),    BOUND(MENUSCHSET_ON),   BOUND(FORM2_START),
        BOUND(HSCROLL1_CHANGE), BOUND(HSCROLL2_CHANGE), BOUND(BUTTON4_ON),
        BOUND(BUTTON5_ON),      BOUND(FORM2_END),       BOUND(MENUVER_ON),
        BOUND(FORM9_START),     BOUND(FORM9_END),       BOUND(BUTTON6_ON),
        BOUND(MENUTPIC_ON),     BOUND(MENUHHLP_ON),
    });
}

/*
 * Hands the form runtime one table that pairs the text name of each event procedure with the
 * function that handles it. From then on control can run from the runtime into the handlers, which
 * live in the main loop, list, save, search and display code.
 */
#include "procedures.h"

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

void bindProgramProcedures()
{
    // The text is the lookup key and is not checked by the compiler, so a misspelled name still
    // builds. The handlers do not share one signature: MAINFORM_QUERYCLOSE also takes a cancel
    // value by reference and a mode.
    fr::bindProcedures({
        {"BUTTON3_ON", BUTTON3_ON},
        {"MENUEND_ON", MENUEND_ON},
        {"MAINFORM_QUERYCLOSE", MAINFORM_QUERYCLOSE},
        {"MAINFORM_END", MAINFORM_END},
        {"MAINFORM_RESIZE", MAINFORM_RESIZE},
        {"MAINFORM_MOUSEWHEEL", MAINFORM_MOUSEWHEEL},
        {"MENUTOPMST_ON", MENUTOPMST_ON},
        {"MENULOAD_ON", MENULOAD_ON},
        {"MAINFORM_DROPFILES", MAINFORM_DROPFILES},
        {"LIST2_DROPFILES", LIST2_DROPFILES},
        {"MENUSAVE_ON", MENUSAVE_ON},
        {"MENUCOPY_ON", MENUCOPY_ON},
        {"BUTTON1_ON", BUTTON1_ON},
        {"BUTTON2_ON", BUTTON2_ON},
        {"LIST1_CHANGE", LIST1_CHANGE},
        {"LIST2_CHANGE", LIST2_CHANGE},
        {"MENUSCHSET_ON", MENUSCHSET_ON},
        {"FORM2_START", FORM2_START},
        {"HSCROLL1_CHANGE", HSCROLL1_CHANGE},
        {"HSCROLL2_CHANGE", HSCROLL2_CHANGE},
        {"BUTTON4_ON", BUTTON4_ON},
        {"BUTTON5_ON", BUTTON5_ON},
        {"FORM2_END", FORM2_END},
        {"MENUVER_ON", MENUVER_ON},
        {"FORM9_START", FORM9_START},
        {"FORM9_END", FORM9_END},
        {"BUTTON6_ON", BUTTON6_ON},
        {"MENUTPIC_ON", MENUTPIC_ON},
        {"MENUHHLP_ON", MENUHHLP_ON},
    });
}

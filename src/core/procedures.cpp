#include "procedures.h"

#include "formruntime.h"
#include "listselection.h"
#include "mainloop.h"
#include "timedisplay.h"
#include "timesearch.h"
#include "window.h"

void bindProgramProcedures()
{
    fr::bindProcedures({
        {"BUTTON3_ON", BUTTON3_ON},
        {"MENUEND_ON", MENUEND_ON},
        {"MAINFORM_QUERYCLOSE", MAINFORM_QUERYCLOSE},
        {"MAINFORM_END", MAINFORM_END},
        {"MAINFORM_RESIZE", MAINFORM_RESIZE},
        {"MAINFORM_MOUSEWHEEL", MAINFORM_MOUSEWHEEL},
        {"MENUTOPMST_ON", MENUTOPMST_ON},
        {"BUTTON1_ON", BUTTON1_ON},
        {"BUTTON2_ON", BUTTON2_ON},
        {"LIST1_CHANGE", LIST1_CHANGE},
        {"LIST2_CHANGE", LIST2_CHANGE},
    });
}

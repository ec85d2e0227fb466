#include "procedures.h"

#include "formruntime.h"
#include "mainloop.h"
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
    });
}

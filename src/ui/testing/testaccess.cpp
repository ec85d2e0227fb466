// The real widgets behind forms and controls, for tests.
#include "testaccess.h"

#include "controlcast.h"
#include "formwindow.h"

namespace fr {

QWidget* widgetOf(Form& form)
{
    return form.window;
}
QWidget* clientOf(Form& form)
{
    return form.client;
}
QWidget* widgetOf(Control& control)
{
    return control.widget;
}
QWidget* viewportOf(Control& list)
{
    return listBox(list)->viewport();
}
QRect rowRect(Control& list, int row)
{
    return listBox(list)->rowRect(row);
}

}  // namespace fr

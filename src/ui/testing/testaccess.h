// Reaching the real widgets behind forms and controls, for tests that send real Qt events
// (clicks, keys, drops, wheel turns). The program itself never includes this.
#pragma once

#include "formruntime.h"

class QWidget;
class QRect;

namespace fr {

QWidget* widgetOf(Form& form);  // the form's top-level window
QWidget* clientOf(Form& form);  // the form window that takes the keyboard focus itself
QWidget* widgetOf(Control& control);
QRect rowRect(Control& list, int row);  // in the list's viewport coordinates; empty when not shown
QWidget* viewportOf(Control& list);

}  // namespace fr

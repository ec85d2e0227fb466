// Inside the form runtime: what drawing shares with building forms and painting them.
#pragma once

#include <QColor>
#include <QRect>

#include "formruntime.h"

namespace fr {

inline QColor qtColour(Rgb c)
{
    return QColor(c.r, c.g, c.b);
}

// A form may be drawn on before it is first laid out: the kept image grows to hold what is drawn
// and to cover the client area; what it does not cover shows the back colour. The area is about
// to be drawn on.
void ensureBacking(Form& form, const QRect& area);

}  // namespace fr

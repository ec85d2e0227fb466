// Inside the form runtime: a control's widget as the kind its operation needs; anything else is
// an internal error.
#pragma once

#include <string>

#include "bytelist.h"
#include "formstate.h"

namespace fr {

template <typename W>
W* widgetAs(Control& control, const char* what)
{
    auto* w = qobject_cast<W*>(control.widget);
    if (w == nullptr) fatal(std::string(control.def->name) + " is not a " + what);
    return w;
}

// A list box's widget is always the ByteList made for it, so its kind answers without a cast:
// the row routines are called once for each of up to 32,767 rows.
inline ByteList* listOf(Control& control)
{
    return control.def->kind == defs::Kind::List ? static_cast<ByteList*>(control.widget) : nullptr;
}

[[noreturn]] void notAListBox(const Control& control);

// Small enough to be inlined into the row routines.
inline ByteList* listBox(Control& control)
{
    if (control.def->kind != defs::Kind::List) notAListBox(control);
    return static_cast<ByteList*>(control.widget);
}

}  // namespace fr

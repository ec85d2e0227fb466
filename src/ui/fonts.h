// Inside the form runtime: the Qt font of a font the program names.
#pragma once

#include <QFont>

#include "formruntime.h"

namespace fr {

QFont qtFont(const FontSpec& spec);  // in the installed faces

}  // namespace fr

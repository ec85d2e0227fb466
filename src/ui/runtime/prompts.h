// Inside the form runtime: the prompts the rest of the runtime shows itself.
#pragma once

#include <functional>

#include "formruntime.h"

class QWidget;

namespace fr {

Answer showMessage(QWidget* owner, const Bytes& caption, const Bytes& text, Buttons buttons,
                   Icon icon);
// The stand-in's action inside the modal form about to run; nothing when none stands in.
std::function<void()> takeModalAction();

}  // namespace fr

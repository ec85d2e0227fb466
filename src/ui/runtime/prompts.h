// Inside the form runtime: the prompts the rest of the runtime shows itself.
#pragma once

#include <functional>

#include "formruntime.h"

class QWidget;

namespace fr {

Answer showMessage(QWidget* owner, const Bytes& caption, const Bytes& text, Buttons buttons,
                   Icon icon);
bool scriptedUserInstalled();
std::function<void()> takeModalHook();  // the scripted user's action inside the next modal form

}  // namespace fr

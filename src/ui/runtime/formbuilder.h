// Inside the form runtime: a form's window, controls and menu made from its definition.
#pragma once

#include <memory>

#include "formstate.h"

class QWidget;

namespace fr {

std::unique_ptr<Form> buildForm(const defs::FormDef& def, QWidget* owner);

}  // namespace fr

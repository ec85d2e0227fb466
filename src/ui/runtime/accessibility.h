// Inside the form runtime: the accessible interfaces of its own widgets, which the toolkit's
// accessibility bridge asks for by class.
#pragma once

namespace fr {

void installAccessibleInterfaces();  // once, after the application object exists

}  // namespace fr

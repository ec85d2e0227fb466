// Inside the form runtime: whether the application is ending, when windows close without asking.
#pragma once

namespace fr {

bool runtimeIsEnding();

}  // namespace fr

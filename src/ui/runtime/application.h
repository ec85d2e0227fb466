// Inside the form runtime: whether the application is ending, when windows close without asking;
// the single-instance lock let go on the way out.
#pragma once

namespace fr {

bool runtimeIsEnding();
void releaseInstanceLock();  // a next start may run from now on

}  // namespace fr

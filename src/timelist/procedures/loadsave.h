// What loading and saving share: the channel of the time-list file and the main window's
// messages.
#pragma once

#include <cstdint>

#include "formruntime.h"

namespace loadsave {

inline constexpr std::int16_t listChannel = 3;

fr::Form& mainForm();

// A message box on the main window with the caption appTitle and an OK button.
void tell(const char* text, fr::Icon icon);
// The message of every command that needs a loaded list and finds none.
void tellNothingLoaded();

}  // namespace loadsave

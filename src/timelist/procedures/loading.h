// Loading a time list into LIST2: from the open-file dialog, or from one file dropped on the
// window or on LIST2. Each caller test-opens the file, points listFilePath at it and calls
// FILREAD; a load that fails at any step leaves both lists and listFilePath as they were.
#pragma once

#include <string>

#include "formruntime.h"

void MENULOAD_ON(fr::Form& form);
void MAINFORM_DROPFILES(fr::Form& form, fr::DropHandle drop);
void LIST2_DROPFILES(fr::Form& form, fr::DropHandle drop);

// Replaces the rows of LIST2 with the lines of the file named by listFilePath and empties LIST1.
// The file is read whole before any row changes; when it cannot be read or holds more rows than a
// list can, a message says so, the lists stay and listFilePath goes back to the path it held
// before the caller pointed it at this file.
void FILREAD();

// The file types of the open and the save dialog, as one filter text (Shift-JIS).
std::string textFileFilter();

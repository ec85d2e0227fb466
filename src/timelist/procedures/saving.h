// Passing the loaded list on: the row titles of the chosen rows (the selected rows of LIST2, or
// all rows when none is selected) to a title file or, plain and half-width, to the clipboard.
#pragma once

#include "formruntime.h"

void MENUSAVE_ON(fr::Form& form);
void MENUCOPY_ON(fr::Form& form);

// Writes the row titles of the chosen rows to the file named by listFilePath, as Shift-JIS lines
// with CR LF and a final byte 26. The old file is replaced only once the new one is complete; when
// it cannot be written, a message says so and listFilePath goes back to the path it held before
// the save pointed it at this file.
void FILWRTE();

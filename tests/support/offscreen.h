// The program on Qt's offscreen platform, started as it starts for a user but without the
// single-instance lock and the endless loop, and what tests and benchmarks read from its lists.
// Nothing here knows GoogleTest.
#pragma once

#include <string>
#include <vector>

#include "formruntime.h"

namespace offscreen {

// The path listFilePath holds after loadRows, as if a file had been loaded from there.
inline const std::string loadedPath = "/loaded/by/test.txt";

// The application, the procedure table and MAINFORM, once per process.
void startRuntime();
// The start sequence afresh on the same window: start values, pickers, an empty list, the window
// shown; what it queued (the resize) is run.
void startAfresh();

fr::Form& mainForm();
fr::Control& control(const std::string& name);  // on MAINFORM

// LIST2 rows as a load leaves them, LIST1 empty, listFilePath at loadedPath.
void loadRows(const std::vector<std::string>& rows);
std::vector<std::string> rowsOf(const std::string& list);
std::vector<int> selectedRows(const std::string& list);

}  // namespace offscreen

// The program on Qt's offscreen platform, started as it starts for a user (without the
// single-instance lock and the endless loop), for benchmarks that call its procedures directly.
#pragma once

#include <string>
#include <vector>

#include "formruntime.h"
#include "scripteduser.h"

class QWidget;

// startRuntime, the procedure table, MAINFORM and the start sequence up to the shown window,
// with a scripted user that answers and records every prompt. Once per process.
void startProgramOffscreen(int& argc, char** argv);

fr::Form& mainForm();
fr::Control& mainControl(const std::string& name);
QWidget* listViewport(const std::string& name);  // where LIST1 or LIST2 paints its rows
int rowHeight(fr::Control& list);

// Drags the file over the widget and drops it there, as the file manager does; false when the
// widget refused the drag or the drop.
bool dropFile(QWidget* target, const std::string& path);

// Lets Qt handle what an action left behind (layout, repaint of the shown widgets).
void settle();

// The next file dialog is answered with this path instead of being shown.
void answerNextDialog(const std::string& path);
// While off, file dialogs and message boxes are real; the scripted user is put back when on.
void scriptPrompts(bool on);
// Message boxes the program showed since the last call; a benchmark whose action asks anything is
// void. File dialogs answered by the script are not counted.
std::vector<fr::Prompt> takeMessages();

// Resident set of this process in kilobytes, from /proc/self/status.
long residentKilobytes();

// Runs this same program with the arguments and returns what it printed; empty when it failed.
std::string runSelf(const std::vector<std::string>& arguments);

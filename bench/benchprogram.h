// The program on Qt's offscreen platform, started as it starts for a user (without the
// single-instance lock and the endless loop), for benchmarks that call its procedures directly.
#pragma once

#include <string>
#include <vector>

#include "formruntime.h"

// startRuntime, the procedure table, MAINFORM and the start sequence up to the shown window,
// with a scripted user that answers and records every prompt. Once per process.
void startProgramOffscreen(int& argc, char** argv);

fr::Form& mainForm();
fr::Control& mainControl(const std::string& name);

// Lets Qt handle what an action left behind (layout, repaint of the shown widgets).
void settle();

// Prompts the program showed since the last call; a benchmark whose action asks anything is void.
std::vector<fr::Prompt> takePrompts();

// Resident set of this process in kilobytes, from /proc/self/status.
long residentKilobytes();

// Runs this same program with the arguments and returns what it printed; empty when it failed.
std::string runSelf(const std::vector<std::string>& arguments);

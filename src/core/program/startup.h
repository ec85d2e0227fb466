// The start sequence: constant texts, tables, start values and the pickers, then the main window.
#pragma once

void setConstantTexts();  // appTitle, the About lines, chrSpace, chrEsc, crLf
void startProgram();      // constant texts, tables, SYSINIT: everything before the main loop
[[noreturn]] void runStartSequence();  // the single-instance test, startProgram, the main loop

void SYSINIT();  // FLGINIT, then GAMRESET
void FLGINIT();  // OBJFINI, MODFINI, then the countdown and tolerances at their start values
void OBJFINI();  // fills the minutes (0-10) and seconds (0-59) pickers, then presets them
void MODFINI();  // the pickers back to 3 minutes 0 seconds

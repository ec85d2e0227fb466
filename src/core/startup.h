// The start sequence: constant texts, tables, start values and the pickers, then the main window.
#pragma once

void setConstantTexts();  // appTitle, the About lines, chrSpace, chrEsc, crLf
void startProgram();      // constant texts, tables, SYSINIT: everything before the main loop
[[noreturn]] void runStartSequence();  // the single-instance test, startProgram, the main loop

void SYSINIT();
void FLGINIT();
void OBJFINI();
void MODFINI();

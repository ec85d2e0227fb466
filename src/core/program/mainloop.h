// The main loop, the ways to end the program, and the screen reset that first shows the window.
#pragma once

#include <cstdint>

#include "formruntime.h"

// IVNTSCAN, MODESCAN, ENDSCAN over and over, until ENDSCAN ends the program.
[[noreturn]] void runMainLoop();
// Takes in the window messages, a pass at most every millisecond and asleep until one arrives
// while nothing else can happen, and runs at most one waiting event procedure.
void IVNTSCAN();
// Between events: gives the focus back to the main window after a while, and keeps the two lists'
// top rows in step.
void MODESCAN();
// Acts on endRequest: 1 asks first, any other value but 0 ends at once.
void ENDSCAN();

// Shows the main window at its start size in the middle of the screen, with the picker's colon.
void GAMRESET();
void SENDSET();  // what is done last before the end: the drawing cleared
// Draws text on the main window at pixel (x, y) in palette colour `colour`.
void GRHPRINT(std::int16_t x, std::int16_t y, std::int16_t colour, const std::string& text);
void CRTCLR();  // clears what GRHPRINT drew

// BUTTON3 and MENUEND end after asking; closing the window is refused and ends at once instead.
void BUTTON3_ON(fr::Form& form);
void MENUEND_ON(fr::Form& form);
void MAINFORM_QUERYCLOSE(fr::Form& form, std::int16_t& cancel, std::int16_t mode);
void MAINFORM_END(fr::Form& form);

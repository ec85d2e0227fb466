// The main loop, the ways to end the program, and the screen reset that first shows the window.
#pragma once

#include <cstdint>

#include "formruntime.h"

[[noreturn]] void runMainLoop();
void IVNTSCAN();
void MODESCAN();
void ENDSCAN();

void GAMRESET();
void SENDSET();
void GRHPRINT(std::int16_t x, std::int16_t y, std::int16_t colour, const std::string& text);
void CRTCLR();

void BUTTON3_ON(fr::Form& form);
void MENUEND_ON(fr::Form& form);
void MAINFORM_QUERYCLOSE(fr::Form& form, std::int16_t& cancel, std::int16_t mode);
void MAINFORM_END(fr::Form& form);

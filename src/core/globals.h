// Global state and fixed tables of Korvane.
//
//   main ─► start sequence (startup) ─► SYSINIT ─► FLGINIT/OBJFINI/MODFINI, GAMRESET ─► main loop
//   main loop: IVNTSCAN (one event procedure) ─► MODESCAN (focus return, scroll sync) ─► ENDSCAN
//
// Every event procedure of every folder reaches its forms and controls by the names below through
// the form runtime; the loaded list itself lives only in the rows of LIST2, the playing times in
// the rows of LIST1. Texts are Shift-JIS bytes. Nothing here is stored between runs.
#pragma once

#include <array>
#include <cstdint>
#include <string>

extern std::string appTitle;
extern std::string aboutTitleText;
extern std::string aboutNameText;
extern std::string aboutVersionText;
extern std::string aboutAuthorText;
extern std::string aboutVersionDateText;
extern std::string chrSpace;
extern std::string chrEsc;
extern std::string crLf;

extern std::string listFilePath;           // UTF-8 path of the list last loaded or saved
extern std::int16_t endRequest;            // 0 nothing, 1 end after asking, other: end at once
extern std::int16_t alwaysOnTop;           // -1 on, 0 off
extern std::int16_t focusReturnCountdown;  // passes left before the focus goes back to MAINFORM
extern std::int16_t syncedTopIndex;        // top row of LIST1 as the scroll sync last left it
extern std::int16_t searchToleranceBelow;  // seconds
extern std::int16_t searchToleranceAbove;  // seconds

extern std::array<std::string, 32> controlNames;
extern std::array<std::string, 4> formNames;
extern std::array<std::string, 86> halfWidthKana;  // Shift-JIS, for the codes 0x829F + i

// Fills halfWidthKana, formNames and controlNames from their fixed contents.
void fillTables();
// Puts every variable back to its value before the start sequence (for a fresh start in tests).
void resetGlobals();

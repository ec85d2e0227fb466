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
#include <cstddef>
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

// The passes of the main loop the focus may spend on another control before it goes back.
constexpr std::int16_t focusReturnPasses = 500;
// The main window's outer size at the start.
constexpr int mainStartWidth = 400;
constexpr int mainStartHeight = 350;
extern std::int16_t syncedTopIndex;        // top row of LIST1 as the scroll sync last left it
extern std::int16_t searchToleranceBelow;  // seconds
extern std::int16_t searchToleranceAbove;  // seconds

// Every control and menu item by form, and every form, each name written once: ControlIndex and
// controlNames, FormIndex and formNames are made from these lists.
// clang-format off
#define KORVANE_CONTROLS(X)                                                                      \
    /* MAINFORM */ X(BUTTON1) X(BUTTON2) X(BUTTON3) X(LIST1) X(LIST2) X(COMBO1) X(COMBO2)       \
    /* FORM2 */    X(BUTTON4) X(BUTTON5) X(HSCROLL1) X(HSCROLL2) X(TEXT1) X(TEXT2) X(TEXT3)       \
                   X(TEXT4) X(TEXT5)                                                             \
    /* FORM9 */    X(BUTTON6)                                                                    \
    /* the menu bar (FORMMENU) */                                                                \
    X(MENUFILE) X(MENULOAD) X(MENUSAVE) X(MENUDAMY1) X(MENUEND)                                  \
    X(MENUEDIT) X(MENUCOPY) X(MENUPRINT) X(MENUTOPMST) X(MENUOPSION) X(MENUSCHSET)               \
    X(MENUHELP) X(MENUTPIC) X(MENUDAMY2) X(MENUVER)
// clang-format on

// Positions in controlNames and formNames, each named as the control, menu item or form whose name
// it holds: fr::control(form, controlNames[LIST2]) is LIST2.
#define KORVANE_CONTROL_INDEX(name) name,
enum ControlIndex : std::size_t { KORVANE_CONTROLS(KORVANE_CONTROL_INDEX) controlCount };
#define KORVANE_FORMS(X) X(MAINFORM) X(FORM2) X(FORM9) X(FORMMENU)
enum FormIndex : std::size_t { KORVANE_FORMS(KORVANE_CONTROL_INDEX) formCount };
#undef KORVANE_CONTROL_INDEX

extern std::array<std::string, controlCount> controlNames;
extern std::array<std::string, formCount> formNames;
extern std::array<std::string, 86> halfWidthKana;  // Shift-JIS, for the codes 0x829F + i

// Fills halfWidthKana, formNames and controlNames from their fixed contents.
void fillTables();
// Puts every variable back to its value before the start sequence (for a fresh start in tests).
void resetGlobals();

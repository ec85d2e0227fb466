// The form runtime: the one place that knows Qt.
//
//   formdefs (tables of forms, controls, menu, accelerators)
//        │ built by
//        ▼
//   runtime windows ──Qt signals/events──► event queue (≤ 64) ──deliverEvent()──► bound procedures
//        ▲                                                                            │
//        └────────────── operations below (rows, selection, drawing, dialogs) ◄───────┘
//
// The program is procedural: it reaches forms and controls by name, calls the operations below and
// never sees a widget. Procedures are bound by their `<object>_<event>` name through
// bindProcedures(), which refuses a name no event has; an event whose procedure is not bound is
// not queued at all. Texts crossing this interface (rows, captions, message texts, clipboard text)
// are Shift-JIS bytes; they are decoded only for display. Paths are the platform's own bytes
// (usually UTF-8) and taken literally.
//
// Changes the program makes (selection, top row, rows, scroll position) raise no CHANGE event.
// A misuse (unknown form or control name, a list operation on a button) is a programming error:
// it is reported with the calling line, on stderr and, where a display exists, in a message box,
// and ends the program with status 70.
//
// The program always ends through the toolkit's shutdown, so that text it put on the clipboard is
// handed to the desktop's clipboard manager and outlives it.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "rgb.h"
#include "rowblock.h"

namespace fr {

using Bytes = std::string;  // Shift-JIS bytes

class Form;
class Control;
using DropHandle = int;
using WindowHandle = std::uintptr_t;  // 0: no window of the program

// ---- start and end --------------------------------------------------------------------------
// Creates the application object. Returns false (after printing one clear line) when there is no
// display to open a window on.
bool startRuntime(int& argc, char** argv);
// Builds MAINFORM from its definition (hidden). Called once, after startRuntime.
void loadMainForm();
[[noreturn]] void endProgram(int status);
void setErrorCaption(const Bytes& caption);  // caption of the programming-error box
// Where a runtime operation was called from: as a default argument it takes the caller's place.
// (std::source_location would do, but clang 14 cannot compile the standard library's.)
struct CallSite {
    const char* file = __builtin_FILE();
    int line = __builtin_LINE();
    const char* function = __builtin_FUNCTION();
};
[[noreturn]] void fatal(const std::string& what, CallSite where = {});

// Single-instance test: true when another process of the same program file holds the lock.
// The calling process takes the lock when it is free and keeps it until it ends. The lock lives in
// a folder only the user can write; where it cannot be taken safely, one line on stderr says so
// and the answer is false: the program runs.
bool anotherInstanceRunning();

// ---- procedures and events ------------------------------------------------------------------
using PlainProcedure = void (*)(Form&);
using QueryCloseProcedure = void (*)(Form&, std::int16_t& cancel, std::int16_t mode);
using DropProcedure = void (*)(Form&, DropHandle);
using Procedure = std::variant<PlainProcedure, QueryCloseProcedure, DropProcedure>;
// A name that is not <object>_<event> for an event the runtime raises is a programming error.
void bindProcedures(const std::vector<std::pair<std::string, Procedure>>& table,
                    CallSite where = {});

// Lets Qt take in the window messages that are waiting, and returns.
void processWindowMessages();
// Sleeps until a window message arrives, and takes it in, or until the time has come
// (time_point::max(): no time). Returns at once when the time has come already.
void waitForWindowMessages(std::chrono::steady_clock::time_point until);
bool eventWaiting();
void deliverEvent();  // runs the oldest waiting procedure to its end

// ---- forms ----------------------------------------------------------------------------------
// MAINFORM always; FORM2 and FORM9 while open. A name that is not there is reported at the
// caller's line, as is a control name the form does not have.
Form& form(const std::string& name, CallSite where = {});
// Builds the form, runs <name>_START, delivers the form's own events until it is closed, runs
// <name>_END and returns the result it was closed with. Meanwhile the other forms take no input:
// their events waiting at the opening, or arising while it is open, are dropped (a resize of the
// main window alone waits for after). Opening a form while one is open does nothing and gives 0.
int openModal(const std::string& name);
void closeModal(Form& form, int result);
void showForm(Form& form);
void hideForm(Form& form);
void setCaption(Form& form, const Bytes& caption);
Bytes caption(Form& form);
int outerWidth(Form& form);
int outerHeight(Form& form);
int formLeft(Form& form);
int formTop(Form& form);
void moveForm(Form& form, int left, int top);          // outer top-left corner, screen pixels
void setOuterSize(Form& form, int width, int height);  // frame included, position kept
// Places the form of that outer size in the middle of the screen; half pixels go to the even
// neighbour. Its frame is kept inside the screen's available area, the top-left corner first.
void centreOnScreen(Form& form, int outerWidth, int outerHeight);
int screenWidth();
int screenHeight();
void setTopmost(Form& form, bool on);
bool isTopmost(Form& form);
void focusForm(Form& form);  // gives the keyboard focus to the form window itself
WindowHandle focusedWindow();
// Whether giving the focus to the form would change nothing the user could meet: no window of
// the program is active, and the form window keeps the focus for when it is again.
bool focusRequestChangesNothing(Form& form);
// True once after a key was pressed in a list or a button while an assistive technology (a screen
// reader) is connected.
bool takeAssistedKeyPress();
WindowHandle handleOf(Form& form);
WindowHandle handleOf(Control& control);
void setWaitPointer(Form& form, bool wait);  // hourglass while true, the normal arrow otherwise

// ---- controls -------------------------------------------------------------------------------
Control& control(Form& form, const std::string& name, CallSite where = {});
void setText(Control& control, const Bytes& text);
Bytes text(Control& control);
int controlLeft(Control& control);
int controlTop(Control& control);
int controlWidth(Control& control);
int controlHeight(Control& control);
void moveControl(Control& control, int left, int top);
void setControlSize(Control& control, int width, int height);

// Lists and drop-down lists. Rows are kept byte for byte as appended.
int rowCount(Control& list);
Bytes rowText(Control& list, int row);  // "" outside the rows
// The same bytes of a list box row without a copy; valid until the list's rows change.
std::string_view rowView(Control& list, int row);
// All rows of a list box in place, for loops over many rows: reading a row through it calls
// nothing. Valid until the list's rows change.
const RowBlock& rowsView(Control& list);
void appendRow(Control& list, const Bytes& row);
void appendRows(Control& list, std::vector<Bytes>&& rows);  // one update for many rows
// An empty list box takes the block over as it is.
void appendRows(Control& list, RowBlock&& rows);
void clearRows(Control& list);
int currentRow(Control& list);  // -1: none
void setCurrentRow(Control& list, int row);
bool rowSelected(Control& list, int row);
void setRowSelected(Control& list, int row, bool selected);
// setRowSelected(list, row, true) for each of the rows, in their order, in one call.
void selectRows(Control& list, const std::vector<int>& rows);
// setRowSelected(list, row, false) for every selected row, in one call.
void deselectAll(Control& list);
int selectedCount(Control& list);
// The first row from `from` on that is selected, or -1; a loop over the selected rows with it
// visits them in order without asking every row.
int nextSelectedRow(Control& list, int from);
// The first row of `master` from `from` on whose selection differs from the same row of `other`,
// or -1. The rows are compared in bulk.
int nextDifferentRow(Control& master, Control& other, int from);
int topRow(Control& list);
void setTopRow(Control& list, int row);  // clamped to the last top row the list can show

// Scroll bars.
void setScrollRange(Control& bar, int minimum, int maximum);
void setScrollSteps(Control& bar, int arrowStep, int pageStep);
int scrollPosition(Control& bar);
void setScrollPosition(Control& bar, int position);

// ---- menu -----------------------------------------------------------------------------------
bool menuChecked(Form& form, const std::string& item);
void setMenuChecked(Form& form, const std::string& item, bool checked);

// ---- drawing on a form's kept backing image ----------------------------------------------------
struct FontSpec {
    std::string face;  // UTF-8 face name as the definitions give it; mapped to an installed font
    int points = 10;
    bool bold = false, italic = false, underline = false, strikeOut = false;
    bool operator==(const FontSpec&) const = default;
};
Rgb paletteColour(int index);  // the 16-entry drawing palette
void setBackColour(Form& form, Rgb colour);
void setDrawColour(Form& form, Rgb colour);
void setTextColour(Form& form, Rgb colour);
void clearDrawing(Form& form);  // fills the backing image with the back colour
void drawLine(Form& form, int x1, int y1, int x2, int y2);
FontSpec formFont(Form& form);
void setFormFont(Form& form, const FontSpec& font);
void printAtPixel(Form& form, int x, int y, const Bytes& text);        // top-left corner at (x, y)
void printAtCell(Form& form, int column, int row, const Bytes& text);  // cells of the current font
void paintBitmap(Form& form, const std::string& resource, int x, int y, int width, int height);
// The backing image as drawn so far (for tests and screenshots), in ARGB32 pixels.
Rgb drawnPixel(Form& form, int x, int y);

// ---- dialogs and desktop ------------------------------------------------------------------------
enum class Buttons { Ok, OkCancel };
enum class Icon { Stop, Question, Exclamation, Information };
enum class Answer { Ok, Cancel };
Answer messageBox(Form& owner, const Bytes& caption, const Bytes& text, Buttons buttons, Icon icon);

struct FileDialog {
    Bytes title;
    Bytes defaultName;
    Bytes filter;  // entries "label(pattern)" joined by ';', the first one selected
};
// Full path (UTF-8) of the chosen file, or the single character 27 when cancelled.
std::string openFileDialog(Form& owner, const FileDialog& dialog);
std::string saveFileDialog(Form& owner, const FileDialog& dialog);  // asks before replacing

void setClipboardText(const Bytes& text);    // replaces what the clipboard held
bool openDocument(const std::string& path);  // in the desktop's viewer; false when it cannot

int dropCount(DropHandle drop);  // the items dropped, files of this machine or not
// Full path, the platform's own bytes; empty for an item that is no file of this machine.
std::string dropPath(DropHandle drop, int index);

}  // namespace fr

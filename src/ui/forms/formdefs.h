// The forms, controls, menu and accelerators as data. Adding a control is adding a row.
#pragma once

#include <string>
#include <vector>

#include "rgb.h"

namespace fr::defs {

enum class Kind { Button, List, DropDown, HScroll, Label };
enum class Align { Left, Centre };
enum class Frame { Sizable, SizableNoMinMax, FixedDialog };

struct ControlDef {
    Kind kind = Kind::Button;
    const char* name = nullptr;
    const char* caption = "";  // UTF-8; converted to Shift-JIS rows/texts by the runtime
    int left = 0, top = 0, width = 0, height = 0;
    const char* face = nullptr;
    int points = 0;  // 0: the toolkit's own font
    Rgb textColour{};
    Rgb backColour{};
    Align align = Align::Left;
    bool border = false;
    int rangeMin = 0, rangeMax = 0, arrowStep = 1, pageStep = 1;
    bool wholeRows = false;  // a list row wider than the list is drawn narrower, not cut
    // What assistive technology reads (UTF-8): the control's name where no caption names it, the
    // label that names it, and for a list the list whose same row describes each row.
    const char* accessibleName = "";
    const char* labelledBy = nullptr;
    const char* rowsDescribedBy = nullptr;
};

struct FormDef {
    const char* name;
    const char* caption;
    Frame frame;
    bool acceptsDrops;
    bool hasMenu;
    int left, top, width, height;
    int textColour, drawColour, backColour;  // palette codes
    const char* face;
    int points;
    std::vector<ControlDef> controls;
    std::vector<const char*> tabOrder;  // the controls Tab visits, in order
};

struct MenuItemDef {
    const char* name;
    const char* text;  // nullptr: separator
    char key = 0;
    const char* kana = "";
    int blanks = 0;
    const char* shortcut = "";
    int command = 0;
};

struct PopupDef {
    const char* name;
    const char* text;
    char key;  // 0: the text carries its own "&" access key
    const char* kana;
    std::vector<MenuItemDef> items;
};

struct AcceleratorDef {
    const char* keys;  // as QKeySequence reads it
    int command;
};

const std::vector<FormDef>& forms();
const FormDef* findForm(const std::string& name);
const std::vector<PopupDef>& menuBar();  // FORMMENU
const std::vector<AcceleratorDef>& accelerators();
// Whether procedure is "<object>_<event>" for a form, control or menu item defined here and an
// event the runtime raises for it (a form: START, END, QUERYCLOSE, RESIZE, MOUSEWHEEL, DROPFILES;
// a button or menu item: ON; a list: CHANGE, DROPFILES; a scroll bar: CHANGE).
bool raisesEvent(const std::string& procedure);
// What a bitmap resource shows, in words, for assistive technology (UTF-8).
const char* pictureDescription(const std::string& resource);

}  // namespace fr::defs

/*
 * Supplies the tables from which the windows, their controls, the menu and its keys are built, and
 * tells which event procedure names those tables allow. Each control row passes through the helper
 * for its kind, which fills in the shared look before the row is stored in its form. The tables
 * are built on first use and stay constant afterwards, so pointers into them remain good while the
 * program runs. Names tie the parts together: an event procedure is an object's name, an
 * underscore and an event, so renaming a row also renames the procedures it raises.
 */
#include "formdefs.h"

#include <algorithm>
#include <string_view>

namespace fr::defs {

namespace {

// Controls carry their colours as Rgb values, while a form row gives numbers that buildForm looks
// up with paletteColour.
constexpr Rgb black{0, 0, 0};
constexpr Rgb white{255, 255, 255};
constexpr Rgb darkBlue{0, 0, 128};
constexpr Rgb lightGray{192, 192, 192};
constexpr const char* pGothic = "ＭＳ Ｐゴシック";

// The look every control of a kind shares; a row gives the control's name, caption, rectangle and
// whatever else is its own.
ControlDef button(ControlDef row)
{
    // The helpers take the row by value and overwrite it, so a value written in a row for a field
    // set here is lost: .points = 12 on a button would still give 10.
    row.kind = Kind::Button;
    // The one shared field a button row may override: BUTTON6 keeps its "Terminal", the other
    // buttons leave the face null and get the common one.
    if (row.face == nullptr) row.face = pGothic;
    row.points = 10;
    row.textColour = black;
    row.backColour = white;
    return row;
}

ControlDef list(ControlDef row)
{
    // wholeRows, accessibleName and rowsDescribedBy are left as the row gave them.
    row.kind = Kind::List;
    row.caption = "";
    row.face = pGothic;
    row.points = 13;
    row.textColour = darkBlue;
    row.backColour = white;
    return row;
}

ControlDef dropDown(ControlDef row)
{
    // The row's height is handed to the DropDownList; buildControl makes the control itself 24
    // high whatever stands here, so COMBO1's 120 is not its height on the form.
    row.kind = Kind::DropDown;
    row.caption = "";
    row.face = pGothic;
    row.points = 10;
    row.textColour = black;
    row.backColour = white;
    return row;
}

ControlDef hScroll(ControlDef row)
{
    row.kind = Kind::HScroll;
    row.caption = "";
    row.face = pGothic;
    // Zero points makes buildControl skip setFont, so the face above is not applied to a scroll
    // bar.
    row.points = 0;
    row.textColour = black;
    row.backColour = lightGray;
    // Both bars run from 0 to 60; an arrow moves them by 1 and a page click by 2. buildControl
    // sets this range before it connects valueChanged, so building a bar queues no CHANGE.
    row.rangeMin = 0;
    row.rangeMax = 60;
    row.arrowStep = 1;
    row.pageStep = 2;
    return row;
}

ControlDef label(ControlDef row)  // the row gives the points, the alignment and the border
{
    row.kind = Kind::Label;
    row.face = pGothic;
    row.textColour = black;
    row.backColour = white;
    return row;
}

// One row per control. The form's own fields stand above its rows.
// clang-format off
std::vector<FormDef> makeForms()
{
    // Designated initialisers must keep the order in which the struct declares its fields.
    // MAINFORM must stay under that name: loadMainForm uses the found definition without a null
    // check, and openModal refuses to open it. tabOrder, labelledBy and rowsDescribedBy refer to
    // rows by name, so a renamed control must be changed there too.
    return {
        {.name = "MAINFORM", .caption = "演奏時間　表示ユーティリティ", .frame = Frame::Sizable,
         .acceptsDrops = true, .hasMenu = true, .left = 300, .top = 200, .width = 400, .height = 350,
         .textColour = 0, .drawColour = 0, .backColour = 15, .face = "FixedSys", .points = 18,
         .controls = {
             button({.name = "BUTTON1", .caption = "時間", .left = 16, .top = 8, .width = 56, .height = 32}),
             button({.name = "BUTTON2", .caption = "検索", .left = 232, .top = 8, .width = 56, .height = 32}),
             button({.name = "BUTTON3", .caption = "終了", .left = 320, .top = 8, .width = 56, .height = 32}),
             // The playing times are short, but one of many hours is wider than the list: it must
             // be read whole, never as a shorter time.
             list({.name = "LIST1", .left = 16, .top = 48, .width = 72, .height = 240, .wholeRows = true, .accessibleName = "演奏時間"}),
             // A title read out says its playing time too.
             list({.name = "LIST2", .left = 104, .top = 48, .width = 272, .height = 240, .accessibleName = "読み込んだ行", .rowsDescribedBy = "LIST1"}),
             dropDown({.name = "COMBO1", .left = 104, .top = 16, .width = 48, .height = 120, .accessibleName = "分"}),
             dropDown({.name = "COMBO2", .left = 176, .top = 16, .width = 48, .height = 120, .accessibleName = "秒"}),
         },
         // As the screen reads, left to right along the top, then the lists.
         .tabOrder = {"BUTTON1", "COMBO1", "COMBO2", "BUTTON2", "BUTTON3", "LIST1", "LIST2"}},
        {.name = "FORM2", .caption = "検索時間", .frame = Frame::SizableNoMinMax,
         .acceptsDrops = false, .hasMenu = false, .left = 300, .top = 600, .width = 320, .height = 220,
         .textColour = 0, .drawColour = 0, .backColour = 15, .face = "FixedSys", .points = 18,
         .controls = {
             button({.name = "BUTTON4", .caption = "設定", .left = 32, .top = 144, .width = 56, .height = 32}),
             button({.name = "BUTTON5", .caption = "ｷｬﾝｾﾙ", .left = 232, .top = 144, .width = 56, .height = 32}),
             hScroll({.name = "HSCROLL1", .left = 16, .top = 56, .width = 152, .height = 24, .accessibleName = "許容誤差範囲 ［秒］以上", .labelledBy = "TEXT4"}),
             hScroll({.name = "HSCROLL2", .left = 16, .top = 104, .width = 152, .height = 24, .accessibleName = "許容誤差範囲 ［秒］以下", .labelledBy = "TEXT5"}),
             label({.name = "TEXT1", .caption = "許容誤差範囲", .left = 16, .top = 16, .width = 288, .height = 24, .points = 19, .align = Align::Centre}),
             label({.name = "TEXT2", .caption = "", .left = 192, .top = 56, .width = 32, .height = 24, .points = 18, .align = Align::Centre, .border = true}),
             label({.name = "TEXT3", .caption = "", .left = 192, .top = 104, .width = 32, .height = 24, .points = 18, .align = Align::Centre, .border = true}),
             label({.name = "TEXT4", .caption = "［秒］以上", .left = 232, .top = 64, .width = 72, .height = 24, .points = 13}),
             label({.name = "TEXT5", .caption = "［秒］以下", .left = 232, .top = 112, .width = 72, .height = 24, .points = 13}),
         },
         .tabOrder = {"HSCROLL1", "HSCROLL2", "BUTTON4", "BUTTON5"}},
        {.name = "FORM9", .caption = "ﾊﾞｰｼﾞｮﾝ情報", .frame = Frame::FixedDialog,
         .acceptsDrops = false, .hasMenu = false, .left = 650, .top = 600, .width = 120, .height = 100,
         .textColour = 0, .drawColour = 0, .backColour = 15, .face = "FixedSys", .points = 18,
         .controls = {
             button({.name = "BUTTON6", .caption = "ＯＫ", .left = 16, .top = 40, .width = 80, .height = 24, .face = "Terminal"}),
         },
         .tabOrder = {"BUTTON6"}},
    };
}
// clang-format on

}  // namespace

const std::vector<FormDef>& forms()
{
    // Each Form and Control keeps a pointer to its definition in this vector, so it must not be
    // rebuilt or resized.
    static const std::vector<FormDef> all = makeForms();
    return all;
}

const FormDef* findForm(const std::string& name)
{
    // Compares the text, case included, because name is a std::string.
    for (const FormDef& f : forms())
        if (name == f.name) return &f;
    // openModal relies on null for an unknown name to stop with a fatal error.
    return nullptr;
}

namespace {

std::vector<std::string_view> eventsOf(Kind kind)
{
    switch (kind) {
        case Kind::Button:
            return {"ON"};
        case Kind::List:
            return {"CHANGE", "DROPFILES"};
        case Kind::HScroll:
            return {"CHANGE"};
        // buildControl connects no signal of these two kinds to the event queue.
        case Kind::DropDown:
        case Kind::Label:
            return {};
    }
    return {};
}

// The events the object of that name raises; none for a name that is not defined.
std::vector<std::string_view> eventsOf(std::string_view object)
{
    for (const FormDef& f : forms()) {
        // The same six for every form, though not every form raises them all: RESIZE is queued for
        // MAINFORM alone, and a form's DROPFILES needs acceptsDrops.
        if (object == f.name)
            return {"START", "END", "QUERYCLOSE", "RESIZE", "MOUSEWHEEL", "DROPFILES"};
        for (const ControlDef& c : f.controls)
            if (object == c.name) return eventsOf(c.kind);
    }
    // Separators have a null text and are passed over, so MENUDAMY1 has no events. Popup titles
    // are not compared either: MENULOAD yields ON, MENUFILE nothing.
    for (const PopupDef& popup : menuBar())
        for (const MenuItemDef& item : popup.items)
            if (item.text != nullptr && object == item.name) return {"ON"};
    return {};
}

}  // namespace

bool raisesEvent(const std::string& procedure)
{
    // Splits at the last underscore, which suits event names as none contains one:
    // "LIST1_DROPFILES" is cut at 5 into LIST1 and DROPFILES. An object name could itself hold
    // underscores.
    const auto cut = procedure.rfind('_');
    if (cut == std::string::npos) return false;
    const std::string_view name(procedure);
    const std::vector<std::string_view> events = eventsOf(name.substr(0, cut));
    // A trailing underscore leaves an empty event name, which matches nothing.
    return std::ranges::find(events, name.substr(cut + 1)) != events.end();
}

const char* pictureDescription(const std::string& resource)
{
    // Other resources get an empty string, not null, so the result can be used as text without a
    // check.
    if (resource == "PLOSKAR") return "ストップウォッチ";
    return "";
}

// One row per popup title and per menu item.
// clang-format off
const std::vector<PopupDef>& menuBar()
{
    // A null text marks a separator. Command numbers must be unique, since
    // FormClient::keyPressEvent queues ON for every item whose command matches the key's. The
    // shortcut field alone does not make a key work: buildMenu sets no shortcut on the action, so
    // the key needs its row in accelerators() as well. MENUEDIT has its mnemonic in the text
    // already and therefore key 0.
    static const std::vector<PopupDef> bar = {
        {.name = "MENUFILE", .text = "ﾌｧｲﾙ", .key = 'F', .kana = "ﾊ", .items = {
             {.name = "MENULOAD", .text = "読み込み", .key = 'L', .kana = "ﾘ", .blanks = 2, .shortcut = "F4", .command = 256},
             {.name = "MENUSAVE", .text = "書き込み", .key = 'S', .kana = "ﾄ", .blanks = 2, .shortcut = "F5", .command = 257},
             {.name = "MENUDAMY1", .text = nullptr},
             {.name = "MENUEND", .text = "終了", .key = 'X', .kana = "ｻ", .blanks = 6, .shortcut = "Ctrl+Q", .command = 258},
         }},
        {.name = "MENUEDIT", .text = "編集(&E)", .key = 0, .kana = "", .items = {
             {.name = "MENUCOPY", .text = "コピー", .key = 'C', .kana = "ｿ", .blanks = 4, .shortcut = "Ctrl+C", .command = 259},
         }},
        {.name = "MENUPRINT", .text = "表示", .key = 'V', .kana = "ﾋ", .items = {
             {.name = "MENUTOPMST", .text = "常に手前に表示", .key = 'A', .kana = "ﾁ", .blanks = 0, .shortcut = "", .command = 260},
         }},
        {.name = "MENUOPSION", .text = "ｵﾌﾟｼｮﾝ", .key = 'O', .kana = "ﾗ", .items = {
             {.name = "MENUSCHSET", .text = "検索範囲の設定", .key = 'Q', .kana = "ﾀ", .blanks = 4, .shortcut = "F8", .command = 261},
         }},
        {.name = "MENUHELP", .text = "ﾍﾙﾌﾟ", .key = 'H', .kana = "ｸ", .items = {
             {.name = "MENUTPIC", .text = "ﾍﾙﾌﾟﾌｧｲﾙを開く", .key = 'C', .kana = "ｿ", .blanks = 4, .shortcut = "F1", .command = 262},
             {.name = "MENUHHLP", .text = "ﾍﾙﾌﾟの使い方", .key = 'H', .kana = "ｸ", .blanks = 6, .shortcut = "Ctrl+F1", .command = 263},
             {.name = "MENUDAMY2", .text = nullptr},
             {.name = "MENUVER", .text = "ﾊﾞｰｼﾞｮﾝ情報", .key = 'A', .kana = "ﾁ", .blanks = 7, .shortcut = "Ctrl+Z", .command = 264},
         }},
    };
    return bar;
}
// clang-format on

const std::vector<AcceleratorDef>& accelerators()
{
    // F5 gives 257, which is MENUSAVE's command, so MENUSAVE_ON is queued. The search stops at the
    // first row with the pressed keys, so a second row for the same keys would have no effect.
    // Modifiers count: Ctrl+F1 does not match F1. Command 260, MENUTOPMST, has no row and so no
    // accelerator.
    static const std::vector<AcceleratorDef> table = {
        {.keys = "F4", .command = 256},      {.keys = "F5", .command = 257},
        {.keys = "Ctrl+Q", .command = 258},  {.keys = "Ctrl+C", .command = 259},
        {.keys = "F8", .command = 261},      {.keys = "F1", .command = 262},
        {.keys = "Ctrl+F1", .command = 263}, {.keys = "Ctrl+Z", .command = 264},
    };
    return table;
}

}  // namespace fr::defs

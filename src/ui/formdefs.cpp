/*
 * Holds the program's windows, menus and shortcut keys as constant tables, and builds the menu
 * captions from them. Small helpers fill in the face, size and colours a kind of control shares,
 * and makeForms lays the controls out with them. The tables are built on first use and then kept.
 * Captions take two steps: itemCaption and popupCaption mark the access key with control
 * characters, and displayCaption turns such a marked text into one with "&" and a tab.
 */
#include "formdefs.h"

namespace fr::defs {

namespace {

constexpr Rgb black{0, 0, 0};
constexpr Rgb white{255, 255, 255};
constexpr Rgb darkBlue{0, 0, 128};
constexpr Rgb lightGray{192, 192, 192};
// qtFont compares this spelling exactly, full-width letters included, to pick IPAPGothic.
constexpr const char* pGothic = "ＭＳ Ｐゴシック";

ControlDef button(const char* name, const char* caption, int l, int t, int w, int h)
{
    return {Kind::Button, name, caption, l, t, w, h, pGothic, 10, black, white};
}

ControlDef list(const char* name, int l, int t, int w, int h)
{
    return {Kind::List, name, "", l, t, w, h, pGothic, 13, darkBlue, white};
}

// The height takes in more than the closed box: COMBO1 runs from 16 to 136, across LIST2, which
// starts at 48.
ControlDef dropDown(const char* name, int l, int t, int w, int h)
{
    return {Kind::DropDown, name, "", l, t, w, h, pGothic, 10, black, white};
}

ControlDef hScroll(const char* name, int l, int t, int w, int h)
{
    ControlDef c{Kind::HScroll, name, "", l, t, w, h, pGothic, 0, black, lightGray};
    c.rangeMin = 0;
    c.rangeMax = 60;
    c.arrowStep = 1;
    c.pageStep = 2;
    return c;
}

ControlDef label(const char* name, const char* caption, int l, int t, int w, int h, int points,
                 Align align, bool border)
{
    ControlDef c{Kind::Label, name, caption, l, t, w, h, pGothic, points, black, white};
    c.align = align;
    c.border = border;
    return c;
}

// The playing times are short, but one of many hours is wider than the list: it must be read
// whole, never as a shorter time.
ControlDef timesList(const char* name, int l, int t, int w, int h)
{
    ControlDef c = list(name, l, t, w, h);
    c.wholeRows = true;
    return c;
}

std::vector<FormDef> makeForms()
{
    std::vector<FormDef> all;
    all.push_back({"MAINFORM",
                   "演奏時間　表示ユーティリティ",
                   Frame::Sizable,
                   true,
                   true,
                   300,
                   200,
                   400,
                   350,
                   0,
                   0,
                   15,
                   "FixedSys",
                   18,
                   {
                       button("BUTTON1", "時間", 16, 8, 56, 32),
                       button("BUTTON2", "検索", 232, 8, 56, 32),
                       button("BUTTON3", "終了", 320, 8, 56, 32),
                       timesList("LIST1", 16, 48, 72, 240),
                       list("LIST2", 104, 48, 272, 240),
                       dropDown("COMBO1", 104, 16, 48, 120),
                       dropDown("COMBO2", 176, 16, 48, 120),
                   }});
    // Two rows share their tops: HSCROLL1, TEXT2 at 56 for the lower limit, HSCROLL2, TEXT3 at 104
    // for the upper. The bordered labels start out empty.
    all.push_back({"FORM2",
                   "検索時間",
                   Frame::SizableNoMinMax,
                   false,
                   false,
                   300,
                   600,
                   320,
                   220,
                   0,
                   0,
                   15,
                   "FixedSys",
                   18,
                   {
                       button("BUTTON4", "設定", 32, 144, 56, 32),
                       button("BUTTON5", "ｷｬﾝｾﾙ", 232, 144, 56, 32),
                       hScroll("HSCROLL1", 16, 56, 152, 24),
                       hScroll("HSCROLL2", 16, 104, 152, 24),
                       label("TEXT1", "許容誤差範囲", 16, 16, 288, 24, 19, Align::Centre, false),
                       label("TEXT2", "", 192, 56, 32, 24, 18, Align::Centre, true),
                       label("TEXT3", "", 192, 104, 32, 24, 18, Align::Centre, true),
                       label("TEXT4", "［秒］以上", 232, 64, 72, 24, 13, Align::Left, false),
                       label("TEXT5", "［秒］以下", 232, 112, 72, 24, 13, Align::Left, false),
                   }});
    // Built apart from the form because button() sets pGothic and this one needs another face.
    ControlDef ok = button("BUTTON6", "ＯＫ", 16, 40, 80, 24);
    ok.face = "Terminal";
    all.push_back({"FORM9",
                   "ﾊﾞｰｼﾞｮﾝ情報",
                   Frame::FixedDialog,
                   false,
                   false,
                   650,
                   600,
                   120,
                   100,
                   0,
                   0,
                   15,
                   "FixedSys",
                   18,
                   {ok}});
    return all;
}

}  // namespace

// Built once, on the first call, and never changed, so references and the pointers from findForm
// stay valid while the program runs.
const std::vector<FormDef>& forms()
{
    static const std::vector<FormDef> all = makeForms();
    return all;
}

// Compares names exactly, case included; an unknown name gives nullptr, which the caller must
// check.
const FormDef* findForm(const std::string& name)
{
    for (const FormDef& f : forms())
        if (name == f.name) return &f;
    return nullptr;
}

const std::vector<PopupDef>& menuBar()
{
    // Entries with a null text carry no caption, key or number. The numbers 256 to 264 each belong
    // to one item.
    static const std::vector<PopupDef> bar = {
        {"MENUFILE",
         "ﾌｧｲﾙ",
         'F',
         "ﾊ",
         {{"MENULOAD", "読み込み", 'L', "ﾘ", 2, "F4", 256},
          {"MENUSAVE", "書き込み", 'S', "ﾄ", 2, "F5", 257},
          {"MENUDAMY1", nullptr},
          {"MENUEND", "終了", 'X', "ｻ", 6, "Ctrl+Q", 258}}},
        {"MENUEDIT", "編集(&E)", 0, "", {{"MENUCOPY", "コピー", 'C', "ｿ", 4, "Ctrl+C", 259}}},
        {"MENUPRINT", "表示", 'V', "ﾋ", {{"MENUTOPMST", "常に手前に表示", 'A', "ﾁ", 0, "", 260}}},
        {"MENUOPSION",
         "ｵﾌﾟｼｮﾝ",
         'O',
         "ﾗ",
         {{"MENUSCHSET", "検索範囲の設定", 'Q', "ﾀ", 4, "F8", 261}}},
        {"MENUHELP",
         "ﾍﾙﾌﾟ",
         'H',
         "ｸ",
         {{"MENUTPIC", "ﾍﾙﾌﾟﾌｧｲﾙを開く", 'C', "ｿ", 4, "F1", 262},
          {"MENUHHLP", "ﾍﾙﾌﾟの使い方", 'H', "ｸ", 6, "Ctrl+F1", 263},
          {"MENUDAMY2", nullptr},
          {"MENUVER", "ﾊﾞｰｼﾞｮﾝ情報", 'A', "ﾁ", 7, "Ctrl+Z", 264}}},
    };
    return bar;
}

// Repeats the shortcuts and numbers of menuBar(), so a change there is needed here too. 260 is
// absent because its item has an empty shortcut.
const std::vector<AcceleratorDef>& accelerators()
{
    static const std::vector<AcceleratorDef> table = {
        {"F4", 256}, {"F5", 257}, {"Ctrl+Q", 258},  {"Ctrl+C", 259},
        {"F8", 261}, {"F1", 262}, {"Ctrl+F1", 263}, {"Ctrl+Z", 264},
    };
    return table;
}

namespace {

// Puts the key between \x1e and \x1f, with the kana after it, so that displayCaption can find both
// without mistaking other text for them.
std::string markedKey(const char* text, char key, const char* kana)
{
    return std::string(text) + "(\x1e" + key + "\x1f" + kana + ")";
}

}  // namespace

// The text must not be null, as it is for MENUDAMY1 and MENUDAMY2: a std::string cannot be made
// from it.
std::string itemCaption(const MenuItemDef& item)
{
    return markedKey(item.text, item.key, item.kana) + std::string(item.blanks, ' ') +
           item.shortcut;
}

std::string popupCaption(const PopupDef& popup)
{
    // Without a key the text already has its own "&", as in 編集(&E), and displayCaption passes it
    // through unchanged.
    if (popup.key == 0) return popup.text;
    return markedKey(popup.text, popup.key, popup.kana);
}

// Keeps the key and drops the kana: 終了(\x1eX\x1fｻ), six blanks and Ctrl+Q become 終了(&X), a tab and
// Ctrl+Q. A caption without both marks in order comes back as it is.
std::string displayCaption(const std::string& caption)
{
    const auto open = caption.find('\x1e');
    const auto close = caption.find('\x1f');
    if (open == std::string::npos || close == std::string::npos || close < open) return caption;
    // Searched from the second mark on, so a parenthesis within the item's own text is not taken
    // for the closing one.
    const auto paren = caption.find(')', close);
    std::string shown =
        caption.substr(0, open) + "&" + caption.substr(open + 1, close - open - 1) + ")";
    if (paren == std::string::npos) return shown;
    const auto shortcut = caption.find_first_not_of(' ', paren + 1);
    // With nothing but blanks after the parenthesis, no tab is added.
    if (shortcut != std::string::npos) shown += "\t" + caption.substr(shortcut);
    return shown;
}

}  // namespace fr::defs

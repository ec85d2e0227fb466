// The form window's menu bar. Alt alone, or Esc out of an open menu, leaves the bar taking the keys
// with one title chosen; styles such as Fusion mark a title only while its menu is open, so the
// keys would seem to do nothing. This bar marks the chosen title as an open one is marked.
#pragma once

#include <QMenuBar>
#include <string>

#include "formdefs.h"

namespace fr {

class Form;

// The form's menu bar made from the definitions: each item raises its <name>_ON.
void buildMenu(Form& form);

// The caption as the definition builds it: text, "(", U+001E, key, U+001F, kana, ")", blanks,
// shortcut.
std::string itemCaption(const defs::MenuItemDef& item);
std::string popupCaption(const defs::PopupDef& popup);
// How a desktop menu shows such a caption: the key letter as "&" access key, the kana hidden, the
// shortcut in the menu's shortcut column.
std::string displayCaption(const std::string& caption);

class MenuBar : public QMenuBar {
public:
    using QMenuBar::QMenuBar;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace fr

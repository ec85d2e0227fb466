#include "menubar.h"

#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include "contrast.h"
#include "events.h"
#include "fonts.h"
#include "formstate.h"
#include "formwindow.h"

namespace fr {

namespace {

std::string markedKey(const char* text, char key, const char* kana)
{
    return std::string(text) + "(\x1e" + key + "\x1f" + kana + ")";
}

}  // namespace

std::string itemCaption(const defs::MenuItemDef& item)
{
    return markedKey(item.text, item.key, item.kana) + std::string(item.blanks, ' ') +
           item.shortcut;
}

std::string popupCaption(const defs::PopupDef& popup)
{
    if (popup.key == 0) return popup.text;
    return markedKey(popup.text, popup.key, popup.kana);
}

std::string displayCaption(const std::string& caption)
{
    const auto open = caption.find('\x1e');
    const auto close = caption.find('\x1f');
    if (open == std::string::npos || close == std::string::npos || close < open) return caption;
    const auto paren = caption.find(')', close);
    std::string shown =
        caption.substr(0, open) + "&" + caption.substr(open + 1, close - open - 1) + ")";
    if (paren == std::string::npos) return shown;
    const auto shortcut = caption.find_first_not_of(' ', paren + 1);
    if (shortcut != std::string::npos) shown.append("\t").append(caption, shortcut);
    return shown;
}

void buildMenu(Form& form)
{
    auto* bar = new MenuBar(form.window);
    form.window->setMenuBar(bar);
    // Menus use the desktop's menu size, not the form's big printing font.
    bar->setFont(qtFont({"ＭＳ Ｐゴシック", 9}));
    // A chosen title is drawn in the highlight colours of the theme; the text must be read on it.
    QPalette pal = bar->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        pal.setColor(group, QPalette::Highlight,
                     standingOut(pal.color(group, QPalette::Highlight),
                                 pal.color(group, QPalette::HighlightedText), 4.5));
    bar->setPalette(pal);
    for (const defs::PopupDef& popup : defs::menuBar()) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(displayCaption(popupCaption(popup))));
        menu->setObjectName(QString::fromLatin1(popup.name));
        for (const defs::MenuItemDef& item : popup.items) {
            if (item.text == nullptr) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(QString::fromUtf8(displayCaption(itemCaption(item))));
            action->setObjectName(QString::fromLatin1(item.name));
            const std::string name = item.name;
            QObject::connect(action, &QAction::triggered, action, [&form, action, name] {
                // The check mark is the program's to set: undo the toolkit's own toggling.
                if (action->isCheckable()) action->setChecked(form.menuChecks[name]);
                // The menu has closed: the keys go to the window itself, where the shortcuts act.
                form.client->setFocus(Qt::OtherFocusReason);
                queueEvent(form, procedureOf(name, "ON"));
            });
            form.menuItems[name] = action;
        }
    }
}

void MenuBar::paintEvent(QPaintEvent* event)
{
    QMenuBar::paintEvent(event);
    QAction* chosen = activeAction();
    if (chosen == nullptr || !hasFocus()) return;  // the pointer over a title, or no title chosen
    QStyleOptionMenuItem option;
    initStyleOption(&option, chosen);
    option.rect = actionGeometry(chosen);
    option.state |= QStyle::State_Selected | QStyle::State_Sunken;
    QPainter painter(this);
    style()->drawControl(QStyle::CE_MenuBarItem, &option, &painter, this);
}

}  // namespace fr

#include "menubar.h"

#include <QPainter>
#include <QStyleOptionMenuItem>

namespace fr {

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

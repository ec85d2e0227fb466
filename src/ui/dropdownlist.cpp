#include "dropdownlist.h"

#include <QAbstractItemView>
#include <QScreen>

namespace fr {

DropDownList::DropDownList(int openedHeight, QWidget* parent)
    : QComboBox(parent), openedHeight_(openedHeight)
{
    setEditable(false);
    view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A list below the box as a drop-down list opens, not a menu over it as high as the items
    // need; and a narrow picker as the layout wants it: little padding, a slim arrow.
    setStyleSheet(
        QStringLiteral("QComboBox { combobox-popup: 0; padding: 0px 0px 0px 2px; } "
                       "QComboBox::drop-down { width: 12px; }"));
}

void DropDownList::showPopup()
{
    QComboBox::showPopup();
    QWidget* popup = view()->window();
    const int listHeight = openedHeight_ - height();
    if (popup == window() || listHeight <= 0) return;
    QRect area(mapToGlobal(QPoint(0, height())), QSize(popup->width(), listHeight));
    // Where the screen ends below the box, the list opens above it.
    if (area.bottom() > screen()->availableGeometry().bottom())
        area.moveBottom(mapToGlobal(QPoint(0, 0)).y() - 1);
    popup->setGeometry(area);
    view()->scrollTo(view()->currentIndex(), QAbstractItemView::EnsureVisible);
}

}  // namespace fr

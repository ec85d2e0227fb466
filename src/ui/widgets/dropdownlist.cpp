#include "dropdownlist.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPen>
#include <QScreen>
#include <QScrollBar>

namespace fr {

DropDownList::DropDownList(int openedHeight, QWidget* parent)
    : QComboBox(parent), openedHeight_(openedHeight)
{
    setEditable(false);
    view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A list below the box as a drop-down list opens, not a menu over it as high as the items
    // need; and little padding, so that two digits fit beside the arrow. (Styling the arrow's
    // box too would hand it to the style sheet, which draws it sunken with a black edge.)
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; padding: 0px 0px 0px 2px; }"));
}

void DropDownList::showPopup()
{
    // The opened list takes the box's colours, not the theme's (under the box's style sheet a
    // palette of its own would not hold).
    const QPalette& pal = palette();
    view()->setStyleSheet(
        QStringLiteral("QAbstractItemView { background: %1; color: %2; selection-background-color: "
                       "%3; selection-color: %4; }")
            .arg(pal.color(QPalette::Base).name(), pal.color(QPalette::Text).name(),
                 pal.color(QPalette::Highlight).name(),
                 pal.color(QPalette::HighlightedText).name()));
    view()->verticalScrollBar()->setPalette(pal);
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

void DropDownList::paintEvent(QPaintEvent* event)
{
    QComboBox::paintEvent(event);
    if (!hasFocus()) return;
    // A picker keeps the keys after a pick: a frame in the highlight colour shows where they go,
    // as on the settings bars (the style's own focus mark is hardly seen on the small box).
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

}  // namespace fr

#include "formbutton.h"

#include <QPainter>

#include "contrast.h"

namespace fr {

void FormButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (hasFocus()) return;  // the style's own focused edge is in the highlight colour
    // The button's own background colour is the form's around it.
    const QColor ground = palette().color(QPalette::Window);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(standingOut(palette().color(QPalette::Mid), ground, 3.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
}

}  // namespace fr

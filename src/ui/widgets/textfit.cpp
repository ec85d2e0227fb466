/*
 * Text too wide for its area is fitted by scaling the painter horizontally, and a smaller font is
 * set first only where that scale would fall below 0.8. The label goes this way only when its line
 * is too wide; otherwise the ordinary label drawing runs.
 */
#include "textfit.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <algorithm>

namespace fr {

void drawWhole(QPainter& painter, const QRect& area, int flags, const QString& text)
{
    constexpr qreal narrowest = 0.8;
    qreal width = QFontMetricsF(painter.font()).horizontalAdvance(text);
    if (width <= area.width()) {
        painter.drawText(area, flags, text);
        return;
    }
    const qreal room = area.width() - 1;
    painter.save();
    if (room < width * narrowest) {
        QFont smaller = painter.font();
        // With room 100, a 16-pixel font and a width of 200: 200 * 0.8 is 160, so the size becomes
        // 16 * 100 / 160 = 10, and the text, now about 125 wide, is scaled by about 0.8.
        const qreal size = QFontInfo(smaller).pixelSize() * room / (width * narrowest);
        smaller.setPixelSize(std::max(1, static_cast<int>(size)));
        painter.setFont(smaller);
        width = QFontMetricsF(smaller).horizontalAdvance(text);
    }
    const qreal condense = std::min<qreal>(1, room / width);
    painter.translate(area.left(), 0);
    painter.scale(condense, 1);
    // Condensed, the text fills the area: it is placed from its left edge.
    painter.drawText(QRectF(0, area.top(), width + 1, area.height()),
                     (flags & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft, text);
    painter.restore();
}

void WholeLabel::paintEvent(QPaintEvent* event)
{
    const QRect room = contentsRect();
    if (fontMetrics().horizontalAdvance(text()) <= room.width()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    painter.setPen(palette().color(foregroundRole()));
    drawWhole(painter, room, static_cast<int>(alignment()) | Qt::TextSingleLine, text());
}

}  // namespace fr

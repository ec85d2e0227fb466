#include "settingbar.h"

#include <QPainter>
#include <QPen>
#include <QStyleOptionSlider>

#include "contrast.h"

namespace fr {

SettingBar::SettingBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // The toolkit's scroll bars turn the keys round (Right lowers); a setting's bar raises with
    // Right and Up, lowers with Left and Down.
    setInvertedControls(false);
}

void SettingBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    // The styles draw the thumb in nearly the track's own grey: the track is drawn in the bar's
    // colour and the thumb dark enough to be seen on it.
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove =
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, this);
    const QRect thumb =
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    const QColor track = palette().color(QPalette::Button);
    QPainter painter(this);
    painter.fillRect(groove, track);
    painter.fillRect(thumb.adjusted(1, 2, -1, -2), standingOut(track, track, 4.5));
    if (!hasFocus()) return;
    // The style's own focus frame is a faint tint on a bar; a line in the highlight colour is seen.
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

}  // namespace fr

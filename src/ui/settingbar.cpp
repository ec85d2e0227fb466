#include "settingbar.h"

#include <QPainter>
#include <QPen>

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
    if (!hasFocus()) return;
    // The style's own focus frame is a faint tint on a bar; a line in the highlight colour is seen.
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

}  // namespace fr

// A setting's scroll bar. It takes the keyboard focus, and the toolkit's styles mark none on a
// scroll bar, so it draws a frame round itself while it has the focus: a keyboard user sees which
// of the bars the arrow keys move.
#pragma once

#include <QScrollBar>

namespace fr {

class SettingBar : public QScrollBar {
public:
    explicit SettingBar(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace fr

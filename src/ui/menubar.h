// The form window's menu bar. Alt alone, or Esc out of an open menu, leaves the bar taking the keys
// with one title chosen; styles such as Fusion mark a title only while its menu is open, so the
// keys would seem to do nothing. This bar marks the chosen title as an open one is marked.
#pragma once

#include <QMenuBar>

namespace fr {

class MenuBar : public QMenuBar {
public:
    using QMenuBar::QMenuBar;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace fr

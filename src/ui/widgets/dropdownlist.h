// A drop-down list without an edit field whose opened list has the height its definition gives:
// the control's height counts the closed box and the opened list together, and the list scrolls
// within it.
#pragma once

#include <QComboBox>

namespace fr {

class DropDownList : public QComboBox {
public:
    DropDownList(int openedHeight, QWidget* parent);

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int openedHeight_;
};

}  // namespace fr

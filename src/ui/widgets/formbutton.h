// A form's push button. The toolkit's styles draw a button's edge only faintly unless it has the
// focus (about 2:1 against a white form); this one draws it so that it is seen.
#pragma once

#include <QPushButton>

namespace fr {

class FormButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace fr

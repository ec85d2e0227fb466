// Inside the form runtime: the widget classes behind a form, and its size as the program asks.
#pragma once

#include <QMainWindow>
#include <QSize>

#include "formstate.h"

namespace fr {

// The form window: a top-level window whose client area holds the controls and the drawing.
class FormWindow : public QMainWindow {
    Q_OBJECT
public:
    FormWindow(Form& form, QWidget* parent);
    QMargins ownFrameMargins() const;  // null until the window manager has framed the window
    QMargins frameMargins() const;     // the same, or the owner's until then
    const Form& ownForm() const { return form_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    Form& form_;
};

class FormClient : public QWidget {
    Q_OBJECT
public:
    FormClient(Form& form, QWidget* parent);
    const Form& ownForm() const { return form_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    Form& form_;
};

// The outer size the program asks for, frame included; kept and applied again until the window
// manager has framed the window.
void applyOuterSize(Form& form, QSize outer);

}  // namespace fr

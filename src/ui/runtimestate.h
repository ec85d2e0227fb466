// Inside the form runtime: the objects behind the names, shared by its source files.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "formstate.h"

class QAction;

namespace fr {

class FormWindow;
class FormClient;

// The form window: a top-level window whose client area holds the controls and the drawing.
class FormWindow : public QMainWindow {
    Q_OBJECT
public:
    FormWindow(Form& form, QWidget* parent);
    QMargins ownFrameMargins() const;  // null until the window manager has framed the window
    QMargins frameMargins() const;     // the same, or the owner's until then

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

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Form& form_;
};

// Event queue and procedure table.
bool isBound(const std::string& procedure);
void queueEvent(Form& form, const std::string& procedure);
void queueDrop(Form& form, const std::string& procedure, std::vector<std::string> paths);
void runQueryClose(Form& form, bool& refuse);
void runNow(Form& form, const std::string& procedure);  // START and END run inside the open/close
void forgetEventsOf(Form& form);
// The one modal form that is open: from its opening to its closing only its events are delivered.
bool modalFormOpen();
void beginModal(Form& form);
void endModal();

// Building.
std::unique_ptr<Form> buildForm(const defs::FormDef& def, QWidget* owner);

}  // namespace fr

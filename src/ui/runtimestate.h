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

#include "formdefs.h"
#include "formruntime.h"

class QAction;

namespace fr {

class FormWindow;
class FormClient;

class Control {
public:
    const defs::ControlDef* def = nullptr;
    Form* owner = nullptr;
    QWidget* widget = nullptr;
    std::vector<Bytes> items;    // drop-down rows as appended (the list keeps its own)
    bool settingScroll = false;  // a change made by the program raises no CHANGE
};

class Form {
public:
    const defs::FormDef* def = nullptr;
    FormWindow* window = nullptr;
    FormClient* client = nullptr;
    std::map<std::string, std::unique_ptr<Control>> controls;
    std::map<std::string, QAction*> menuItems;
    std::map<std::string, bool> menuChecks;

    // Drawing state and the kept image the client paints from.
    QImage backing;
    QRect drawn;  // what has been drawn since the image was last cleared; the rest is empty
    QColor backColour{Qt::white};
    QColor drawColour{Qt::black};
    QColor textColour{Qt::black};
    FontSpec font;

    // Modal run.
    bool modalOpen = false;
    int modalResult = 0;

    // The outer size the program asked for before the window manager's frame was known; applied
    // again once it is.
    std::optional<QSize> requestedOuter;
};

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

// A form may be drawn on before it is first laid out: the kept image grows to hold what is drawn
// and to cover the client area; what it does not cover shows the back colour. The area is about
// to be drawn on.
void ensureBacking(Form& form, const QRect& area);

// Building.
std::unique_ptr<Form> buildForm(const defs::FormDef& def, QWidget* owner);
QFont qtFont(const FontSpec& spec);  // in the installed faces
bool runtimeIsEnding();
void destroyForms();                    // every window, modal forms first
QWidget* mainWindowIfLoaded();          // MAINFORM's window, or nullptr before it is built
std::function<void()> takeModalHook();  // the scripted user's action inside the next modal form

}  // namespace fr

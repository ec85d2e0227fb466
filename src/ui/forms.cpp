// Building forms from their definitions, and the operations on forms and controls.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>
#include <cmath>

#include "application.h"
#include "bytelist.h"
#include "drawing.h"
#include "dropdownlist.h"
#include "filedrops.h"
#include "fonts.h"
#include "prompts.h"
#include "registry.h"
#include "runtimestate.h"
#include "sjis.h"
#include "testaccess.h"

namespace fr {

namespace {

std::map<std::string, std::unique_ptr<Form>>& registry()
{
    static std::map<std::string, std::unique_ptr<Form>> forms;
    return forms;
}

QString fromUtf8(const char* text)
{
    return QString::fromUtf8(text);
}

std::string procedureOf(const std::string& object, const char* event)
{
    return object + "_" + event;
}

template <typename W>
W* widgetAs(Control& control, const char* what)
{
    auto* w = qobject_cast<W*>(control.widget);
    if (w == nullptr) fatal(std::string(control.def->name) + " is not a " + what);
    return w;
}

// A list box's widget is always the ByteList made for it, so its kind answers without a cast:
// the row routines are called once for each of up to 32,767 rows.
ByteList* listOf(Control& control)
{
    return control.def->kind == defs::Kind::List ? static_cast<ByteList*>(control.widget) : nullptr;
}

[[noreturn]] void notAListBox(const Control& control)
{
    fatal(std::string(control.def->name) + " is not a list box");
}

// Small enough to be inlined into the row routines.
ByteList* listBox(Control& control)
{
    if (control.def->kind != defs::Kind::List) notAListBox(control);
    return static_cast<ByteList*>(control.widget);
}

// Every control draws the colours its definition gives, whatever the desktop's theme: a palette
// of its own in every state, built from its background (the toolkit derives the light and dark
// edges from it), with its text colour on every text role. A list's own scroll bar has no colour
// in the definitions; it takes the light grey face of a classic desktop.
void applyColours(QWidget* w, const defs::ControlDef& def)
{
    const QColor text = qtColour(def.textColour);
    const QColor back = qtColour(def.backColour);
    const QColor face = def.kind == defs::Kind::List ? QColor(0xF0, 0xF0, 0xF0) : back;
    QPalette pal(face, back);
    pal.setColor(QPalette::Base, back);
    pal.setColor(QPalette::AlternateBase, back);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(role, text);
    // Selected rows as a classic desktop marks them: white on dark blue.
    pal.setColor(QPalette::Highlight, QColor(0x00, 0x00, 0x80));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    w->setPalette(pal);
}

void buildControl(Form& form, const defs::ControlDef& def)
{
    auto control = std::make_unique<Control>();
    control->def = &def;
    control->owner = &form;
    QWidget* parent = form.client;
    const std::string name = def.name;
    Control* c = control.get();
    switch (def.kind) {
        case defs::Kind::Button: {
            auto* button = new QPushButton(fromUtf8(def.caption), parent);
            // Return presses the focused button, as Space does (the toolkit leaves Return to
            // dialogs' default buttons otherwise).
            button->setAutoDefault(true);
            QObject::connect(button, &QPushButton::clicked, button,
                             [&form, name] { queueEvent(form, procedureOf(name, "ON")); });
            control->widget = button;
            break;
        }
        case defs::Kind::List: {
            auto* list = new ByteList(parent);
            list->setTextColour(qtColour(def.textColour));
            list->setWholeRows(def.wholeRows);
            QObject::connect(list, &ByteList::userChangedSelection, list,
                             [&form, name] { queueEvent(form, procedureOf(name, "CHANGE")); });
            // A list takes drops only when the program handles them there; otherwise they go on
            // to the form, so a drop anywhere on the window loads.
            if (isBound(procedureOf(name, "DROPFILES")))
                acceptFileDrops(list, [&form, name](std::vector<std::string> paths) {
                    queueDrop(form, procedureOf(name, "DROPFILES"), std::move(paths));
                });
            control->widget = list;
            break;
        }
        case defs::Kind::DropDown: {
            auto* combo = new DropDownList(def.height, parent);
            control->widget = combo;
            break;
        }
        case defs::Kind::HScroll: {
            auto* bar = new QScrollBar(Qt::Horizontal, parent);
            bar->setRange(def.rangeMin, def.rangeMax);
            bar->setSingleStep(def.arrowStep);
            bar->setPageStep(def.pageStep);
            bar->setFocusPolicy(Qt::StrongFocus);
            // The toolkit's scroll bars turn the keys round (Right lowers); a setting's bar raises
            // with Right and Up, lowers with Left and Down.
            bar->setInvertedControls(false);
            const auto changed = [&form, name] { queueEvent(form, procedureOf(name, "CHANGE")); };
            QObject::connect(bar, &QScrollBar::valueChanged, bar, [bar, c, changed] {
                if (!c->settingScroll && !bar->isSliderDown()) changed();
            });
            QObject::connect(bar, &QScrollBar::sliderReleased, bar, changed);
            control->widget = bar;
            break;
        }
        case defs::Kind::Label: {
            auto* label = new QLabel(fromUtf8(def.caption), parent);
            label->setAlignment(
                (def.align == defs::Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft) |
                Qt::AlignVCenter);
            label->setAutoFillBackground(true);
            if (def.border) label->setFrameStyle(QFrame::Box | QFrame::Plain);
            control->widget = label;
            break;
        }
    }
    QWidget* w = control->widget;
    w->setGeometry(def.left, def.top, def.width,
                   def.kind == defs::Kind::DropDown ? 24 : def.height);
    if (def.points > 0) w->setFont(qtFont({def.face, def.points}));
    applyColours(w, def);
    w->setObjectName(QString::fromLatin1(def.name));
    w->show();
    form.controls[name] = std::move(control);
}

void buildMenu(Form& form)
{
    QMenuBar* bar = form.window->menuBar();
    // Menus use the desktop's menu size, not the form's big printing font.
    bar->setFont(qtFont({"ＭＳ Ｐゴシック", 9}));
    for (const defs::PopupDef& popup : defs::menuBar()) {
        QMenu* menu =
            bar->addMenu(QString::fromUtf8(defs::displayCaption(defs::popupCaption(popup))));
        menu->setObjectName(QString::fromLatin1(popup.name));
        for (const defs::MenuItemDef& item : popup.items) {
            if (item.text == nullptr) {
                menu->addSeparator();
                continue;
            }
            QAction* action =
                menu->addAction(QString::fromUtf8(defs::displayCaption(defs::itemCaption(item))));
            action->setObjectName(QString::fromLatin1(item.name));
            const std::string name = item.name;
            QObject::connect(action, &QAction::triggered, action, [&form, action, name] {
                // The check mark is the program's to set: undo the toolkit's own toggling.
                if (action->isCheckable()) action->setChecked(form.menuChecks[name]);
                queueEvent(form, procedureOf(name, "ON"));
            });
            form.menuItems[name] = action;
        }
    }
}

Form& requireForm(const std::string& name, CallSite where = {})
{
    const auto found = registry().find(name);
    if (found == registry().end()) fatal("form " + name + " is not loaded", where);
    return *found->second;
}

QSize outerSize(Form& form)
{
    const QMargins m = form.window->frameMargins();
    const QSize inner = form.window->size();
    return {inner.width() + m.left() + m.right(), inner.height() + m.top() + m.bottom()};
}

void applyOuterSize(Form& form, QSize outer)
{
    const QMargins m = form.window->frameMargins();
    const QSize inner(std::max(1, outer.width() - m.left() - m.right()),
                      std::max(1, outer.height() - m.top() - m.bottom()));
    // Until the window manager has framed the window its frame is unknown: keep the wish, so that
    // it is applied again with the frame once that arrives.
    if (form.window->ownFrameMargins().isNull())
        form.requestedOuter = outer;
    else
        form.requestedOuter.reset();
    if (form.def->frame == defs::Frame::FixedDialog)
        form.window->setFixedSize(inner);
    else
        form.window->resize(inner);
}

}  // namespace

// ---- windows -----------------------------------------------------------------------------------

FormWindow::FormWindow(Form& form, QWidget* parent)
    : QMainWindow(parent, parent != nullptr ? Qt::Dialog : Qt::Window), form_(form)
{
}

QMargins FormWindow::ownFrameMargins() const
{
    const QWindow* handle = windowHandle();
    return handle != nullptr ? handle->frameMargins() : QMargins();
}

QMargins FormWindow::frameMargins() const
{
    const QMargins own = ownFrameMargins();
    if (!own.isNull()) return own;
    // Not framed yet (before its first showing, or until the window manager has framed it): it
    // will get the frame of its owner, so an outer size measured now (to centre it, say) counts it.
    const auto* owner = qobject_cast<const FormWindow*>(parentWidget());
    return owner != nullptr ? owner->frameMargins() : own;
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    if (runtimeIsEnding()) {
        event->accept();
        return;
    }
    if (form_.modalOpen) {
        // The close box of a modal form closes it with the result false.
        form_.modalResult = 0;
        form_.modalOpen = false;
        event->ignore();
        return;
    }
    bool refuse = false;
    runQueryClose(form_, refuse);
    if (refuse) {
        event->ignore();
        return;
    }
    event->accept();
    if (&form_ == &form("MAINFORM")) endProgram(0);
}

void FormWindow::keyPressEvent(QKeyEvent* event)
{
    // Esc closes a modal form as its close box does; keys no control took end up here.
    if (form_.modalOpen && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool FormWindow::event(QEvent* event)
{
    const bool handled = QMainWindow::event(event);
    switch (event->type()) {
        case QEvent::Resize:
            if (std::string(form_.def->name) == "MAINFORM")
                queueEvent(form_, procedureOf(form_.def->name, "RESIZE"));
            [[fallthrough]];
        case QEvent::Move:
        case QEvent::Show:
        case QEvent::Expose:
            // Once the window manager has framed the window, its frame is part of the outer size
            // the program asked for.
            if (form_.requestedOuter && !ownFrameMargins().isNull())
                applyOuterSize(form_, *form_.requestedOuter);
            break;
        default:
            break;
    }
    return handled;
}

FormClient::FormClient(Form& form, QWidget* parent) : QWidget(parent), form_(form)
{
    setFocusPolicy(Qt::ClickFocus);
    if (form.def->acceptsDrops)
        acceptFileDrops(this, [this](std::vector<std::string> paths) {
            queueDrop(form_, procedureOf(form_.def->name, "DROPFILES"), std::move(paths));
        });
}

void FormClient::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(rect(), form_.backColour);
    // Only what was drawn: Qt blends a large image in threads, and starting them took longer than
    // the rest of the first paint.
    const QRect area = form_.drawn & event->rect();
    if (!area.isEmpty()) painter.drawImage(area.topLeft(), form_.backing, area);
}

void FormClient::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ensureBacking(form_, QRect());
}

void FormClient::keyPressEvent(QKeyEvent* event)
{
    // Accelerators act only on keys that reach the form window itself, not on keys a focused
    // control passed on.
    if (!hasFocus() || form_.menuItems.empty()) {
        event->ignore();
        return;
    }
    const QKeySequence pressed(event->keyCombination());
    for (const defs::AcceleratorDef& acc : defs::accelerators()) {
        if (QKeySequence(QString::fromLatin1(acc.keys)) != pressed) continue;
        for (const defs::PopupDef& popup : defs::menuBar())
            for (const defs::MenuItemDef& item : popup.items)
                if (item.command == acc.command) queueEvent(form_, procedureOf(item.name, "ON"));
        event->accept();
        return;
    }
    event->ignore();
}

void FormClient::wheelEvent(QWheelEvent* event)
{
    event->accept();  // the form takes the wheel and passes it on to nothing
    if (hasFocus()) queueEvent(form_, procedureOf(form_.def->name, "MOUSEWHEEL"));
}

std::unique_ptr<Form> buildForm(const defs::FormDef& def, QWidget* owner)
{
    auto form = std::make_unique<Form>();
    form->def = &def;
    form->backColour = qtColour(paletteColour(def.backColour));
    form->drawColour = qtColour(paletteColour(def.drawColour));
    form->textColour = qtColour(paletteColour(def.textColour));
    form->font = {def.face, def.points};
    form->window = new FormWindow(*form, owner);
    form->window->setAttribute(Qt::WA_DeleteOnClose, false);
    form->window->setObjectName(QString::fromLatin1(def.name));
    form->window->setWindowTitle(QString::fromUtf8(def.caption));
    if (def.frame != defs::Frame::Sizable)
        form->window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                     Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    form->client = new FormClient(*form, form->window);
    form->client->setObjectName(QString::fromLatin1(def.name) + QStringLiteral("_client"));
    form->window->setCentralWidget(form->client);
    form->window->setFont(qtFont(form->font));
    if (def.hasMenu) buildMenu(*form);
    for (const defs::ControlDef& c : def.controls) buildControl(*form, c);
    form->window->move(def.left, def.top);
    applyOuterSize(*form, {def.width, def.height});
    return form;
}

void loadMainForm()
{
    const defs::FormDef* def = defs::findForm("MAINFORM");
    registry()["MAINFORM"] = buildForm(*def, nullptr);
}

void destroyForms()
{
    auto& forms = registry();
    for (auto& [name, form] : forms)
        if (name != "MAINFORM") delete form->window;
    const auto main = forms.find("MAINFORM");
    if (main != forms.end()) delete main->second->window;
    forms.clear();
}

QWidget* mainWindowIfLoaded()
{
    const auto main = registry().find("MAINFORM");
    return main != registry().end() ? main->second->window : nullptr;
}

// ---- forms -------------------------------------------------------------------------------------

Form& form(const std::string& name, CallSite where)
{
    return requireForm(name, where);
}

int openModal(const std::string& name)
{
    const defs::FormDef* def = defs::findForm(name);
    if (def == nullptr || name == "MAINFORM") fatal("no modal form named " + name);
    // The form already open is the only window that takes input: a request to open it again, or
    // another modal form over it, can only come from input typed ahead, and does nothing.
    if (modalFormOpen()) return 0;
    Form& owner = requireForm("MAINFORM");
    registry()[name] = buildForm(*def, owner.window);
    Form& modal = *registry()[name];
    modal.window->setWindowModality(Qt::ApplicationModal);
    modal.modalOpen = true;
    beginModal(modal);
    runNow(modal, name + "_START");
    if (modal.modalOpen && !modal.window->isVisible()) modal.window->show();
    std::function<void()> scripted = takeModalHook();
    while (modal.modalOpen) {
        // Nothing to count here: the form's loop sleeps until a window message arrives.
        processWindowMessages(Wait::UntilMessage);
        if (scripted) std::exchange(scripted, nullptr)();
        if (modal.modalOpen && eventWaiting()) deliverEvent();
    }
    runNow(modal, name + "_END");
    const int result = modal.modalResult;
    forgetEventsOf(modal);
    endModal();
    modal.window->hide();
    std::unique_ptr<Form> done = std::move(registry()[name]);
    registry().erase(name);
    delete done->window;
    owner.window->activateWindow();
    return result;
}

void closeModal(Form& form, int result)
{
    if (!form.modalOpen) fatal(std::string("form ") + form.def->name + " is not open modally");
    form.modalResult = result;
    form.modalOpen = false;
}

void showForm(Form& form)
{
    form.window->show();
}
void hideForm(Form& form)
{
    form.window->hide();
}

void setCaption(Form& form, const Bytes& caption)
{
    form.window->setWindowTitle(decodeSjis(caption));
}
Bytes caption(Form& form)
{
    return encodeSjis(form.window->windowTitle());
}

int outerWidth(Form& form)
{
    return outerSize(form).width();
}
int outerHeight(Form& form)
{
    return outerSize(form).height();
}
int formLeft(Form& form)
{
    return form.window->frameGeometry().left();
}
int formTop(Form& form)
{
    return form.window->frameGeometry().top();
}
void moveForm(Form& form, int left, int top)
{
    form.window->move(left, top);
}
void setOuterSize(Form& form, int width, int height)
{
    applyOuterSize(form, {width, height});
}

int screenWidth()
{
    return QGuiApplication::primaryScreen()->geometry().width();
}
int screenHeight()
{
    return QGuiApplication::primaryScreen()->geometry().height();
}

void setTopmost(Form& form, bool on)
{
    QWidget* w = form.window;
    if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) return;
    const bool visible = w->isVisible();
    const QPoint where = w->pos();
    w->setWindowFlag(Qt::WindowStaysOnTopHint, on);  // hides the window
    w->move(where);
    if (visible) w->show();
}

bool isTopmost(Form& form)
{
    return form.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void focusForm(Form& form)
{
    form.client->setFocus(Qt::OtherFocusReason);
}

WindowHandle focusedWindow()
{
    // The handle of the program's own window that holds the focus: a control for anything inside
    // it (a list's viewport, a drop-down's open list), the form window for its client area.
    for (QWidget* w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget()) {
        for (const auto& [name, form] : registry()) {
            if (w == form->client || w == form->window)
                return reinterpret_cast<WindowHandle>(form->client);
            for (const auto& [cname, control] : form->controls)
                if (w == control->widget) return reinterpret_cast<WindowHandle>(w);
        }
    }
    return 0;
}

WindowHandle handleOf(Form& form)
{
    return reinterpret_cast<WindowHandle>(form.client);
}
WindowHandle handleOf(Control& control)
{
    return reinterpret_cast<WindowHandle>(control.widget);
}

void setWaitPointer(Form& form, bool wait)
{
    if (wait)
        form.window->setCursor(Qt::WaitCursor);
    else
        form.window->unsetCursor();
}

// ---- controls ----------------------------------------------------------------------------------

Control& control(Form& form, const std::string& name, CallSite where)
{
    const auto found = form.controls.find(name);
    if (found == form.controls.end())
        fatal("form " + std::string(form.def->name) + " has no control " + name, where);
    return *found->second;
}

void setText(Control& control, const Bytes& text)
{
    const QString shown = decodeSjis(text);
    if (auto* label = qobject_cast<QLabel*>(control.widget))
        label->setText(shown);
    else if (auto* button = qobject_cast<QPushButton*>(control.widget))
        button->setText(shown);
    else
        fatal(std::string(control.def->name) + " has no text");
}

Bytes text(Control& control)
{
    if (auto* label = qobject_cast<QLabel*>(control.widget)) return encodeSjis(label->text());
    if (auto* button = qobject_cast<QPushButton*>(control.widget))
        return encodeSjis(button->text());
    fatal(std::string(control.def->name) + " has no text");
}

int controlLeft(Control& control)
{
    return control.widget->x();
}
int controlTop(Control& control)
{
    return control.widget->y();
}
int controlWidth(Control& control)
{
    return control.widget->width();
}
int controlHeight(Control& control)
{
    return control.widget->height();
}
void moveControl(Control& control, int left, int top)
{
    control.widget->move(left, top);
}
void setControlSize(Control& control, int width, int height)
{
    control.widget->resize(std::max(0, width), std::max(0, height));
}

int rowCount(Control& list)
{
    if (auto* l = listOf(list)) return l->rowCount();
    return static_cast<int>(widgetAs<QComboBox>(list, "list")->count());
}

Bytes rowText(Control& list, int row)
{
    if (auto* l = listOf(list)) return l->rowText(row);
    widgetAs<QComboBox>(list, "list");
    if (row < 0 || row >= static_cast<int>(list.items.size())) return {};
    return list.items[static_cast<std::size_t>(row)];
}

void appendRow(Control& list, const Bytes& row)
{
    if (auto* l = listOf(list)) {
        l->appendRow(row);
        return;
    }
    auto* combo = widgetAs<QComboBox>(list, "list");
    list.items.push_back(row);
    combo->addItem(decodeSjis(row));
}

void appendRows(Control& list, std::vector<Bytes>&& rows)
{
    if (auto* l = listOf(list)) {
        l->appendRows(std::move(rows));
        return;
    }
    for (const Bytes& r : rows) appendRow(list, r);
    rows.clear();
}

void appendRows(Control& list, Bytes&& joined, std::vector<std::uint32_t>&& starts)
{
    listBox(list)->appendRows(std::move(joined), std::move(starts));
}

void clearRows(Control& list)
{
    if (auto* l = listOf(list)) {
        l->clearRows();
        return;
    }
    widgetAs<QComboBox>(list, "list")->clear();
    list.items.clear();
}

int currentRow(Control& list)
{
    if (auto* l = listOf(list)) return l->caret();
    return widgetAs<QComboBox>(list, "list")->currentIndex();
}

void setCurrentRow(Control& list, int row)
{
    if (auto* l = listOf(list)) {
        l->setCaret(row);
        return;
    }
    widgetAs<QComboBox>(list, "list")->setCurrentIndex(row);
}

std::string_view rowView(Control& list, int row)
{
    return listBox(list)->rowBytes(row);
}

RowsView rowsView(Control& list)
{
    return listBox(list)->rows();
}

bool rowSelected(Control& list, int row)
{
    return listBox(list)->isSelected(row);
}
void setRowSelected(Control& list, int row, bool selected)
{
    listBox(list)->setSelected(row, selected);
}
void selectRows(Control& list, const std::vector<int>& rows)
{
    ByteList* l = listBox(list);
    for (const int row : rows) l->setSelected(row, true);
}
void deselectAll(Control& list)
{
    listBox(list)->deselectAll();
}
int selectedCount(Control& list)
{
    return listBox(list)->selectedCount();
}
int nextSelectedRow(Control& list, int from)
{
    return listBox(list)->nextSelected(from);
}
int nextDifferentRow(Control& master, Control& other, int from)
{
    return listBox(master)->nextDifference(*listBox(other), from);
}
int topRow(Control& list)
{
    return listBox(list)->topRow();
}
void setTopRow(Control& list, int row)
{
    listBox(list)->setTopRow(row);
}

void setScrollRange(Control& bar, int minimum, int maximum)
{
    bar.settingScroll = true;
    widgetAs<QScrollBar>(bar, "scroll bar")->setRange(minimum, maximum);
    bar.settingScroll = false;
}

void setScrollSteps(Control& bar, int arrowStep, int pageStep)
{
    auto* b = widgetAs<QScrollBar>(bar, "scroll bar");
    b->setSingleStep(arrowStep);
    b->setPageStep(pageStep);
}

int scrollPosition(Control& bar)
{
    return widgetAs<QScrollBar>(bar, "scroll bar")->value();
}

void setScrollPosition(Control& bar, int position)
{
    bar.settingScroll = true;
    widgetAs<QScrollBar>(bar, "scroll bar")->setValue(position);
    bar.settingScroll = false;
}

// ---- menu --------------------------------------------------------------------------------------

bool menuChecked(Form& form, const std::string& item)
{
    if (!form.menuItems.contains(item)) fatal("no menu item " + item);
    return form.menuChecks[item];
}

void setMenuChecked(Form& form, const std::string& item, bool checked)
{
    const auto found = form.menuItems.find(item);
    if (found == form.menuItems.end()) fatal("no menu item " + item);
    form.menuChecks[item] = checked;
    found->second->setCheckable(true);
    found->second->setChecked(checked);
}

// ---- for tests ---------------------------------------------------------------------------------

QWidget* widgetOf(Form& form)
{
    return form.window;
}
QWidget* clientOf(Form& form)
{
    return form.client;
}
QWidget* widgetOf(Control& control)
{
    return control.widget;
}
QWidget* viewportOf(Control& list)
{
    return listBox(list)->viewport();
}
QRect rowRect(Control& list, int row)
{
    return listBox(list)->rowRect(row);
}

}  // namespace fr

// Building a form's window, controls and menu from its definition.
#include "formbuilder.h"

#include <QLabel>

#include "bytelist.h"
#include "contrast.h"
#include "drawing.h"
#include "dropdownlist.h"
#include "events.h"
#include "filedrops.h"
#include "fonts.h"
#include "formbutton.h"
#include "formwindow.h"
#include "keyboardfocus.h"
#include "menubar.h"
#include "settingbar.h"
#include "textfit.h"

namespace fr {

namespace {

QString fromUtf8(const char* text)
{
    return QString::fromUtf8(text);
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
            auto* button = new FormButton(fromUtf8(def.caption), parent);
            // Return presses the focused button, as Space does (the toolkit leaves Return to
            // dialogs' default buttons otherwise).
            button->setAutoDefault(true);
            watchAssistedKeys(button);
            QObject::connect(button, &QPushButton::clicked, button,
                             [&form, name] { queueEvent(form, procedureOf(name, "ON")); });
            control->widget = button;
            break;
        }
        case defs::Kind::List: {
            auto* list = new ByteList(parent);
            list->setTextColour(qtColour(def.textColour));
            list->setWholeRows(def.wholeRows);
            watchAssistedKeys(list);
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
            auto* bar = new SettingBar(parent);
            bar->setRange(def.rangeMin, def.rangeMax);
            bar->setSingleStep(def.arrowStep);
            bar->setPageStep(def.pageStep);
            const auto changed = [&form, name] { queueEvent(form, procedureOf(name, "CHANGE")); };
            QObject::connect(bar, &QScrollBar::valueChanged, bar, [bar, c, changed] {
                if (!c->settingScroll && !bar->isSliderDown()) changed();
            });
            QObject::connect(bar, &QScrollBar::sliderReleased, bar, changed);
            control->widget = bar;
            break;
        }
        case defs::Kind::Label: {
            auto* label = new WholeLabel(fromUtf8(def.caption), parent);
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
    if (*def.accessibleName != '\0') w->setAccessibleName(fromUtf8(def.accessibleName));
    w->show();
    form.controls[name] = std::move(control);
}

// A control a definition names by name (a label, a list, a place in the Tab order).
QWidget* namedWidget(const Form& form, const char* name)
{
    const auto found = form.controls.find(name);
    if (found == form.controls.end())
        fatal(std::string(form.def->name) + " has no control " + name);
    return found->second->widget;
}

// What one control's definition says of another: which label names it, which list describes its
// rows. Set once every control exists.
void linkControls(Form& form)
{
    for (auto& [name, control] : form.controls) {
        const defs::ControlDef& def = *control->def;
        if (def.labelledBy != nullptr) {
            auto* label = qobject_cast<QLabel*>(namedWidget(form, def.labelledBy));
            if (label == nullptr) fatal(name + " is labelled by no label");
            label->setBuddy(control->widget);
        }
        if (def.rowsDescribedBy != nullptr) {
            auto* list = qobject_cast<ByteList*>(control->widget);
            auto* from = qobject_cast<ByteList*>(namedWidget(form, def.rowsDescribedBy));
            if (list == nullptr || from == nullptr) fatal(name + ": rows described by no list");
            list->setRowDescriptions(from);
        }
    }
}

}  // namespace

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
    linkControls(*form);
    for (std::size_t i = 1; i < def.tabOrder.size(); ++i)
        QWidget::setTabOrder(namedWidget(*form, def.tabOrder[i - 1]),
                             namedWidget(*form, def.tabOrder[i]));
    form->window->move(def.left, def.top);
    applyOuterSize(*form, {def.width, def.height});
    return form;
}

}  // namespace fr

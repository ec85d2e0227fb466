// Operations on controls: text, place and size, scroll bars.
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

#include "controlcast.h"
#include "sjis.h"

namespace fr {

// A name the form lacks is fatal, reported at the caller's place. The form owns the control, so
// the reference lasts only as long as the form keeps it.
Control& control(Form& form, const std::string& name, CallSite where)
{
    const auto found = form.controls.find(name);
    if (found == form.controls.end())
        fatal("form " + std::string(form.def->name) + " has no control " + name, where);
    return *found->second;
}

// Labels and push buttons, derived kinds included, take text; any other widget is fatal.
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

// Places are relative to the form's client area, the widget's parent, not to the screen.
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
    // A negative size counts as zero: -5 by 20 becomes 0 by 20.
    control.widget->resize(std::max(0, width), std::max(0, height));
}

// The handle is the widget's own address, so it means nothing once the widget is gone.
WindowHandle handleOf(Control& control)
{
    return reinterpret_cast<WindowHandle>(control.widget);
}

void setScrollRange(Control& bar, int minimum, int maximum)
{
    // A narrower range can move the value (80 becomes 50 in 0 to 50), and the bar signals that at
    // once. The flag keeps buildControl's handler from queueing a CHANGE event as if the user had
    // scrolled.
    bar.settingScroll = true;
    widgetAs<QScrollBar>(bar, "scroll bar")->setRange(minimum, maximum);
    bar.settingScroll = false;
}

// Steps leave the value alone, so no flag is needed.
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

// The position is clamped to the present range, so set the range first.
void setScrollPosition(Control& bar, int position)
{
    bar.settingScroll = true;
    widgetAs<QScrollBar>(bar, "scroll bar")->setValue(position);
    bar.settingScroll = false;
}

}  // namespace fr

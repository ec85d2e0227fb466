// The form window and its client area: closing, frame and size, accelerators, wheel, drops, paint.
#include "formwindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <string_view>

#include "application.h"
#include "drawing.h"
#include "events.h"
#include "filedrops.h"

namespace fr {

namespace {

constexpr int frameSettles = 150;  // milliseconds after a change of the window's state

}  // namespace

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
    const auto mainForm = [this] { return std::string_view(form_.def->name) == "MAINFORM"; };
    switch (event->type()) {
        case QEvent::WindowStateChange:
            // The window manager may tell the frame of the new state (a maximised window has none
            // at its sides) only after the window has its new size, with nothing to follow that
            // says so: the size rule runs once more when the frame has settled.
            if (mainForm())
                QTimer::singleShot(frameSettles, this, [this] {
                    queueEvent(form_, procedureOf(form_.def->name, "RESIZE"));
                });
            break;
        case QEvent::Resize:
            if (mainForm()) queueEvent(form_, procedureOf(form_.def->name, "RESIZE"));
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

// The form shows nothing of its own for the focus, which comes back to it after every click into a
// control. Left to the toolkit, each focus change would repaint the whole form and every control
// on it, and the style fills the lists' scroll bars with a gradient that the toolkit paints in a
// dozen threads: all of them woken twice at every click.
void FormClient::focusInEvent(QFocusEvent*) {}

void FormClient::focusOutEvent(QFocusEvent*) {}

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

}  // namespace fr

// What assistive technology sees of the runtime's own widgets, beyond what the toolkit shows of
// its own: the lists (bytelistaccessible), a picker named by what it picks, the modal forms as
// dialogs, and what the program painted on a form (the colon between the pickers, the About lines
// and picture) as labels and a picture in the form, a message box's picture by the kind of message.
#include "accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>

#include "bytelist.h"
#include "bytelistaccessible.h"
#include "dropdownlist.h"
#include "formwindow.h"
#include "leafaccessible.h"

namespace fr {

namespace {

// A drop-down list. The toolkit's own names a picker on Linux by its current value and leaves its
// name to a label beside it; the pickers have none, so the name is the control's own (分, 秒) and
// the value is the value.
class PickerAccessible : public QAccessibleWidget {
public:
    explicit PickerAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) return box()->currentText();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child != nullptr && child->object() == box()->view() ? 0 : -1;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.hasPopup = true;
        s.expanded = box()->view()->isVisible();
        s.collapsed = !s.expanded;
        return s;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == showMenuAction() || name == pressAction()) box()->showPopup();
    }
};

// A text or picture the program drew on a form, by its place in the form's list of them.
class PaintedAccessible : public LeafAccessible<FormClient> {
public:
    PaintedAccessible(FormClient* client, int index) : LeafAccessible(client), index_(index) {}

    bool isValid() const override
    {
        return owner_ != nullptr && index_ < static_cast<int>(owner_->ownForm().painted.size());
    }
    QAccessible::Role role() const override
    {
        return isValid() && painted().picture ? QAccessible::Graphic : QAccessible::StaticText;
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? painted().text : QString();
    }
    QRect rect() const override
    {
        if (!isValid()) return {};
        const QRect area = painted().area;
        return QRect(owner_->mapToGlobal(area.topLeft()), area.size());
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invalid = !isValid();
        s.readOnly = true;
        return s;
    }

private:
    const Form::Painted& painted() const
    {
        return owner_->ownForm().painted[static_cast<std::size_t>(index_)];
    }

    int index_;
};

// A form's client area: its controls, then what the program painted on it.
class ClientAccessible : public QAccessibleWidget {
public:
    explicit ClientAccessible(FormClient* client) : QAccessibleWidget(client, QAccessible::Client)
    {
    }
    ~ClientAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(painted_))
            QAccessible::deleteAccessibleInterface(id);
    }

    FormClient* client() const { return static_cast<FormClient*>(widget()); }
    int paintedCount() const { return static_cast<int>(client()->ownForm().painted.size()); }

    int childCount() const override { return QAccessibleWidget::childCount() + paintedCount(); }
    QAccessibleInterface* child(int index) const override
    {
        const int controls = QAccessibleWidget::childCount();
        if (index < controls) return QAccessibleWidget::child(index);
        const int i = index - controls;
        if (i >= paintedCount()) return nullptr;
        if (const auto known = painted_.constFind(i); known != painted_.constEnd())
            return QAccessible::accessibleInterface(*known);
        auto* item = new PaintedAccessible(client(), i);
        painted_.insert(i, QAccessible::registerAccessibleInterface(item));
        return item;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (auto i = painted_.constBegin(); i != painted_.constEnd(); ++i)
            if (QAccessible::accessibleInterface(i.value()) == child)
                return QAccessibleWidget::childCount() + i.key();
        return QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (QAccessibleInterface* control = QAccessibleWidget::childAt(x, y)) return control;
        const QPoint inClient = client()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < paintedCount(); ++i)
            if (client()->ownForm().painted[static_cast<std::size_t>(i)].area.contains(inClient))
                return child(QAccessibleWidget::childCount() + i);
        return nullptr;
    }

private:
    mutable QHash<int, QAccessible::Id> painted_;
};

// A message box's picture, named by the kind of message it marks, as a sighted user reads it: the
// toolkit leaves it an unnamed image.
class MessageIconAccessible : public QAccessibleWidget {
public:
    MessageIconAccessible(QLabel* label, const QMessageBox* box)
        : QAccessibleWidget(label, QAccessible::Graphic), box_(box)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || box_ == nullptr) return QAccessibleWidget::text(t);
        switch (box_->icon()) {
            case QMessageBox::Information:
                return QStringLiteral("情報");
            case QMessageBox::Warning:
                return QStringLiteral("警告");
            case QMessageBox::Critical:
                return QStringLiteral("エラー");
            case QMessageBox::Question:
                return QStringLiteral("質問");
            case QMessageBox::NoIcon:
                break;
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }

private:
    QPointer<const QMessageBox> box_;
};

QAccessibleInterface* ownInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("fr::ByteList"))
        return new ByteListAccessible(static_cast<ByteList*>(object));
    if (className == QLatin1String("fr::FormClient"))
        return new ClientAccessible(static_cast<FormClient*>(object));
    // The modal forms are dialogs (the main window is the toolkit's own main window).
    if (className == QLatin1String("fr::FormWindow")) {
        auto* window = static_cast<FormWindow*>(object);
        if (window->ownForm().def->frame != defs::Frame::Sizable)
            return new QAccessibleWidget(window, QAccessible::Dialog);
    }
    if (className == QLatin1String("QComboBox"))
        if (auto* picker = dynamic_cast<DropDownList*>(object)) return new PickerAccessible(picker);
    // Every message box, the file dialog's own questions among them.
    if (className == QLatin1String("QLabel") &&
        object->objectName() == QLatin1String("qt_msgboxex_icon_label"))
        if (const auto* box = qobject_cast<const QMessageBox*>(object->parent()))
            return new MessageIconAccessible(static_cast<QLabel*>(object), box);
    return nullptr;
}

}  // namespace

void installAccessibleInterfaces()
{
    QAccessible::installFactory(ownInterface);
}

}  // namespace fr

// Inside the form runtime: an accessible object without children that stands for a part of a
// widget the toolkit knows nothing of (a row of a list, a text drawn on a form), read from the
// widget each time it is asked.
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace fr {

template <class Widget>
class LeafAccessible : public QAccessibleInterface {
public:
    explicit LeafAccessible(Widget* owner) : owner_(owner) {}

    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        return owner_ == nullptr ? nullptr : owner_->window()->windowHandle();
    }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(owner_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    QPointer<Widget> owner_;  // null once the widget is gone
};

}  // namespace fr

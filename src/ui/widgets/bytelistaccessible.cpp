/*
 * Presents a list's rows to accessibility clients twice over: as child list items and as the cells
 * of a one-column table. Both routes end in child(), which makes a row's object on first request,
 * registers it with Qt and remembers its id under the row number. The row objects keep only their
 * number and read the list afresh on each call, so selection, caret and text have one source, the
 * list itself. Changes asked for by a client go back through the list's toggle(). The remembered
 * ids must be dropped when the model is reset and when the list's own interface goes.
 */
#include "bytelistaccessible.h"

#include <QAccessibleActionInterface>

#include "bytelist.h"
#include "leafaccessible.h"

namespace fr {

namespace {

// One row of the list, named by its row number. It holds no text of its own: it reads the row each
// time it is asked, so it is never out of date and costs nothing until then.
class RowAccessible : public LeafAccessible<ByteList>,
                      public QAccessibleTableCellInterface,
                      public QAccessibleActionInterface {
public:
    RowAccessible(ByteList* list, int row) : LeafAccessible(list), row_(row) {}

    // A client can keep a row after the list has shrunk, so the methods that read or toggle the
    // list test this first. The null test must come before the row count, which goes through the
    // pointer.
    bool isValid() const override { return owner_ != nullptr && row_ < owner_->rowCount(); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid()) return {};
        if (t == QAccessible::Name) return owner_->accessibleRowText(row_);
        if (t == QAccessible::Description) return owner_->accessibleRowDescription(row_);
        return {};
    }

    QRect rect() const override
    {
        if (!isValid()) return {};
        const QRect inView = owner_->rowRect(row_);
        if (inView.isEmpty()) return {};
        // The row's rectangle is in viewport coordinates, while accessibility clients expect
        // screen coordinates; only the corner needs mapping, as the size stays the same.
        return QRect(owner_->viewport()->mapToGlobal(inView.topLeft()), inView.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        s.selected = owner_->isSelected(row_);
        // Keyboard focus belongs to the whole list, so a row counts as focused only while the list
        // has it and the caret is on that row.
        s.focused = owner_->hasFocus() && owner_->caret() == row_;
        s.active = s.focused;
        if (owner_->rowRect(row_).isEmpty()) s.offscreen = true;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The result is a void pointer, so each branch must first cast to the exact base asked
        // for; with several bases their addresses differ within the object.
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // QAccessibleTableCellInterface
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return 0; }
    int rowIndex() const override { return row_; }
    bool isSelected() const override { return isValid() && owner_->isSelected(row_); }
    QAccessibleInterface* table() const override { return parent(); }

    // QAccessibleActionInterface: toggling the row, as a click or Space does.
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& name) override
    {
        if (name == toggleAction() && isValid()) owner_->toggle(row_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    int row_;
};

}  // namespace

ByteListAccessible::ByteListAccessible(ByteList* list) : QAccessibleWidget(list, QAccessible::List)
{
}

ByteListAccessible::~ByteListAccessible()
{
    // The row objects are held by Qt's registry, not by the hash, so destroying the hash alone
    // would leave them registered.
    forgetRows();
}

ByteList* ByteListAccessible::list() const
{
    return static_cast<ByteList*>(widget());
}

QAccessible::Role ByteListAccessible::role() const
{
    return QAccessible::List;
}

QAccessible::State ByteListAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.multiSelectable = true;
    // A click toggles one row and leaves the others, so clients are told of multiple selection but
    // not of extended selection.
    s.extSelectable = false;
    return s;
}

int ByteListAccessible::childCount() const
{
    return list()->rowCount();
}

QAccessibleInterface* ByteListAccessible::child(int index) const
{
    if (index < 0 || index >= list()->rowCount()) return nullptr;
    if (const auto known = rows_.constFind(index); known != rows_.constEnd())
        return QAccessible::accessibleInterface(*known);
    auto* row = new RowAccessible(list(), index);
    // Registering hands the object to Qt, which owns it from then on; keeping the id rather than
    // the pointer lets the next request for this row look up the same object.
    rows_.insert(index, QAccessible::registerAccessibleInterface(row));
    return row;
}

int ByteListAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // The role is checked first, then that the cell's table is this very list, so a list item of
    // another list gives -1 rather than a misleading number.
    if (child == nullptr || child->role() != QAccessible::ListItem) return -1;
    const auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
    if (cell == nullptr || cell->table() != this) return -1;
    return cell->rowIndex();
}

QAccessibleInterface* ByteListAccessible::childAt(int x, int y) const
{
    const QPoint inView = list()->viewport()->mapFromGlobal(QPoint(x, y));
    if (!list()->viewport()->rect().contains(inView)) return nullptr;
    // With top row 10, rows 16 pixels high and a point 40 pixels down, this gives 10 + 2 = 12. A
    // point below the last row gives a number child() turns into null.
    const int row = list()->topRow() + inView.y() / list()->rowHeight();
    return child(row);
}

QAccessibleInterface* ByteListAccessible::focusChild() const
{
    if (!list()->hasFocus()) return nullptr;
    // A caret of -1, meaning no row, comes back from child() as null.
    return child(list()->caret());
}

void* ByteListAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* ByteListAccessible::caption() const
{
    return nullptr;
}

QAccessibleInterface* ByteListAccessible::summary() const
{
    return nullptr;
}

QAccessibleInterface* ByteListAccessible::cellAt(int row, int column) const
{
    return column == 0 ? child(row) : nullptr;
}

int ByteListAccessible::selectedCellCount() const
{
    return list()->selectedCount();
}

QList<QAccessibleInterface*> ByteListAccessible::selectedCells() const
{
    QList<QAccessibleInterface*> cells;
    // Each search starts one past the last hit: with rows 2 and 5 selected it finds 2, then 5 from
    // 3 on, then -1 from 6 on, which ends the loop.
    for (int row = list()->nextSelected(0); row >= 0; row = list()->nextSelected(row + 1))
        cells.append(child(row));
    return cells;
}

QString ByteListAccessible::columnDescription(int) const
{
    return {};
}

QString ByteListAccessible::rowDescription(int) const
{
    return {};
}

int ByteListAccessible::columnCount() const
{
    return 1;
}

int ByteListAccessible::rowCount() const
{
    return list()->rowCount();
}

int ByteListAccessible::selectedColumnCount() const
{
    return 0;
}

int ByteListAccessible::selectedRowCount() const
{
    return list()->selectedCount();
}

QList<int> ByteListAccessible::selectedColumns() const
{
    return {};
}

QList<int> ByteListAccessible::selectedRows() const
{
    QList<int> rows;
    for (int row = list()->nextSelected(0); row >= 0; row = list()->nextSelected(row + 1))
        rows.append(row);
    return rows;
}

bool ByteListAccessible::isColumnSelected(int) const
{
    return false;
}

bool ByteListAccessible::isRowSelected(int row) const
{
    return list()->isSelected(row);
}

// Selecting through the assistant is the user's own act, as a click is: it raises CHANGE, so the
// other list follows.
bool ByteListAccessible::selectRow(int row)
{
    if (row < 0 || row >= list()->rowCount()) return false;
    // toggle() flips the row, so calling it on a selected row would deselect it; a row already
    // selected still counts as success.
    if (!list()->isSelected(row)) list()->toggle(row);
    return true;
}

bool ByteListAccessible::selectColumn(int)
{
    return false;
}

bool ByteListAccessible::unselectRow(int row)
{
    if (row < 0 || row >= list()->rowCount()) return false;
    if (list()->isSelected(row)) list()->toggle(row);
    return true;
}

bool ByteListAccessible::unselectColumn(int)
{
    return false;
}

void ByteListAccessible::modelChange(QAccessibleTableModelChangeEvent* event)
{
    // Rows are named by their number; after new rows a number may name another row.
    if (event->modelChangeType() == QAccessibleTableModelChangeEvent::ModelReset) forgetRows();
}

void ByteListAccessible::forgetRows()
{
    // Deleting through the id frees the object and its registration together; the hash is emptied
    // afterwards so that child() cannot look up a dead id.
    for (const QAccessible::Id id : std::as_const(rows_))
        QAccessible::deleteAccessibleInterface(id);
    rows_.clear();
}

}  // namespace fr

// What assistive technology (a screen reader over the desktop's accessibility bus) sees of a
// ByteList: a list with the list's name, its rows as list items named with their decoded text,
// selectable, selected and focused as on screen, and a table of one column through which the rows
// are counted, read and selected, as Qt's own item views show themselves. A row's interface is made
// only when a client asks for that row, and only its own text is decoded then.
#pragma once

#include <QAccessibleWidget>
#include <QHash>

namespace fr {

class ByteList;

class ByteListAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ByteListAccessible(ByteList* list);
    ~ByteListAccessible() override;

    ByteList* list() const;

    // QAccessibleInterface
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableInterface: one column, a row per list row.
    QAccessibleInterface* caption() const override;
    QAccessibleInterface* summary() const override;
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int columnCount() const override;
    int rowCount() const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

private:
    void forgetRows();

    mutable QHash<int, QAccessible::Id> rows_;  // the row interfaces clients have asked for
};

}  // namespace fr

// Operations on list boxes and drop-down lists: rows, the current row, selection, scrolling.
#include <QComboBox>

#include "controlcast.h"
#include "sjis.h"

namespace fr {

// Two kinds of control sit behind these calls. Where listOf yields a list box, the work goes to
// it; otherwise the control is taken as a QComboBox, whose rows are kept twice: decoded in the
// widget for display, and as the original bytes in list.items. Both must change together so that
// one index means the same row in each. The calls from rowView on, and the RowBlock overload of
// appendRows, take list boxes only.
void notAListBox(const Control& control)
{
    fatal(std::string(control.def->name) + " is not a list box");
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
    // Row -1, which currentRow gives for a drop-down with nothing chosen, yields empty bytes here.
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
    // Bytes go in first: adding to an empty drop-down can make row 0 current and signal it, and
    // rowText(0) must already answer.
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
    // The list is emptied here too, since appendRow only copied from it.
    rows.clear();
}

void appendRows(Control& list, RowBlock&& rows)
{
    listBox(list)->appendRows(std::move(rows));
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

// The view owns no bytes, so don't keep it across changes to the rows.
std::string_view rowView(Control& list, int row)
{
    return listBox(list)->rowBytes(row);
}

const RowBlock& rowsView(Control& list)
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
    // Rows not named keep their state; call deselectAll first to select exactly these.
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

}  // namespace fr

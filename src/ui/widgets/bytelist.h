// A list box whose rows are Shift-JIS bytes, kept exactly as appended and decoded only to be
// painted. Every click (or Space on the caret row) toggles that one row's selection, as a
// multiple-selection list box does. Selection lives in a byte per row, so asking whether a row is
// selected and changing many rows cost next to nothing; a change asks for a repaint only of the
// rows it changed that are on screen, and Qt paints them together.
//
// While an assistive technology listens, the list tells it what changed (rows, selection, caret)
// once Qt runs again, so a search or a load that changes thousands of rows tells it once; while
// none listens, a change costs a test of one flag.
#pragma once

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QPointer>
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rowblock.h"

namespace fr {

class ByteList : public QAbstractScrollArea, private QAccessible::ActivationObserver {
    Q_OBJECT
public:
    explicit ByteList(QWidget* parent);
    ~ByteList() override;

    int rowCount() const { return static_cast<int>(rows_.count()); }
    std::string rowText(int row) const;
    const RowBlock& rows() const { return rows_; }
    std::string_view rowBytes(int row) const  // valid until the rows change
    {
        if (row < 0 || row >= rowCount()) return {};
        return rows_[static_cast<std::size_t>(row)];
    }
    void appendRow(const std::string& row);
    void appendRows(std::vector<std::string>&& rows);
    void appendRows(RowBlock&& block);
    void clearRows();

    // Inline: a search or a mirror asks for and changes thousands of rows.
    bool isSelected(int row) const
    {
        return row >= 0 && row < rowCount() && selected_[static_cast<std::size_t>(row)] != 0;
    }
    void setSelected(int row, bool selected)
    {
        if (row < 0 || row >= rowCount()) return;
        auto& flag = selected_[static_cast<std::size_t>(row)];
        if ((flag != 0) == selected) return;
        flag = selected ? 1 : 0;
        selectedCount_ += selected ? 1 : -1;
        if (onScreen(row)) repaintRow(row);
        if (reporting_) reportSelection(row);
    }
    void deselectAll();
    int selectedCount() const { return selectedCount_; }
    // The first row from `from` on that is selected, or -1.
    int nextSelected(int from) const;
    // The first row from `from` on whose selection differs from the same row of other (a row
    // other does not have counts as not selected there), or -1.
    int nextDifference(const ByteList& other, int from) const;
    int caret() const { return caret_; }
    void setCaret(int row);

    int topRow() const;
    void setTopRow(int row);
    int rowHeight() const;
    QRect rowRect(int row) const;  // viewport coordinates

    void setTextColour(const QColor& colour);
    // Rows wider than the list drawn narrower (condensed, then smaller too) instead of cut.
    void setWholeRows(bool whole);

    // What assistive technology reads of a row: its text as shown, and what the same row of the
    // list set with setRowDescriptions shows (the playing time beside a title), under that list's
    // name.
    QString accessibleRowText(int row) const;
    QString accessibleRowDescription(int row) const;
    void setRowDescriptions(ByteList* from);
    // The user's own toggle of a row, as a click makes it: the selection changes and CHANGE
    // follows.
    void toggle(int row);

signals:
    void userChangedSelection();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // A press that follows the last one quickly arrives as a double-click; it toggles its row too.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The wheel scrolls the list only while it has the keyboard focus, over its rows and over its
    // scroll bar alike; otherwise the event goes on to the form.
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int fullyVisibleRows() const;
    bool onScreen(int row) const  // wholly or partly in view; one more than the wholly visible rows
    {
        return row >= shownTop_ && row <= shownTop_ + shownRows_;
    }
    void repaintRow(int row);  // asks Qt to repaint the row
    void showFocusChange();    // repaints what shows whether the list has the focus
    void updateRow(int row);   // repaints the row if it is on screen
    void updateScrollRange();
    // Rows that are cleared and appended again in one go (a new load, a new display) would set the
    // scroll bar's range twice, and it would repaint even where it ends as it was: a row change
    // sets the range once Qt runs again, before it paints, or at once when the top row is set.
    void scheduleScrollRange();
    void applyScrollRange();
    void scrollCaretIntoView();

    void accessibilityActiveChanged(bool active) override;
    void reportSelection(int row);  // remembers the row for the next report
    void reportRowsChanged();
    void reportCaret();
    void sendReports();  // once Qt runs again after a change
    void scheduleReports();

    RowBlock rows_;
    std::vector<std::uint8_t> selected_;
    int selectedCount_ = 0;
    int caret_ = -1;
    bool rangePending_ = false;
    // The top row and the number of wholly visible rows, kept as the scroll bar changes: asking
    // it costs more than a selection change of a row off screen.
    int shownTop_ = 0;
    int shownRows_ = 1;
    QColor textColour_;
    bool wholeRows_ = false;

    QPointer<ByteList> describedBy_;
    bool reporting_ = false;  // an assistive technology listens
    bool reportsPending_ = false;
    bool rowsChanged_ = false;
    bool caretMoved_ = false;
    std::vector<int> selectionChanged_;  // rows whose selection changed since the last report
};

}  // namespace fr

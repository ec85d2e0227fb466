// A list box whose rows are Shift-JIS bytes, kept exactly as appended and decoded only to be
// painted. Every click (or Space on the caret row) toggles that one row's selection, as a
// multiple-selection list box does. Selection lives in a byte per row, so asking whether a row is
// selected and changing many rows cost next to nothing; the view repaints once for a batch.
#pragma once

#include <QAbstractScrollArea>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fr {

class ByteList : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ByteList(QWidget* parent);

    int rowCount() const { return static_cast<int>(offsets_.size()); }
    std::string rowText(int row) const;
    std::string_view rowBytes(int row) const;  // valid until the rows change
    void appendRow(const std::string& row);
    void appendRows(std::vector<std::string>&& rows);
    void appendRows(std::string&& joined, std::vector<std::uint32_t>&& starts);
    void clearRows();

    bool isSelected(int row) const;
    void setSelected(int row, bool selected);
    int selectedCount() const { return selectedCount_; }
    int caret() const { return caret_; }
    void setCaret(int row);

    int topRow() const;
    void setTopRow(int row);
    int rowHeight() const;
    QRect rowRect(int row) const;  // viewport coordinates

    void setTextColour(const QColor& colour);
    // Rows wider than the list drawn narrower (condensed, then smaller too) instead of cut.
    void setWholeRows(bool whole);

signals:
    void userChangedSelection();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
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
    void updateScrollRange();
    void scrollCaretIntoView();
    void toggle(int row);

    std::string bytes_;                   // all rows, back to back
    std::vector<std::uint32_t> offsets_;  // start of each row in bytes_
    std::vector<std::uint8_t> selected_;
    int selectedCount_ = 0;
    int caret_ = -1;
    QColor textColour_;
    bool wholeRows_ = false;
};

}  // namespace fr

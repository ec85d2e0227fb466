// The floors' lists: where the program has LIST1 and LIST2, plain scroll areas of the same place,
// size, frame, font, colours and row height, in a window of their own. Each keeps its rows'
// Shift-JIS bytes where they lie (in the file as read), a flag per row for the highlight, and
// paints the rows in view with QPainter, decoding only those. That is the least a Qt program can
// do to show such a list. A QListView is no floor: it lays out every row again whenever its model
// resets or a row's data changes (1.4 ms for 32,767 rows here), and its selection model keeps a
// range per selected row.
#pragma once

#include <QAbstractScrollArea>
#include <QByteArray>
#include <QStringDecoder>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

class FloorList : public QAbstractScrollArea {
public:
    explicit FloorList(QWidget* parent);

    int rowCount() const { return static_cast<int>(starts_.size()); }
    qsizetype bytesHeld() const { return bytes_.size(); }
    QByteArrayView row(int i) const
    {
        const auto at = static_cast<std::size_t>(i);
        return {bytes_.constData() + starts_[at], ends_[at] - starts_[at]};
    }
    // New rows: row i is bytes[starts[i], ends[i]).
    void setRows(QByteArray bytes, std::vector<std::uint32_t> starts,
                 std::vector<std::uint32_t> ends);
    void markOnly(const std::vector<int>& rows);  // exactly these rows, ascending
    void toggle(int row);
    bool marked(int row) const { return marked_[static_cast<std::size_t>(row)] != 0; }
    int markedCount() const;
    void setTopRow(int row);
    QRect rowRect(int row) const;  // in the viewport

    int rowHeight = 1;
    std::function<void(int)> pressed;  // a row was pressed

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateRange();

    QByteArray bytes_;
    std::vector<std::uint32_t> starts_;
    std::vector<std::uint32_t> ends_;
    std::vector<std::uint8_t> marked_;
    QStringDecoder decoder_{"windows-31j"};
};

// The rows of a time-list file read whole, split at CR and CR LF, a final byte 26 left out.
void loadRows(FloorList& list, const QString& path);

class FloorWindow : public QWidget {
public:
    FloorWindow();
    FloorList* list[2];  // where the program has LIST1 and LIST2
    QWidget* viewport(int i) const { return list[i]->viewport(); }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

// Made once, after the program's lists hold rows (their row height is copied), and kept.
FloorWindow& floorWindow();

/*
 * Paints rows of text straight from a file's bytes and lets a press highlight them. loadRows finds
 * where the rows lie and passes the bytes and two offset arrays to setRows; a row stays a pair of
 * offsets until paintEvent decodes it. The vertical scroll bar's value is the number of the top
 * row, and painting, rowRect and hit testing all count from it. Presses leave a list through its
 * callback, which FloorWindow uses to toggle the row in both lists. A dropped file replaces the
 * rows of the second list.
 */
#include "floorviews.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QUrl>
#include <algorithm>
#include <cstring>

#include "benchprogram.h"
#include "testaccess.h"

FloorList::FloorList(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(1);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(),
            [this] { viewport()->update(); });
}

// The two arrays must have the same length and hold offsets within bytes, since painting reads
// through them unchecked.
void FloorList::setRows(QByteArray bytes, std::vector<std::uint32_t> starts,
                        std::vector<std::uint32_t> ends)
{
    bytes_ = std::move(bytes);
    starts_ = std::move(starts);
    ends_ = std::move(ends);
    // One flag per row, all cleared. markOnly and toggle index this array without a check, so its
    // size must follow the row count.
    marked_.assign(starts_.size(), 0);
    updateRange();
    viewport()->update();
}

// Row numbers must lie in 0 to rowCount() - 1. An empty vector clears all marks.
void FloorList::markOnly(const std::vector<int>& rows)
{
    std::memset(marked_.data(), 0, marked_.size());
    for (const int row : rows) marked_[static_cast<std::size_t>(row)] = 1;
    viewport()->update();
}

void FloorList::toggle(int row)
{
    auto& flag = marked_[static_cast<std::size_t>(row)];
    // The flag stays 0 or 1, because markedCount adds the flags up.
    flag = flag != 0 ? 0 : 1;
    // A row scrolled out of view gives a rectangle outside the viewport, so nothing is repainted
    // for it.
    viewport()->update(rowRect(row));
}

int FloorList::markedCount() const
{
    int count = 0;
    for (const std::uint8_t flag : marked_) count += flag;
    return count;
}

void FloorList::setTopRow(int row)
{
    // The scroll bar clamps the value to the range from updateRange: with 100 rows and 15 visible,
    // asking for row 99 gives 85.
    verticalScrollBar()->setValue(row);
}

QRect FloorList::rowRect(int row) const
{
    return {0, (row - verticalScrollBar()->value()) * rowHeight, viewport()->width(), rowHeight};
}

void FloorList::updateRange()
{
    // Counts whole rows: a height of 240 with rows of 17 gives 14, so 200 rows scroll from 0 to
    // 186. The minimum of 1 covers a viewport lower than one row.
    const int visible = std::max(1, viewport()->height() / rowHeight);
    verticalScrollBar()->setRange(0, std::max(0, rowCount() - visible));
    verticalScrollBar()->setPageStep(visible);
}

void FloorList::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QPalette& pal = palette();
    const int top = verticalScrollBar()->value();
    const int first = top + event->rect().top() / rowHeight;
    // bottom() is the last pixel inside the rectangle, hence the + 1 on the row. With top row 10,
    // row height 16 and a rectangle from y 20 to 50, first is 11 and last 14, so rows 11 to 13 are
    // drawn.
    const int last = std::min(rowCount(), top + event->rect().bottom() / rowHeight + 1);
    for (int row = first; row < last; ++row) {
        const QRect rect = rowRect(row);
        const bool on = marked(row);
        if (on) painter.fillRect(rect, pal.color(QPalette::Highlight));
        painter.setPen(pal.color(on ? QPalette::HighlightedText : QPalette::Text));
        const auto i = static_cast<std::size_t>(row);
        // A row that ends in half a double-byte character would otherwise leave that byte pending
        // in the decoder and spoil the next row.
        decoder_.resetState();
        painter.drawText(rect.adjusted(2, 0, -2, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         decoder_.decode(QByteArrayView(bytes_.constData() + starts_[i],
                                                        ends_[i] - starts_[i])));
    }
}

void FloorList::mousePressEvent(QMouseEvent* event)
{
    const int row =
        verticalScrollBar()->value() + static_cast<int>(event->position().y()) / rowHeight;
    // A press below the last row gives a number past the end and is ignored. An unset callback
    // must not be called, as an empty std::function throws.
    if (row < rowCount() && pressed) pressed(row);
}

void FloorList::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateRange();
}

void loadRows(FloorList& list, const QString& path)
{
    QFile file(path);
    // A file that cannot be opened leaves the list as it was, while an empty file clears it.
    if (!file.open(QIODevice::ReadOnly)) return;
    QByteArray bytes = file.readAll();
    qsizetype size = bytes.size();
    if (size > 0 && bytes[size - 1] == '\x1a') --size;
    std::vector<std::uint32_t> starts;
    std::vector<std::uint32_t> ends;
    const char* data = bytes.constData();
    // For "AB", CR LF, "C", CR the rows are [0, 2) and [4, 5); start then equals size, so a final
    // CR opens no empty row. Searching bytes is enough because CR is never the second byte of a
    // Shift-JIS character. An LF without a CR before it stays in its row.
    for (qsizetype start = 0; start < size;) {
        const void* cr = std::memchr(data + start, '\r', static_cast<std::size_t>(size - start));
        const qsizetype end = cr == nullptr ? size : static_cast<const char*>(cr) - data;
        starts.push_back(static_cast<std::uint32_t>(start));
        ends.push_back(static_cast<std::uint32_t>(end));
        start = end + 1;
        if (start < size && data[start] == '\n') ++start;
    }
    // The rows are offsets, not pointers, so they stay valid when the bytes move.
    list.setRows(std::move(bytes), std::move(starts), std::move(ends));
}

FloorWindow::FloorWindow()
{
    setWindowTitle(QStringLiteral("korvane-bench-floor"));
    setAcceptDrops(true);
    const char* names[2] = {"LIST1", "LIST2"};
    QRect frame;
    for (int i = 0; i < 2; ++i) {
        fr::Control& shown = mainControl(names[i]);
        QWidget* widget = fr::widgetOf(shown);
        list[i] = new FloorList(this);
        list[i]->setFont(widget->font());
        list[i]->setPalette(widget->palette());
        list[i]->setGeometry(widget->geometry());
        list[i]->rowHeight = rowHeight(shown);
        frame |= widget->geometry();
    }
    // frame now encloses both lists at the places copied from the program; the 16 leaves a margin
    // to the right and below.
    resize(frame.right() + 16, frame.bottom() + 16);
    // A click flags the row in both lists, as the program mirrors it.
    for (FloorList* l : list)
        l->pressed = [this](int row) {
            list[0]->toggle(row);
            list[1]->toggle(row);
        };
}

void FloorWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void FloorWindow::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // The number of files and whether they are local is checked here, on the drop; dragEnterEvent
    // accepts whatever carries URLs.
    if (urls.size() != 1 || !urls.front().isLocalFile()) return;
    event->acceptProposedAction();
    loadRows(*list[1], urls.front().toLocalFile());
}

FloorWindow& floorWindow()
{
    // The static holds a pointer, so no destructor runs at exit, when the application object a
    // widget needs may already be gone.
    static auto* window = [] {
        auto* w = new FloorWindow;
        w->show();
        return w;
    }();
    return *window;
}

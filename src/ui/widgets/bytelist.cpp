#include "bytelist.h"

#include <QAccessibleEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cstring>
#include <utility>

#include "sjis.h"
#include "textfit.h"

namespace fr {

ByteList::ByteList(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(1);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), [this](int top) {
        shownTop_ = top;
        viewport()->update();
    });
    verticalScrollBar()->installEventFilter(this);
    reporting_ = QAccessible::isActive();
    QAccessible::installActivationObserver(this);
}

ByteList::~ByteList()
{
    QAccessible::removeActivationObserver(this);
}

bool ByteList::eventFilter(QObject* watched, QEvent* event)
{
    // The wheel over the list's own scroll bar obeys the same rule as over its rows: it goes on
    // to the form unless the list has the focus.
    if (watched == verticalScrollBar() && event->type() == QEvent::Wheel && !hasFocus()) {
        event->ignore();
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

std::string ByteList::rowText(int row) const
{
    return std::string(rowBytes(row));
}

void ByteList::appendRow(const std::string& row)
{
    rows_.starts.push_back(static_cast<std::uint32_t>(rows_.bytes.size()));
    rows_.bytes += row;
    selected_.push_back(0);
    scheduleScrollRange();
    updateRow(rowCount() - 1);
    if (reporting_) reportRowsChanged();
}

void ByteList::appendRows(std::vector<std::string>&& rows)
{
    std::size_t total = rows_.bytes.size();
    for (const auto& r : rows) total += r.size();
    rows_.bytes.reserve(total);
    rows_.starts.reserve(rows_.starts.size() + rows.size());
    const int first = rowCount();
    for (const auto& r : rows) {
        rows_.starts.push_back(static_cast<std::uint32_t>(rows_.bytes.size()));
        rows_.bytes += r;
    }
    selected_.resize(rows_.starts.size(), 0);
    rows.clear();
    scheduleScrollRange();
    if (first < rowCount() && onScreen(first)) viewport()->update();
    if (reporting_) reportRowsChanged();
}

void ByteList::appendRows(RowBlock&& block)
{
    const int first = rowCount();
    if (rows_.starts.empty()) {
        rows_ = std::move(block);
    } else {
        const auto shift = static_cast<std::uint32_t>(rows_.bytes.size());
        rows_.bytes += block.bytes;
        rows_.starts.reserve(rows_.starts.size() + block.starts.size());
        for (const std::uint32_t start : block.starts) rows_.starts.push_back(shift + start);
    }
    selected_.resize(rows_.starts.size(), 0);
    scheduleScrollRange();
    if (first < rowCount() && onScreen(first)) viewport()->update();
    if (reporting_) reportRowsChanged();
}

void ByteList::clearRows()
{
    const bool hadRows = rowCount() > 0;
    std::string().swap(rows_.bytes);
    std::vector<std::uint32_t>().swap(rows_.starts);
    std::vector<std::uint8_t>().swap(selected_);
    selectedCount_ = 0;
    caret_ = -1;
    scheduleScrollRange();
    verticalScrollBar()->setValue(0);
    if (hadRows) viewport()->update();
    if (reporting_) reportRowsChanged();
}

void ByteList::deselectAll()
{
    if (selectedCount_ == 0) return;
    const int last = std::min(rowCount() - 1, shownTop_ + shownRows_);
    for (int row = shownTop_; row <= last; ++row)
        if (selected_[static_cast<std::size_t>(row)] != 0) repaintRow(row);
    if (reporting_)
        for (int row = nextSelected(0); row >= 0; row = nextSelected(row + 1)) reportSelection(row);
    std::fill(selected_.begin(), selected_.end(), 0);
    selectedCount_ = 0;
}

int ByteList::nextSelected(int from) const
{
    from = std::max(from, 0);
    if (from >= rowCount()) return -1;
    const std::uint8_t* flags = selected_.data();
    const void* found =
        std::memchr(flags + from, 1, selected_.size() - static_cast<std::size_t>(from));
    return found == nullptr ? -1
                            : static_cast<int>(static_cast<const std::uint8_t*>(found) - flags);
}

int ByteList::nextDifference(const ByteList& other, int from) const
{
    auto i = static_cast<std::size_t>(std::max(from, 0));
    const std::size_t n = selected_.size();
    const std::size_t common = std::min(n, other.selected_.size());
    const std::uint8_t* mine = selected_.data();
    const std::uint8_t* theirs = other.selected_.data();
    // memcmp compares whole blocks at a time; only the block holding a difference is looked at row
    // by row. A click leaves one difference among 32,767 rows.
    constexpr std::size_t block = 256;
    while (i < common) {
        const std::size_t length = std::min(block, common - i);
        if (std::memcmp(mine + i, theirs + i, length) != 0) {
            while (mine[i] == theirs[i]) ++i;
            return static_cast<int>(i);
        }
        i += length;
    }
    return i < n ? nextSelected(static_cast<int>(i)) : -1;
}

void ByteList::setCaret(int row)
{
    const int old = caret_;
    caret_ = (row >= 0 && row < rowCount()) ? row : -1;
    // The caret is drawn only while the list has the focus.
    if (caret_ == old || !hasFocus()) return;
    updateRow(old);
    updateRow(caret_);
    if (reporting_) reportCaret();
}

int ByteList::topRow() const
{
    return verticalScrollBar()->value();
}

void ByteList::setTopRow(int row)
{
    applyScrollRange();  // the range clamps the row
    verticalScrollBar()->setValue(std::max(0, row));
}

int ByteList::rowHeight() const
{
    return std::max(1, fontMetrics().height() + 2);
}

QRect ByteList::rowRect(int row) const
{
    const int y = (row - topRow()) * rowHeight();
    if (row < 0 || row >= rowCount() || y < 0 || y >= viewport()->height()) return {};
    return {0, y, viewport()->width(), rowHeight()};
}

void ByteList::setTextColour(const QColor& colour)
{
    textColour_ = colour;
    viewport()->update();
}

void ByteList::setWholeRows(bool whole)
{
    wholeRows_ = whole;
    viewport()->update();
}

namespace {

constexpr int rowTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;

}  // namespace

int ByteList::fullyVisibleRows() const
{
    return std::max(1, viewport()->height() / rowHeight());
}

void ByteList::repaintRow(int row)
{
    viewport()->update(0, (row - topRow()) * rowHeight(), viewport()->width(), rowHeight());
}

void ByteList::updateRow(int row)
{
    if (row >= 0 && row < rowCount() && onScreen(row)) repaintRow(row);
}

void ByteList::updateScrollRange()
{
    rangePending_ = false;
    const int visible = fullyVisibleRows();
    shownRows_ = visible;
    verticalScrollBar()->setRange(0, std::max(0, rowCount() - visible));
    verticalScrollBar()->setPageStep(visible);
}

void ByteList::scheduleScrollRange()
{
    if (std::exchange(rangePending_, true)) return;
    QMetaObject::invokeMethod(this, &ByteList::applyScrollRange, Qt::QueuedConnection);
}

void ByteList::applyScrollRange()
{
    if (!rangePending_) return;
    const bool scrolled = verticalScrollBar()->maximum() > 0;
    updateScrollRange();
    if (scrolled == (verticalScrollBar()->maximum() > 0)) return;
    // The scroll bar comes or goes: lay the list out now, not a pass later, so that the first
    // paint shows it as it is.
    QEvent relayout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &relayout);
}

void ByteList::scrollCaretIntoView()
{
    if (caret_ < 0) return;
    if (caret_ < topRow())
        setTopRow(caret_);
    else if (caret_ >= topRow() + fullyVisibleRows())
        setTopRow(caret_ - fullyVisibleRows() + 1);
}

void ByteList::toggle(int row)
{
    setSelected(row, !isSelected(row));
    emit userChangedSelection();
}

void ByteList::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QPalette& pal = palette();
    const int height = rowHeight();
    const int top = topRow();
    // The rows of the region Qt asks for: after a click that is one row, not every row in view.
    const int first = top + std::max(0, event->rect().top()) / height;
    const int last = std::min(rowCount(), top + event->rect().bottom() / height + 1);
    // Every byte is at least a pixel wide, so no more bytes than pixels can show. A line of many
    // megabytes would otherwise be decoded and laid out whole at every paint, and Qt breaks a
    // line longer than its layout limit even when told not to, drawing it half out of its row.
    const auto shownBytes = static_cast<std::size_t>(std::max(1, viewport()->width()));
    for (int row = first; row < last; ++row) {
        const QRect rect(0, (row - top) * height, viewport()->width(), height);
        const bool on = isSelected(row);
        if (on) painter.fillRect(rect, pal.color(QPalette::Highlight));
        painter.setPen(on ? pal.color(QPalette::HighlightedText) : textColour_);
        const QString text = decodeSjis(rowBytes(row).substr(0, shownBytes));
        if (wholeRows_)
            drawWhole(painter, rect.adjusted(2, 0, -2, 0), rowTextFlags, text);
        else
            painter.drawText(rect.adjusted(2, 0, -2, 0), rowTextFlags, text);
        if (row == caret_ && hasFocus()) {
            // In the row's own text colour, which stands out from the row whether or not it is
            // selected (the selection's colour would vanish on a selected row).
            painter.setPen(
                QPen(on ? pal.color(QPalette::HighlightedText) : textColour_, 1, Qt::DotLine));
            painter.drawRect(rect.adjusted(0, 0, -1, -1));
        }
    }
}

void ByteList::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

void ByteList::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    const int row = topRow() + static_cast<int>(event->position().y()) / rowHeight();
    if (row < 0 || row >= rowCount()) return;
    setCaret(row);
    toggle(row);
}

void ByteList::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void ByteList::keyPressEvent(QKeyEvent* event)
{
    if (rowCount() == 0) {
        event->ignore();
        return;
    }
    int target = caret_ < 0 ? topRow() : caret_;
    switch (event->key()) {
        case Qt::Key_Space:
            if (caret_ < 0) caret_ = target;
            toggle(caret_);
            scrollCaretIntoView();
            return;
        case Qt::Key_Up:
            target -= 1;
            break;
        case Qt::Key_Down:
            target += (caret_ < 0 ? 0 : 1);
            break;
        case Qt::Key_PageUp:
            target -= fullyVisibleRows() - 1;
            break;
        case Qt::Key_PageDown:
            target += fullyVisibleRows() - 1;
            break;
        case Qt::Key_Home:
            target = 0;
            break;
        case Qt::Key_End:
            target = rowCount() - 1;
            break;
        default:
            event->ignore();
            return;
    }
    setCaret(std::clamp(target, 0, rowCount() - 1));
    scrollCaretIntoView();
}

void ByteList::wheelEvent(QWheelEvent* event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    const int notches = event->angleDelta().y() / 120;
    setTopRow(topRow() - notches * 3);
    event->accept();
}

// Only the frame and the rows show whether the list has the focus. Left to the toolkit, a focus
// change would repaint the scroll bar too, whose groove the style fills with a gradient that the
// toolkit paints in a dozen threads.
void ByteList::showFocusChange()
{
    update(QRegion(rect()).subtracted(QRegion(contentsRect())));
    viewport()->update();
}

void ByteList::focusInEvent(QFocusEvent*)
{
    // A list that has never had a caret shows it on its top row, where Space acts, so that a
    // keyboard user sees the list has the focus.
    if (caret_ < 0 && rowCount() > 0) caret_ = topRow();
    showFocusChange();
    // After the toolkit has told the assistant that the list has the focus: then the row.
    if (reporting_) reportCaret();
}

void ByteList::focusOutEvent(QFocusEvent*)
{
    showFocusChange();
}

void ByteList::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) updateScrollRange();
}

QString ByteList::accessibleRowText(int row) const
{
    // A row of many megabytes is no name to read out; what a reader reads is its beginning.
    constexpr std::size_t longest = 4096;
    return decodeSjis(rowBytes(row).substr(0, longest)).trimmed();
}

QString ByteList::accessibleRowDescription(int row) const
{
    if (describedBy_ == nullptr) return {};
    const QString shown = describedBy_->accessibleRowText(row);
    if (shown.isEmpty()) return {};
    return describedBy_->accessibleName() + QLatin1Char(' ') + shown;
}

void ByteList::setRowDescriptions(ByteList* from)
{
    describedBy_ = from;
}

void ByteList::accessibilityActiveChanged(bool active)
{
    reporting_ = active;
}

void ByteList::reportSelection(int row)
{
    selectionChanged_.push_back(row);
    scheduleReports();
}

void ByteList::reportRowsChanged()
{
    rowsChanged_ = true;
    scheduleReports();
}

void ByteList::reportCaret()
{
    caretMoved_ = true;
    scheduleReports();
}

void ByteList::scheduleReports()
{
    if (std::exchange(reportsPending_, true)) return;
    QMetaObject::invokeMethod(this, &ByteList::sendReports, Qt::QueuedConnection);
}

void ByteList::sendReports()
{
    reportsPending_ = false;
    std::vector<int> changed;
    changed.swap(selectionChanged_);
    if (!reporting_) return;
    if (std::exchange(rowsChanged_, false)) {
        // Every row may be another now: the assistant forgets the rows it knew and reads again.
        changed.clear();
        QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&reset);
        // The accessibility bus passes no reset on; it hears new rows as a child added (telling
        // each row would make every row's interface).
        if (rowCount() > 0) {
            QAccessibleEvent added(this, QAccessible::ObjectCreated);
            added.setChild(0);
            QAccessible::updateAccessibility(&added);
        }
    }
    // Each row tells its own change, as long as they are few enough to be told one by one (a click,
    // Space, a mirrored click); a search over thousands tells that the selection changed, and the
    // rows in view tell theirs.
    constexpr std::size_t fewRows = 64;
    const bool many = changed.size() > fewRows;
    for (const int row : changed) {
        if (row >= rowCount() || (many && !onScreen(row))) continue;
        QAccessibleEvent event(
            this, isSelected(row) ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
        event.setChild(row);
        QAccessible::updateAccessibility(&event);
    }
    if (!changed.empty()) {
        QAccessibleEvent within(this, QAccessible::SelectionWithin);
        QAccessible::updateAccessibility(&within);
    }
    if (std::exchange(caretMoved_, false) && hasFocus() && caret_ >= 0) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(caret_);
        QAccessible::updateAccessibility(&focus);
    }
}

}  // namespace fr

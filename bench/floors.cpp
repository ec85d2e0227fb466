// The floors: plain Qt doing what the user sees of each action, and nothing of the program's.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTest>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "actions.h"
#include "benchprogram.h"
#include "floorviews.h"
#include "globals.h"
#include "loading.h"
#include "paintwatch.h"
#include "plaintitles.h"
#include "registration.h"
#include "saving.h"
#include "sjis.h"
#include "tabledecoder.h"
#include "testaccess.h"
#include "timedisplay.h"

namespace {

using benchmark::State;

// prepareFloors has to come before the first call, so that the floor window takes its row height
// from filled lists.
PaintWatch& floorWatch()
{
    static auto* watch = new PaintWatch({floorWindow().viewport(0), floorWindow().viewport(1)});
    return *watch;
}

template <typename Work>
bool workAndPaint(Work&& work, const std::vector<PaintWatch::Need>& needs)
{
    return floorWatch().paintAfter(std::forward<Work>(work), needs);
}

PaintWatch::Need wholeView(int i)
{
    return whole(floorWindow().viewport(i));
}

// Looks at no program messages, unlike the check for the actions: the floors call the program's
// procedures before their loops, as preparation, and not in the timed part.
void check(State& state, bool painted, bool done, const char* what)
{
    if (!painted)
        state.SkipWithError("the result was not painted");
    else if (!done)
        state.SkipWithError(what);
}

// An unreadable file gives the same empty string as an empty one; writeFileSync treats both as a
// failure.
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The rows of a list of the program, as one buffer with their bounds.
void rowsOf(fr::Control& list, QByteArray& bytes, std::vector<std::uint32_t>& starts,
            std::vector<std::uint32_t>& ends)
{
    // Row i covers the bytes from starts[i] up to, but not including, ends[i]. Rows "ab" and "c"
    // give the buffer "abc", starts 0 and 2, ends 2 and 3. The containers must come in empty for
    // the indexes to match the rows, and the 32-bit offsets limit the buffer to 4 GiB.
    for (int i = 0; i < fr::rowCount(list); ++i) {
        const std::string_view row = fr::rowView(list, i);
        starts.push_back(static_cast<std::uint32_t>(bytes.size()));
        bytes.append(row.data(), static_cast<qsizetype>(row.size()));
        ends.push_back(static_cast<std::uint32_t>(bytes.size()));
    }
}

// View 1 plays the part of LIST2 and view 0 that of LIST1, here and in the other floors.
void readSplitPaint(State& state, const std::string& path, int rows)
{
    FloorWindow& floor = floorWindow();
    const QString name = QString::fromStdString(path);
    bool painted = true;
    for (auto _ : state)
        painted = workAndPaint([&] { loadRows(*floor.list[1], name); }, {wholeView(1)}) && painted;
    check(state, painted, floor.list[1]->rowCount() == rows, "the file could not be read");
}

// dropFile delivers its events before it returns, so what the window does in its handlers falls
// inside the timed work.
void dropReadSplitPaint(State& state, const std::string& path, int rows)
{
    FloorWindow& floor = floorWindow();
    bool painted = true;
    bool dropped = true;
    for (auto _ : state)
        painted =
            workAndPaint([&] { dropped = dropFile(&floor, path) && dropped; }, {wholeView(1)}) &&
            painted;
    check(state, painted, dropped && floor.list[1]->rowCount() == rows, "the drop was not read");
}

// A row's start time in seconds, or -1 for a row that does not begin with hh:mm:ss.
inline int startSeconds(QByteArrayView row)
{
    // The length is tested first, which keeps the fixed positions below in range. Whatever follows
    // the eighth byte is ignored.
    if (row.size() < 8 || row[2] != ':' || row[5] != ':') return -1;
    // Unsigned on purpose: a character below '0' wraps to a huge number, so the one comparison
    // with 9 rejects both sides.
    const auto digit = [row](int i) { return static_cast<unsigned>(row[i] - '0'); };
    const unsigned d[6] = {digit(0), digit(1), digit(3), digit(4), digit(6), digit(7)};
    if (d[0] > 9 || d[1] > 9 || d[2] > 9 || d[3] > 9 || d[4] > 9 || d[5] > 9) return -1;
    // "01:02:03" gives 3600 + 120 + 3 = 3723. Fields are not limited to clock values, so
    // "99:99:99" passes as 362439.
    return static_cast<int>((d[0] * 10 + d[1]) * 3600 + (d[2] * 10 + d[3]) * 60 + d[4] * 10 + d[5]);
}

// The playing times as the user sees them, from the start times of the file's rows: the gap to
// the next row's start (over midnight where it would be negative) as " mm:ss" or, from an hour
// on, "h:mm:ss"; " --:--" where the next row has no start time or there is none; a blank for a
// row without one.
void formTimes(const FloorList& file, FloorList& times)
{
    const int n = file.rowCount();
    // The longest gap, from 00:00:00 to 99:99:99, is 362439 seconds and reads "100:40:39", nine
    // bytes. One allocation therefore serves all rows, and the unused tail is cut off at the end.
    QByteArray bytes(static_cast<qsizetype>(n) * 9, Qt::Uninitialized);  // the longest row
    std::vector<std::uint32_t> starts(static_cast<std::size_t>(n));
    std::vector<std::uint32_t> ends(static_cast<std::size_t>(n));
    char* const begin = bytes.data();
    char* out = begin;
    // Takes values from 0 to 99 and keeps the leading zero: 7 becomes "07".
    const auto twoDigits = [&out](int value) {
        out[0] = static_cast<char>('0' + value / 10);
        out[1] = static_cast<char>('0' + value % 10);
        out += 2;
    };
    // Carried from row to row, so each start time is parsed once although two rows use it.
    int start = n > 0 ? startSeconds(file.row(0)) : -1;
    for (int i = 0; i < n; ++i) {
        starts[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(out - begin);
        // Past the last row this is -1, which gives that row the dashes if it has a start time
        // itself.
        const int next = i + 1 < n ? startSeconds(file.row(i + 1)) : -1;
        if (start < 0) {
            *out++ = ' ';
        } else if (next < 0) {
            std::memcpy(out, " --:--", 6);
            out += 6;
        } else {
            // From 23:58:00 to 00:03:00 is 180 + 86400 - 86280 = 300 seconds, shown as " 05:00".
            // Equal starts count as no gap, " 00:00", and not as a whole day.
            const int gap = next >= start ? next - start : next + 86400 - start;
            const int hours = gap / 3600;
            if (hours == 0) {
                *out++ = ' ';
            } else {
                // Clock fields are not checked for range, so a gap can reach three digits of hours.
                if (hours >= 100) *out++ = static_cast<char>('0' + hours / 100);
                // Tests the hours and not the tens digit, so that 100 keeps its middle zero.
                if (hours >= 10) *out++ = static_cast<char>('0' + hours / 10 % 10);
                *out++ = static_cast<char>('0' + hours % 10);
                *out++ = ':';
            }
            // A gap of 3725 seconds has 1 hour, 62 % 60 = 2 minutes and 5 seconds: "1:02:05".
            twoDigits(gap / 60 % 60);
            *out++ = ':';
            twoDigits(gap % 60);
        }
        ends[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(out - begin);
        start = next;
    }
    bytes.truncate(out - begin);
    times.setRows(std::move(bytes), std::move(starts), std::move(ends));
}

// What the program shows in LIST1 after 時間, row by row.
bool sameRows(const FloorList& floor, fr::Control& list)
{
    // Comparing the counts first also keeps the row index valid for both lists in the loop.
    if (floor.rowCount() != fr::rowCount(list)) return false;
    for (int i = 0; i < floor.rowCount(); ++i) {
        const std::string_view row = fr::rowView(list, i);
        if (floor.row(i) != QByteArrayView(row.data(), static_cast<qsizetype>(row.size())))
            return false;
    }
    return true;
}

void fillPaintTimes(State& state, const std::string& path, int rows)
{
    // The program forms the times once, before the loop, and rowsOf copies them out. What remains
    // to be timed is handing the rows over and painting them.
    listFilePath = path;
    FILREAD();
    BUTTON1_ON(mainForm());
    QByteArray bytes;
    std::vector<std::uint32_t> starts;
    std::vector<std::uint32_t> ends;
    rowsOf(mainControl("LIST1"), bytes, starts, ends);
    FloorWindow& floor = floorWindow();
    bool painted = true;
    for (auto _ : state) {
        // New rows each time, as each press makes them anew.
        painted = workAndPaint(
                      [&] {
                          // Built from pointer and length, which copies the bytes; copying the
                          // QByteArray itself would merely share its buffer.
                          floor.list[0]->setRows(QByteArray(bytes.constData(), bytes.size()),
                                                 starts, ends);
                      },
                      {wholeView(0)}) &&
                  painted;
    }
    check(state, painted, floor.list[0]->rowCount() == rows, "the view does not hold the rows");
}

// For reference beside that floor: the playing times worked out from the start times in plain
// code, as any program must before it can show them.
void formPaintTimes(State& state, const std::string& path)
{
    // The program's own result is made first and stays in LIST1 as the pattern for sameRows. That
    // makes this floor check the text of each row and not just their number.
    listFilePath = path;
    FILREAD();
    BUTTON1_ON(mainForm());
    FloorWindow& floor = floorWindow();
    // The file's rows are the source that formTimes reads, so they are loaded once, outside the
    // timing.
    loadRows(*floor.list[1], QString::fromStdString(path));
    bool painted = true;
    for (auto _ : state)
        painted =
            workAndPaint([&] { formTimes(*floor.list[1], *floor.list[0]); }, {wholeView(0)}) &&
            painted;
    check(state, painted, sameRows(*floor.list[0], mainControl("LIST1")),
          "the view does not show the program's times");
}

void markPaintRows(State& state, const std::string& path, int rows)
{
    FloorWindow& floor = floorWindow();
    // Both views get the file's own rows; no playing times are formed for this floor.
    for (FloorList* list : floor.list) loadRows(*list, QString::fromStdString(path));
    // The rows the program finds: every other one, the last row (without a playing time) left out.
    std::vector<int> half[2];
    // With 1000 rows this gives 0, 2 to 998 in the first half, 500 rows, and 1, 3 to 997 in the
    // second, 499 rows.
    for (int i = 0; i + 1 < rows; ++i) half[i % 2].push_back(i);
    bool painted = true;
    bool even = true;
    for (auto _ : state) {
        // Flipped before use as in timeSearch, so both begin with the odd half and turn every
        // findable row over in each round.
        even = !even;
        const std::vector<int>& found = half[even ? 0 : 1];
        painted = workAndPaint(
                      [&] {
                          for (int v = 1; v >= 0; --v) {
                              floor.list[v]->markOnly(found);
                              // The first found row is 1 or 0 in turn, so the requested top
                              // changes in each round. front needs a half that is not empty, which
                              // takes at least three rows.
                              floor.list[v]->setTopRow(found.front());
                          }
                      },
                      {wholeView(0), wholeView(1)}) &&
                  painted;
    }
    // The same formula as in timeSearch: 500 marks after an even round of 1000 rows, 499 after an
    // odd one.
    check(state, painted, floor.list[0]->markedCount() == (rows - (even ? 0 : 1)) / 2,
          "the rows were not flagged");
}

void clickTwoViews(State& state, const std::string& path)
{
    FloorWindow& floor = floorWindow();
    for (FloorList* list : floor.list) {
        loadRows(*list, QString::fromStdString(path));
        // Earlier floors may have left the views scrolled, and row 2 has to be in view to be
        // clicked.
        list->setTopRow(0);
    }
    settle();
    // Taken after settling, when the layout has come to rest, and used for both the click and the
    // areas to be painted.
    const QRect row[2] = {floor.list[0]->rowRect(2), floor.list[1]->rowRect(2)};
    bool painted = true;
    // The click goes to view 0 alone, yet both rows must be painted, so a round also covers the
    // passing of the mark to view 1.
    for (auto _ : state) {
        painted =
            workAndPaint(
                [&] { QTest::mouseClick(floor.viewport(0), Qt::LeftButton, {}, row[0].center()); },
                {{floor.viewport(0), row[0]}, {floor.viewport(1), row[1]}}) &&
            painted;
    }
    // An empty rectangle would mean there was no row 2 to click, and two equal marks would then
    // prove nothing.
    check(state, painted, !row[0].isEmpty() && floor.list[0]->marked(2) == floor.list[1]->marked(2),
          "the click did not reach both views");
}

void decodeSetClipboard(State& state, const std::string& path)
{
    listFilePath = path;
    FILREAD();
    MENUCOPY_ON(mainForm());
    const QString made = QGuiApplication::clipboard()->text();
    const std::string bytes = fr::toSjis(made.toStdString());
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const TableDecoder& decoder = tableDecoder();  // made before anything is timed
    for (auto _ : state) {
        QGuiApplication::clipboard()->setText(decoder.decode(view));
        settle();
    }
    check(state, true, !bytes.empty() && QGuiApplication::clipboard()->text() == made,
          "the decoded text is not the program's");
}

// For reference beside that floor: the titles and their half-width forms made from the file's
// rows in plain code, then the same decoding and hand-over.
void formCopyTitles(State& state, const std::string& path)
{
    listFilePath = path;
    FILREAD();
    MENUCOPY_ON(mainForm());
    const QString made = QGuiApplication::clipboard()->text();
    FloorList& rows = *floorWindow().list[1];
    loadRows(rows, QString::fromStdString(path));
    const TableDecoder& decoder = tableDecoder();  // both made before anything is timed
    static const HalfWidthForms halfWidth;
    for (auto _ : state) {
        // No title is longer than its row, nor its half-width form longer than the title.
        const qsizetype bound = rows.bytesHeld() + 2 * static_cast<qsizetype>(rows.rowCount());
        QByteArray text(2 * bound, Qt::Uninitialized);
        QByteArray half(bound, Qt::Uninitialized);
        char* out = text.data();
        char* halfOut = half.data();
        for (int i = 0; i < rows.rowCount(); ++i) {
            char* const title = out;
            out = writeTitle(out, rows.row(i));
            halfOut = halfWidth.write(halfOut, QByteArrayView(title, out - title));
            *out++ = '\r';
            *out++ = '\n';
            *halfOut++ = '\r';
            *halfOut++ = '\n';
        }
        std::memcpy(out, half.constData(), static_cast<std::size_t>(halfOut - half.constData()));
        out += halfOut - half.constData();
        QGuiApplication::clipboard()->setText(
            decoder.decode(QByteArrayView(text.constData(), out - text.constData())));
        settle();
    }
    check(state, true, QGuiApplication::clipboard()->text() == made,
          "the titles are not the program's");
}

// Replaces the file with the bytes as the program does: QSaveFile writes a new file beside the
// target, fdatasync, renames it over the target; then the folder is synced, so that the new name
// survives a power cut.
bool replaceFile(const QString& name, const std::string& folder, QByteArrayView bytes)
{
    QSaveFile file(name);
    bool written = file.open(QIODevice::WriteOnly) &&
                   file.write(bytes.data(), bytes.size()) == bytes.size() && file.commit();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    written = written && fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    return written;
}

void writeFileSync(State& state, const std::string& path, const std::string& titles,
                   const std::string& target)
{
    listFilePath = path;
    FILREAD();
    answerNextDialog(titles);
    MENUSAVE_ON(mainForm());
    const std::string bytes = fileBytes(titles);
    const QString name = QString::fromStdString(target);
    const std::string folder = QFileInfo(name).absolutePath().toStdString();
    bool written = true;
    for (auto _ : state) {
        written = replaceFile(name, folder,
                              QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()))) &&
                  written;
        settle();
    }
    check(state, true, written && !bytes.empty(), "the file could not be written");
}

// For reference beside that floor: the titles made from the file's rows in plain code, as any
// program must before it can write them, then the same disk work.
void formWriteTitles(State& state, const std::string& path, const std::string& titles,
                     const std::string& target)
{
    listFilePath = path;
    FILREAD();
    answerNextDialog(titles);
    MENUSAVE_ON(mainForm());
    FloorList& rows = *floorWindow().list[1];
    loadRows(rows, QString::fromStdString(path));
    const QString name = QString::fromStdString(target);
    const std::string folder = QFileInfo(name).absolutePath().toStdString();
    QByteArray lines;
    bool written = true;
    for (auto _ : state) {
        // Made anew each time, as each save makes it; no title is longer than its row.
        lines = QByteArray(rows.bytesHeld() + 2 * static_cast<qsizetype>(rows.rowCount()) + 1,
                           Qt::Uninitialized);
        char* out = lines.data();
        for (int i = 0; i < rows.rowCount(); ++i) {
            out = writeTitle(out, rows.row(i));
            *out++ = '\r';
            *out++ = '\n';
        }
        *out++ = '\x1a';
        lines.truncate(out - lines.constData());
        written = replaceFile(name, folder, lines) && written;
        settle();
    }
    check(state, true, written && lines.toStdString() == fileBytes(titles),
          "the titles are not the program's");
}

// The program's dialogs with their titles, file types and default names, made once and kept.
QFileDialog& keptDialog(bool saving)
{
    // Slot 0 holds the open dialog, slot 1 the save dialog. Each is made on its first use, which
    // falls inside the first round of showFileDialog, and belongs to the main form's widget as its
    // parent.
    static QFileDialog* dialogs[2] = {};
    QFileDialog*& dialog = dialogs[saving ? 1 : 0];
    if (dialog == nullptr) {
        dialog = new QFileDialog(fr::widgetOf(mainForm()),
                                 saving ? QStringLiteral("テキストファイルの保存")
                                        : QStringLiteral("テキストファイルのオープン"),
                                 QDir::currentPath());
        // Keeps to Qt's own widget dialog, since a platform dialog would not paint through Qt.
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setNameFilters(
            {QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ(*.TXT)"), QStringLiteral("その他のﾌｧｲﾙ(*.*)")});
        dialog->setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog->setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    }
    // Set on each call and not just at creation, because a kept dialog remembers its last
    // selection.
    dialog->selectFile(saving ? QStringLiteral("無題.TXT") : QStringLiteral("テキストファイル"));
    return *dialog;
}

// exec returns once the dialog is closed, and closeDialogOncePainted does the closing. The paint
// is the one thing checked, so the empty text is not reported.
void showFileDialog(State& state, bool saving)
{
    bool painted = true;
    for (auto _ : state)
        painted = closeDialogOncePainted([saving] { keptDialog(saving).exec(); }) && painted;
    check(state, painted, true, "");
}

std::string named(const char* what, int rows)
{
    return std::string(what) + "/" + std::to_string(rows);
}

}  // namespace

void registerFloorBenchmarks(const BenchData& data, int rows)
{
    const std::string running = data.runningOrderPath.at(rows);
    const std::string alternating = data.alternatingPath.at(rows);
    const std::string titles = data.folder + "/titles-" + std::to_string(rows) + ".txt";
    const std::string floorTitles = data.folder + "/floor-" + std::to_string(rows) + ".txt";
    addTimed(named("read_split_paint", rows), [=](State& s) { readSplitPaint(s, running, rows); });
    addTimed(named("drop_read_split_paint", rows),
             [=](State& s) { dropReadSplitPaint(s, running, rows); });
    addTimed(named("fill_paint_times", rows), [=](State& s) { fillPaintTimes(s, running, rows); });
    addTimed(named("form_paint_times", rows), [=](State& s) { formPaintTimes(s, running); });
    addTimed(named("mark_paint_rows", rows),
             [=](State& s) { markPaintRows(s, alternating, rows); });
    addTimed(named("click_two_views", rows), [=](State& s) { clickTwoViews(s, running); });
    addTimed(named("decode_set_clipboard", rows),
             [=](State& s) { decodeSetClipboard(s, running); });
    addTimed(named("form_copy_titles", rows), [=](State& s) { formCopyTitles(s, running); });
    addTimed(named("write_file_sync", rows),
             [=](State& s) { writeFileSync(s, running, titles, floorTitles); });
    addTimed(named("form_write_titles", rows),
             [=](State& s) { formWriteTitles(s, running, titles, floorTitles); });
}

// The dialogs do not depend on a list, so the names carry no row count and the lambdas capture
// nothing.
void registerDialogFloorBenchmarks()
{
    addTimed("show_open_dialog", [](State& s) { showFileDialog(s, false); });
    addTimed("show_save_dialog", [](State& s) { showFileDialog(s, true); });
}

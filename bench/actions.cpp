/*
 * Times the program's own commands, called directly as procedures, and names the floors they are
 * compared with. The register functions only hand lambdas to the benchmark library. When an
 * action's lambda runs, it clears the recorded prompts, loads a list untimed, repeats the action
 * in the state loop and ends in check, which voids a run that went wrong. The runs share the
 * program's global path, lists and tolerances, so they need startProgramOffscreen first and must
 * not overlap. Starts are measured differently, in child processes that print their own time.
 */
#include "actions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>

#include "benchprogram.h"
#include "floorviews.h"
#include "globals.h"
#include "loading.h"
#include "mainloop.h"
#include "paintwatch.h"
#include "registration.h"
#include "saving.h"
#include "sjis.h"
#include "testaccess.h"
#include "timedisplay.h"
#include "timesearch.h"

const std::vector<Comparison> comparisons = {
    {"load_menu", "read_split_paint", "load, ﾌｧｲﾙ → 読み込み (dialog answered)",
     "read the file, split it into rows, paint the shown rows", 1.2, true},
    {"load_drop", "drop_read_split_paint", "load, the file dropped on the window",
     "the same after a drop event", 1.2, true},
    {"time_display", "fill_paint_times", "時間",
     "hand a view the times' rows, paint the shown rows", 1.1, true, "form_paint_times",
     "the times worked out from the start times in plain code, then the same", true},
    {"time_search", "mark_paint_rows", "検索, half the rows match",
     "flag the same rows in two views, scroll, paint the shown rows", 1.5, true},
    {"mirrored_click", "click_two_views", "one click, mirrored",
     "a click that flags the row in two views and paints it in both", 1.5, true},
    {"copy_all", "decode_set_clipboard", "コピー of all rows",
     "decode the same text through a plain table, put it on the clipboard", 1.2, true,
     "form_copy_titles", "the titles and their half-width forms made in plain code, then the same",
     true},
    {"save_all", "write_file_sync", "書き込み of all rows (dialog answered)",
     "QSaveFile of the same bytes, fdatasync, same folder, folder synced", 1.2, true,
     "form_write_titles", "the titles made from the rows in plain code, then the same", true},
    {"open_dialog", "show_open_dialog", "the open dialog, shown and cancelled",
     "a kept QFileDialog with the same options, shown and cancelled", 1.2, false},
    {"save_dialog", "show_save_dialog", "the save dialog, shown and cancelled",
     "a kept QFileDialog with the same options, shown and cancelled", 1.2, false},
    {"start_in_process", "start_same_widgets_in_process", "start to the painted window, in process",
     "a Qt program with the same window and texts", 1.1, false, "start_empty_window_in_process",
     "an empty QMainWindow"},
};

namespace {

using benchmark::State;

// Where the program paints its rows; every action below is timed to their first paint.
PaintWatch& listWatch()
{
    // Made at the first call, so the lists must exist by then, and shared by later calls. It is
    // never deleted, so no destructor runs at exit.
    static auto* watch = new PaintWatch({listViewport("LIST1"), listViewport("LIST2")});
    return *watch;
}

// Runs the action and lets Qt run until the widgets have painted what they must show.
template <typename Action>
bool actAndPaint(Action&& action, const std::vector<PaintWatch::Need>& needs)
{
    return listWatch().paintAfter(std::forward<Action>(action), needs);
}

PaintWatch::Need wholeList(const char* name)
{
    return whole(listViewport(name));
}

// The rectangle is worked out before the action runs, so this suits only actions that leave the
// row where it is.
PaintWatch::Need listRow(const char* name, int row)
{
    return {listViewport(name), fr::rowRect(mainControl(name), row)};
}

// Sets the path directly, so no file dialog is involved. Settling here keeps the repaint of this
// load out of the timing that follows.
void load(const std::string& path)
{
    listFilePath = path;
    FILREAD();
    settle();
}

void showTimes(const std::string& path)
{
    load(path);
    BUTTON1_ON(mainForm());
    settle();
}

// A benchmark is void when the program asked the user anything, did not do its work or did not
// paint it.
void check(State& state, bool painted, bool done, const char* what)
{
    const std::vector<fr::Prompt> messages = takeMessages();
    // A prompt is reported first, as it can be the reason for a missing paint or result. Only the
    // first message is quoted.
    if (!messages.empty())
        state.SkipWithError(("the program asked: " + fr::fromSjis(messages.front().text)).c_str());
    else if (!painted)
        state.SkipWithError("the result was not painted");
    else if (!done)
        state.SkipWithError(what);
}

// Untimed: the main loop waits with nothing to do for longer than a pass, as it does before a user
// drops or clicks. Right after a pass it would first wait out that pass's time (a millisecond),
// which no user meets but one acting on a busy program.
void idleLoop(State& state)
{
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    state.ResumeTiming();
}

void loadByMenu(State& state, const std::string& path, int rows)
{
    // Drops prompts left by earlier work. It comes before the load, so a prompt during the load
    // still voids this run.
    takeMessages();
    load(path);
    bool painted = true;
    for (auto _ : state) {
        // An answer serves one dialog only, so it is given again in each pass.
        answerNextDialog(path);
        // The action stands left of && on purpose: with painted first, one missed paint would
        // short-circuit the later passes and they would time nothing.
        painted = actAndPaint([] { MENULOAD_ON(mainForm()); }, {wholeList("LIST2")}) && painted;
    }
    check(state, painted, fr::rowCount(mainControl("LIST2")) == rows,
          "LIST2 does not hold the file's rows");
}

void loadByDrop(State& state, const std::string& path, int rows)
{
    takeMessages();
    load(path);
    QWidget* window = fr::clientOf(mainForm());
    bool painted = true;
    bool dropped = true;
    for (auto _ : state) {
        idleLoop(state);
        painted = actAndPaint(
                      [&] {
                          dropped = dropFile(window, path) && dropped;
                          // The program runs here without its endless loop, so the timed action
                          // calls IVNTSCAN itself after the drop.
                          IVNTSCAN();
                      },
                      {wholeList("LIST2")}) &&
                  painted;
    }
    check(state, painted, dropped && fr::rowCount(mainControl("LIST2")) == rows,
          "LIST2 does not hold the file's rows");
}

void timeDisplay(State& state, const std::string& path, int rows)
{
    takeMessages();
    load(path);
    bool painted = true;
    for (auto _ : state)
        painted = actAndPaint([] { BUTTON1_ON(mainForm()); }, {wholeList("LIST1")}) && painted;
    // The last row has no playing time but still gets its row in LIST1, so the counts must be
    // equal.
    check(state, painted, fr::rowCount(mainControl("LIST1")) == rows,
          "LIST1 does not hold a row per row");
}

// The times alternate between 2:55 and 4:10. With 3:00 picked, a window of 10 seconds below and 1
// above finds the first, one of none below and 70 above the second: each search turns every row
// over, in both lists.
void timeSearch(State& state, const std::string& path, int rows)
{
    takeMessages();
    showTimes(path);
    bool painted = true;
    bool even = true;
    for (auto _ : state) {
        // Flipped before use: the first pass searches with 0 and 70, and after the loop even still
        // tells which search ran last.
        even = !even;
        searchToleranceBelow = even ? 10 : 0;
        searchToleranceAbove = even ? 1 : 70;
        painted =
            actAndPaint([] { BUTTON2_ON(mainForm()); }, {wholeList("LIST1"), wholeList("LIST2")}) &&
            painted;
    }
    // Every row of the last search's half but the last row, which has no playing time.
    const int found = (rows - (even ? 0 : 1)) / 2;
    // With 10 rows, the even search finds rows 0, 2, 4, 6 and 8, which is 10 / 2 = 5; the odd one
    // finds 1, 3, 5 and 7, which is 9 / 2 = 4 in whole numbers. The last test makes sure that the
    // right half was found, not just the right number.
    const bool done = fr::selectedCount(mainControl("LIST1")) == found &&
                      fr::selectedCount(mainControl("LIST2")) == found &&
                      fr::rowSelected(mainControl("LIST2"), even ? 0 : 1);
    // The tolerances are globals that outlive this run, so they are set back for whatever runs
    // next in the process.
    searchToleranceBelow = 10;
    searchToleranceAbove = 1;
    check(state, painted, done, "the search did not select every other row");
}

void mirroredClick(State& state, const std::string& path)
{
    takeMessages();
    showTimes(path);
    fr::Control& list1 = mainControl("LIST1");
    fr::Control& list2 = mainControl("LIST2");
    // Rows count from 0, so this is the third row; the list needs at least three.
    const QPoint at = fr::rowRect(list1, 2).center();
    QWidget* viewport = listViewport("LIST1");
    bool painted = true;
    bool delivered = true;
    for (auto _ : state) {
        idleLoop(state);
        painted = actAndPaint(
                      [&] {
                          QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
                          // Asked between the click and IVNTSCAN, to prove that the click left an
                          // event for the program to handle.
                          delivered = delivered && fr::eventWaiting();
                          IVNTSCAN();
                      },
                      {listRow("LIST1", 2), listRow("LIST2", 2)}) &&
                  painted;
    }
    // Only agreement is tested, because the library chooses the number of clicks: row 2 may end
    // selected or not, as long as both lists say the same.
    check(state, painted, delivered && fr::rowSelected(list1, 2) == fr::rowSelected(list2, 2),
          "the click was not mirrored");
}

void copyAll(State& state, const std::string& path)
{
    takeMessages();
    load(path);
    // Without this, text left by an earlier benchmark would pass the test at the end.
    QGuiApplication::clipboard()->clear();
    for (auto _ : state) {
        MENUCOPY_ON(mainForm());
        settle();
    }
    // Copying changes nothing that must be painted, so painted is passed as true and a pass ends
    // with settle.
    check(state, true, !QGuiApplication::clipboard()->text().isEmpty(),
          "nothing reached the clipboard");
}

void saveAll(State& state, const std::string& path, const std::string& target)
{
    takeMessages();
    load(path);
    for (auto _ : state) {
        answerNextDialog(target);
        MENUSAVE_ON(mainForm());
        settle();
    }
    // One byte would be just the closing 0x1a, which formWriteTitles among the floors also
    // appends.
    check(state, true, std::filesystem::file_size(target) > 1, "no titles were written");
}

// The real dialog, as the user sees it; it is closed once it has painted.
void showDialog(State& state, const std::string& path, void (*command)(fr::Form&))
{
    takeMessages();
    load(path);
    // While scripted, a dialog is answered without being shown and would never paint. The script
    // goes off only after the load and comes back on before check, so later benchmarks get their
    // answers again.
    scriptPrompts(false);
    bool painted = true;
    for (auto _ : state)
        painted = closeDialogOncePainted([command] { command(mainForm()); }) && painted;
    scriptPrompts(true);
    check(state, painted, true, "");
}

// ---- the start, in a fresh process each time ----------------------------------------------------

void startInChild(State& state, const std::string& which)
{
    for (auto _ : state) {
        const std::string nanoseconds = runSelf({"--probe-start=" + which});
        if (nanoseconds.empty()) {
            // Leaving the loop matters: SkipWithError does not end it, and std::stod throws on an
            // empty string.
            state.SkipWithError("the start probe failed");
            break;
        }
        // The library wants seconds: a printed 250000000 becomes 0.25. Launching the child is not
        // counted unless the child counts it itself.
        state.SetIterationTime(std::stod(nanoseconds) / 1e9);
    }
}

std::string named(const char* what, int rows)
{
    return std::string(what) + "/" + std::to_string(rows);
}

}  // namespace

// The order matters: the floor window copies the lists' row height, so the lists are filled first.
// Throws std::out_of_range when no file was generated for this row count.
void prepareFloors(const BenchData& data, int rows)
{
    showTimes(data.runningOrderPath.at(rows));
    floorWindow();
}

// The lambdas copy their paths, since they run after this function has returned. Only time_search
// takes the alternating list, as its expected counts depend on that pattern.
void registerActionBenchmarks(const BenchData& data, int rows)
{
    const std::string running = data.runningOrderPath.at(rows);
    const std::string alternating = data.alternatingPath.at(rows);
    const std::string titles = data.folder + "/titles-" + std::to_string(rows) + ".txt";
    addTimed(named("load_menu", rows), [=](State& s) { loadByMenu(s, running, rows); });
    addTimed(named("load_drop", rows), [=](State& s) { loadByDrop(s, running, rows); });
    addTimed(named("time_display", rows), [=](State& s) { timeDisplay(s, running, rows); });
    addTimed(named("time_search", rows), [=](State& s) { timeSearch(s, alternating, rows); });
    addTimed(named("mirrored_click", rows), [=](State& s) { mirroredClick(s, running); });
    addTimed(named("copy_all", rows), [=](State& s) { copyAll(s, running); });
    addTimed(named("save_all", rows), [=](State& s) { saveAll(s, running, titles); });
}

void registerDialogBenchmarks(const BenchData& data)
{
    // The map is sorted by row count, so this is the shortest list; the map must not be empty.
    const std::string running = data.runningOrderPath.begin()->second;
    addTimed("open_dialog", [=](State& s) { showDialog(s, running, MENULOAD_ON); });
    addTimed("save_dialog", [=](State& s) { showDialog(s, running, MENUSAVE_ON); });
}

void registerStartBenchmarks()
{
    // One iteration repeated ten times makes every start a sample of its own, so the quartiles
    // describe single starts and not averages. The three entries launch thirty children in all
    // when none fails.
    for (const auto& [name, which] : {std::pair{"start_in_process", "program"},
                                      std::pair{"start_same_widgets_in_process", "same-widgets"},
                                      std::pair{"start_empty_window_in_process", "empty"}})
        benchmark::RegisterBenchmark(
            name, [which = std::string(which)](State& s) { startInChild(s, which); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(10)
            ->ReportAggregatesOnly(true)
            ->ComputeStatistics("q1", lowerQuartile)
            ->ComputeStatistics("q3", upperQuartile);
}

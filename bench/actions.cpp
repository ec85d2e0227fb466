#include "actions.h"

#include <benchmark/benchmark.h>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QItemSelection>
#include <QListView>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringListModel>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "benchprogram.h"
#include "globals.h"
#include "loading.h"
#include "mainloop.h"
#include "saving.h"
#include "testaccess.h"
#include "timedisplay.h"
#include "timesearch.h"

const Comparison comparisons[7] = {
    {"load", "read_file_and_fill_view"},
    {"time_display", "fill_view"},
    {"time_search", "batched_selection"},
    {"mirrored_click", "view_click"},
    {"copy_all", "decode_and_set_clipboard"},
    {"save_all", "write_file"},
    {"start_in_process", "start_empty_window_in_process"},
};

namespace {

using benchmark::State;

// Plain Qt item views where the program has LIST1 and LIST2: same place, size and font.
struct FloorViews {
    FloorViews()
    {
        window.resize(400, 350);
        const char* names[2] = {"LIST1", "LIST2"};
        for (int i = 0; i < 2; ++i) {
            fr::Control& list = mainControl(names[i]);
            view[i] = new QListView(&window);
            view[i]->setModel(&model[i]);
            view[i]->setUniformItemSizes(true);
            view[i]->setSelectionMode(QAbstractItemView::MultiSelection);
            view[i]->setFont(fr::widgetOf(list)->font());
            view[i]->setGeometry(fr::controlLeft(list), fr::controlTop(list),
                                 fr::controlWidth(list), fr::controlHeight(list));
        }
        window.show();
        settle();
    }
    QWidget window;
    QStringListModel model[2];
    QListView* view[2];
};

// Made once and kept, like the application object it needs.
FloorViews& floorViews()
{
    static auto* views = new FloorViews;
    return *views;
}

QStringList decodedRows(fr::Control& list)
{
    QStringList texts;
    const int n = fr::rowCount(list);
    texts.reserve(n);
    for (int i = 0; i < n; ++i) texts << QString::fromStdString(fr::fromSjis(fr::rowText(list, i)));
    return texts;
}

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void load(const std::string& path)
{
    listFilePath = path;
    FILREAD();
    settle();
}

// A benchmark is void when the program asked the user anything or did not do its work.
void check(State& state, bool done, const char* what)
{
    const std::vector<fr::Prompt> prompts = takePrompts();
    if (!prompts.empty())
        state.SkipWithError(("the program asked: " + fr::fromSjis(prompts.front().text)).c_str());
    else if (!done)
        state.SkipWithError(what);
}

// ---- the program's actions ----------------------------------------------------------------------

void loadAction(State& state, const std::string& path, int rows)
{
    takePrompts();
    listFilePath = path;
    for (auto _ : state) {
        FILREAD();
        settle();
    }
    check(state, fr::rowCount(mainControl("LIST2")) == rows, "LIST2 does not hold the file's rows");
}

void timeDisplayAction(State& state, const std::string& path, int rows)
{
    takePrompts();
    load(path);
    for (auto _ : state) {
        BUTTON1_ON(mainForm());
        settle();
    }
    check(state, fr::rowCount(mainControl("LIST1")) == rows, "LIST1 does not hold a row per row");
}

void timeSearchAction(State& state, const std::string& path, int rows)
{
    takePrompts();
    load(path);
    BUTTON1_ON(mainForm());
    for (auto _ : state) {
        BUTTON2_ON(mainForm());
        settle();
    }
    check(state,
          fr::selectedCount(mainControl("LIST1")) == rows / 2 &&
              fr::selectedCount(mainControl("LIST2")) == rows / 2,
          "the search did not select every other row");
}

void mirroredClickAction(State& state, const std::string& path)
{
    takePrompts();
    load(path);
    BUTTON1_ON(mainForm());
    settle();
    fr::Control& list1 = mainControl("LIST1");
    fr::Control& list2 = mainControl("LIST2");
    const QRect row = fr::rowRect(list1, 2);
    QWidget* viewport = fr::viewportOf(list1);
    bool delivered = true;
    for (auto _ : state) {
        QTest::mouseClick(viewport, Qt::LeftButton, {}, row.center());
        delivered = delivered && fr::eventWaiting();
        IVNTSCAN();
        settle();
    }
    check(state,
          delivered && !row.isEmpty() && fr::rowSelected(list1, 2) == fr::rowSelected(list2, 2),
          "the click was not mirrored");
}

void copyAction(State& state, const std::string& path)
{
    takePrompts();
    load(path);
    QGuiApplication::clipboard()->clear();
    for (auto _ : state) {
        MENUCOPY_ON(mainForm());
        settle();
    }
    check(state, !QGuiApplication::clipboard()->text().isEmpty(), "nothing reached the clipboard");
}

void saveAction(State& state, const std::string& path, const std::string& target)
{
    takePrompts();
    load(path);
    listFilePath = target;
    for (auto _ : state) {
        FILWRTE();
        settle();
    }
    check(state, std::filesystem::file_size(target) > 1, "no titles were written");
}

// ---- the floors
// -----------------------------------------------------------------------------------

void readFileAndFillViewFloor(State& state, const std::string& path, int rows)
{
    load(path);
    const QStringList texts = decodedRows(mainControl("LIST2"));
    FloorViews& views = floorViews();
    const QString name = QString::fromStdString(path);
    for (auto _ : state) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) break;
        const QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(bytes.constData());
        views.model[1].setStringList(texts);
        settle();
    }
    check(state, views.model[1].rowCount() == rows, "the file could not be read");
}

void fillViewFloor(State& state, const std::string& path, int rows)
{
    load(path);
    BUTTON1_ON(mainForm());
    const QStringList texts = decodedRows(mainControl("LIST1"));
    FloorViews& views = floorViews();
    for (auto _ : state) {
        views.model[0].setStringList(texts);
        settle();
    }
    check(state, views.model[0].rowCount() == rows, "the view does not hold the rows");
}

void batchedSelectionFloor(State& state, const std::string& path, int rows)
{
    load(path);
    BUTTON1_ON(mainForm());
    FloorViews& views = floorViews();
    views.model[0].setStringList(decodedRows(mainControl("LIST1")));
    views.model[1].setStringList(decodedRows(mainControl("LIST2")));
    settle();
    for (auto _ : state) {
        for (int v = 1; v >= 0; --v) {
            QItemSelection selection;
            for (int i = 0; i + 1 < rows; i += 2)
                selection.select(views.model[v].index(i), views.model[v].index(i));
            views.view[v]->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
            views.view[v]->scrollTo(views.model[v].index(0), QAbstractItemView::PositionAtTop);
        }
        settle();
    }
    check(state, views.view[0]->selectionModel()->selectedIndexes().size() == rows / 2,
          "the view did not select every other row");
}

void viewClickFloor(State& state, const std::string& path)
{
    load(path);
    BUTTON1_ON(mainForm());
    FloorViews& views = floorViews();
    views.model[0].setStringList(decodedRows(mainControl("LIST1")));
    views.view[0]->selectionModel()->clear();
    views.view[0]->scrollToTop();
    settle();
    const QRect row = views.view[0]->visualRect(views.model[0].index(2));
    for (auto _ : state) {
        QTest::mouseClick(views.view[0]->viewport(), Qt::LeftButton, {}, row.center());
        settle();
    }
    check(state, !row.isEmpty(), "row 2 of the view is not shown");
}

void decodeAndSetClipboardFloor(State& state, const std::string& path)
{
    load(path);
    MENUCOPY_ON(mainForm());
    const std::string bytes = fr::toSjis(QGuiApplication::clipboard()->text().toStdString());
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    for (auto _ : state) {
        QStringDecoder decoder("windows-31j");
        QGuiApplication::clipboard()->setText(decoder.decode(view));
        settle();
    }
    check(state, !bytes.empty(), "nothing to put on the clipboard");
}

void writeFileFloor(State& state, const std::string& path, const std::string& titles,
                    const std::string& target)
{
    load(path);
    listFilePath = titles;
    FILWRTE();
    const std::string bytes = fileBytes(titles);
    const QString name = QString::fromStdString(target);
    bool written = true;
    for (auto _ : state) {
        QSaveFile file(name);
        written = written && file.open(QIODevice::WriteOnly) &&
                  file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                      static_cast<qint64>(bytes.size()) &&
                  file.commit();
        settle();
    }
    check(state, written && !bytes.empty(), "the file could not be written");
}

// ---- the start, in a fresh process each time
// ------------------------------------------------------

void startInChild(State& state, const std::string& which)
{
    for (auto _ : state) {
        const std::string nanoseconds = runSelf({"--probe-start=" + which});
        if (nanoseconds.empty()) {
            state.SkipWithError("the start probe failed");
            break;
        }
        state.SetIterationTime(std::stod(nanoseconds) / 1e9);
    }
}

std::string named(const char* what, int rows)
{
    return std::string(what) + "/" + std::to_string(rows);
}

}  // namespace

void registerActionBenchmarks(const BenchData& data, int rows)
{
    const std::string running = data.runningOrderPath.at(rows);
    const std::string alternating = data.alternatingPath.at(rows);
    const std::string titles = data.folder + "/titles-" + std::to_string(rows) + ".txt";
    const std::string floorTitles = data.folder + "/floor-" + std::to_string(rows) + ".txt";
    // The machine may be busy with other work: the summary takes the median of nine runs, which
    // the benchmark program interleaves with those of the other benchmarks.
    const auto add = [](const std::string& name, auto&& run) {
        benchmark::RegisterBenchmark(name.c_str(), run)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.2)
            ->Repetitions(9)
            ->ReportAggregatesOnly(true);
    };

    add(named("load", rows), [=](State& s) { loadAction(s, running, rows); });
    add(named("read_file_and_fill_view", rows),
        [=](State& s) { readFileAndFillViewFloor(s, running, rows); });
    add(named("time_display", rows), [=](State& s) { timeDisplayAction(s, running, rows); });
    add(named("fill_view", rows), [=](State& s) { fillViewFloor(s, running, rows); });
    add(named("time_search", rows), [=](State& s) { timeSearchAction(s, alternating, rows); });
    add(named("batched_selection", rows),
        [=](State& s) { batchedSelectionFloor(s, alternating, rows); });
    add(named("mirrored_click", rows), [=](State& s) { mirroredClickAction(s, running); });
    add(named("view_click", rows), [=](State& s) { viewClickFloor(s, running); });
    add(named("copy_all", rows), [=](State& s) { copyAction(s, running); });
    add(named("decode_and_set_clipboard", rows),
        [=](State& s) { decodeAndSetClipboardFloor(s, running); });
    add(named("save_all", rows), [=](State& s) { saveAction(s, running, titles); });
    add(named("write_file", rows),
        [=](State& s) { writeFileFloor(s, running, titles, floorTitles); });
}

void registerStartBenchmarks()
{
    for (const auto& [name, which] : {std::pair{"start_in_process", "program"},
                                      std::pair{"start_empty_window_in_process", "empty"}})
        benchmark::RegisterBenchmark(
            name, [which = std::string(which)](State& s) { startInChild(s, which); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(10)
            ->ReportAggregatesOnly(true);
}

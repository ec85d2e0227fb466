/*
 * Brings the program up without a display and returns it to its start state between tests.
 * startRuntime has to run first, since everything else looks MAINFORM up by name in the runtime.
 * startAfresh then resets that same window instead of building another one, and the list helpers
 * read and fill its controls through control().
 */
#include "offscreen.h"

#include <cstddef>
#include <cstdlib>

#include "globals.h"
#include "procedures.h"
#include "startup.h"

namespace offscreen {

void startRuntime()
{
    static bool started = false;
    if (started) return;
    started = true;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Static because QApplication keeps referring to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "korvane-tests";
    static char* argv[] = {name, nullptr};
    if (!fr::startRuntime(argc, argv)) std::abort();
    bindProgramProcedures();
    fr::loadMainForm();
}

void startAfresh()
{
    resetGlobals();
    fr::Form& form = mainForm();
    for (const char* name : {"LIST1", "LIST2", "COMBO1", "COMBO2"})
        fr::clearRows(fr::control(form, name));
    // Only a set check mark is taken back; the window's topmost state is a separate setting and is
    // cleared either way.
    if (fr::menuChecked(form, "MENUTOPMST")) fr::setMenuChecked(form, "MENUTOPMST", false);
    fr::setTopmost(form, false);
    startProgram();
    // Let the window settle and run what start-up queued (the resize), without main-loop passes.
    fr::processWindowMessages();
    while (fr::eventWaiting()) fr::deliverEvent();
}

fr::Form& mainForm()
{
    return fr::form("MAINFORM");
}

fr::Control& control(const std::string& name)
{
    return fr::control(mainForm(), name);
}

void loadRows(const std::vector<std::string>& rows)
{
    fr::clearRows(control("LIST1"));
    fr::clearRows(control("LIST2"));
    for (const auto& r : rows) fr::appendRow(control("LIST2"), r);
    listFilePath = loadedPath;
}

std::vector<std::string> rowsOf(const std::string& list)
{
    fr::Control& c = control(list);
    std::vector<std::string> rows;
    rows.reserve(static_cast<std::size_t>(fr::rowCount(c)));
    for (int i = 0; i < fr::rowCount(c); ++i) rows.push_back(fr::rowText(c, i));
    return rows;
}

std::vector<int> selectedRows(const std::string& list)
{
    fr::Control& c = control(list);
    std::vector<int> rows;
    for (int i = 0; i < fr::rowCount(c); ++i)
        if (fr::rowSelected(c, i)) rows.push_back(i);
    return rows;
}

}  // namespace offscreen

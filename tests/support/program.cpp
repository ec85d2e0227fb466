#include "program.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "globals.h"
#include "mainloop.h"
#include "procedures.h"
#include "startup.h"
#include "testaccess.h"

namespace {

// One application and one main window per test process; every test starts the program afresh
// on them.
void ensureRuntime()
{
    static bool started = false;
    if (started) return;
    started = true;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "korvane-tests";
    static char* argv[] = {name, nullptr};
    if (!fr::startRuntime(argc, argv)) std::abort();
    bindProgramProcedures();
    fr::loadMainForm();
}

}  // namespace

std::string sjis(std::string_view utf8)
{
    return fr::toSjis(utf8);
}

void ProgramTest::SetUp()
{
    ensureRuntime();
    fr::installScriptedUser(&user);
    resetGlobals();
    fr::Form& form = fr::form("MAINFORM");
    for (const char* name : {"LIST1", "LIST2", "COMBO1", "COMBO2"})
        fr::clearRows(fr::control(form, name));
    if (fr::menuChecked(form, "MENUTOPMST")) fr::setMenuChecked(form, "MENUTOPMST", false);
    fr::setTopmost(form, false);
    startProgram();
    // Let the window settle and run what start-up queued (the resize), without main-loop passes.
    fr::processWindowMessages();
    while (fr::eventWaiting()) fr::deliverEvent();
}

void ProgramTest::TearDown()
{
    fr::installScriptedUser(nullptr);
    if (!folder.empty()) {
        std::error_code ignored;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(folder, ignored);
    }
}

fr::Form& ProgramTest::mainForm()
{
    return fr::form("MAINFORM");
}

fr::Control& ProgramTest::control(const std::string& name)
{
    return fr::control(mainForm(), name);
}

void ProgramTest::pass(int count)
{
    for (int i = 0; i < count; ++i) {
        IVNTSCAN();
        MODESCAN();
        ENDSCAN();
    }
}

void ProgramTest::deliverAll()
{
    fr::processWindowMessages();
    for (int guard = 0; guard < 1000 && fr::eventWaiting(); ++guard) pass();
}

void ProgramTest::loadRows(const std::vector<std::string>& rows)
{
    fr::clearRows(control("LIST1"));
    fr::clearRows(control("LIST2"));
    for (const auto& r : rows) fr::appendRow(control("LIST2"), r);
    listFilePath = "/loaded/by/test.txt";
}

void ProgramTest::clickRow(const std::string& list, int row)
{
    fr::Control& c = control(list);
    const QRect rect = fr::rowRect(c, row);
    ASSERT_FALSE(rect.isEmpty()) << "row " << row << " of " << list << " is not shown";
    QTest::mouseClick(fr::viewportOf(c), Qt::LeftButton, {}, rect.center());
}

void ProgramTest::pressOnWindow(int key, Qt::KeyboardModifiers modifiers)
{
    fr::focusForm(mainForm());
    QTest::keyClick(fr::widgetOf(mainForm())->windowHandle(), static_cast<Qt::Key>(key), modifiers);
    deliverAll();
}

void ProgramTest::expectOnlyMessage(const char* text, fr::Icon icon)
{
    ASSERT_EQ(user.shown.size(), 1u);
    const fr::Prompt& p = user.shown[0];
    EXPECT_EQ(p.kind, fr::Prompt::Kind::Message);
    EXPECT_EQ(p.caption, appTitle);
    EXPECT_EQ(p.text, sjis(text));
    EXPECT_EQ(p.buttons, fr::Buttons::Ok);
    EXPECT_EQ(p.icon, icon);
}

std::string ProgramTest::writeFile(const std::string& name, std::string_view bytes)
{
    if (folder.empty()) {
        char pattern[] = "/tmp/korvane-test-XXXXXX";
        folder = ::mkdtemp(pattern);
    }
    std::string path = folder + "/" + name;
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

/*
 * Lets a GUI test act on the running program as a user would and then look at what came of it.
 * SetUp puts the scripted user in place and starts the window afresh; a test then loads rows,
 * clicks or presses keys, and pass or deliverAll runs the main loop's scans so that the raised
 * events are handled. Prompts shown on the way collect in user.shown, which the expectOnly helpers
 * check. Access to the window and its lists is handed on to offscreen.
 */
#include "program.h"

#include <QApplication>
#include <QKeySequence>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <fstream>

#include "globals.h"
#include "mainloop.h"
#include "sjis.h"
#include "testaccess.h"

std::string sjis(std::string_view utf8)
{
    return fr::toSjis(utf8);
}

void ProgramTest::SetUp()
{
    offscreen::startRuntime();
    // Installed before the start sequence, so that a prompt raised during it already finds someone
    // to answer.
    fr::installScriptedUser(&user);
    offscreen::startAfresh();
}

void ProgramTest::TearDown()
{
    // The runtime outlives the fixture, so it must let go of user before that member is destroyed.
    fr::installScriptedUser(nullptr);
    if (!folder.empty()) {
        // A test may have taken its folder's write permission away, which would stop the removal;
        // errors go into ignored, so a failed clean-up throws nothing.
        std::error_code ignored;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(folder, ignored);
    }
}

fr::Form& ProgramTest::mainForm()
{
    return offscreen::mainForm();
}

fr::Control& ProgramTest::control(const std::string& name)
{
    return offscreen::control(name);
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
    // The limit of 1000 passes ends a test whose events keep raising new ones instead of letting
    // it hang.
    for (int guard = 0; guard < 1000 && fr::eventWaiting(); ++guard) pass();
}

void ProgramTest::loadRows(const std::vector<std::string>& rows)
{
    offscreen::loadRows(rows);
}

std::vector<std::string> ProgramTest::rowsOf(const std::string& list)
{
    return offscreen::rowsOf(list);
}

std::vector<int> ProgramTest::selectedRows(const std::string& list)
{
    return offscreen::selectedRows(list);
}

void ProgramTest::clickRow(const std::string& list, int row)
{
    fr::Control& c = control(list);
    const QRect rect = fr::rowRect(c, row);
    // Leaves clickRow only, not the calling test. After the click nothing is delivered here: the
    // caller runs the passes itself.
    ASSERT_FALSE(rect.isEmpty()) << "row " << row << " of " << list << " is not shown";
    QTest::mouseClick(fr::viewportOf(c), Qt::LeftButton, {}, rect.center());
}

void ProgramTest::pressOnWindow(int key, Qt::KeyboardModifiers modifiers)
{
    fr::focusForm(mainForm());
    QTest::keyClick(fr::widgetOf(mainForm())->windowHandle(), static_cast<Qt::Key>(key), modifiers);
    deliverAll();
}

void ProgramTest::openModalWith(int key, Qt::KeyboardModifiers modifiers, const std::string& form,
                                const std::function<void(fr::Form&)>& inside)
{
    bool ran = false;
    // Set before the key is pressed, because the form opens and must close again inside
    // pressOnWindow.
    user.onModalShown = [&] {
        ran = true;
        inside(fr::form(form));
    };
    fr::processWindowMessages();
    pressOnWindow(key, modifiers);
    ASSERT_TRUE(ran) << QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key)))
                            .toString()
                            .toStdString()
                     << " did not open " << form;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the form is still open";
}

void ProgramTest::pressButton(const std::string& button)
{
    QTest::mouseClick(fr::widgetOf(control(button)), Qt::LeftButton);
    deliverAll();
}

void ProgramTest::expectOnlyMessage(const char* text, fr::Icon icon)
{
    expectOnlyMessage(appTitle, text, icon);
}

void ProgramTest::expectOnlyMessage(const std::string& caption, const char* text, fr::Icon icon)
{
    ASSERT_EQ(user.shown.size(), 1u);
    const fr::Prompt& p = user.shown[0];
    EXPECT_EQ(p.kind, fr::Prompt::Kind::Message);
    // The caption is compared as given, while text is UTF-8 and converted first.
    EXPECT_EQ(p.caption, caption);
    EXPECT_EQ(p.text, sjis(text));
    EXPECT_EQ(p.buttons, fr::Buttons::Ok);
    EXPECT_EQ(p.icon, icon);
}

void ProgramTest::expectOnlyDialog(fr::Prompt::Kind kind)
{
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0].kind, kind);
}

void ProgramTest::expectOnlyDialog(fr::Prompt::Kind kind, const char* caption, const char* text)
{
    expectOnlyDialog(kind);
    // A failed ASSERT in the other overload returns from that overload only, so the count is
    // checked again before shown[0] is read.
    if (user.shown.size() != 1) return;
    const fr::Prompt& dialog = user.shown[0];
    EXPECT_EQ(dialog.caption, sjis(caption));
    EXPECT_EQ(dialog.text, sjis(text));
    EXPECT_EQ(dialog.filter, sjis("ﾃｷｽﾄﾌｧｲﾙ(*.TXT);その他のﾌｧｲﾙ(*.*)"));
}

std::string ProgramTest::writeFile(const std::string& name, std::string_view bytes)
{
    if (folder.empty()) {
        char pattern[] = "/tmp/korvane-test-XXXXXX";
        // mkdtemp fills in the pattern in place; later calls in the same test reuse the folder.
        folder = ::mkdtemp(pattern);
    }
    std::string path = folder + "/" + name;
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Saving the chosen titles and copying them to the clipboard: dialog, file bytes, replacing a
// read-only file, a save that cannot be written, undecodable bytes, and the clipboard road.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QWidget>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "child.h"
#include "globals.h"
#include "loading.h"
#include "program.h"
#include "saving.h"
#include "sjis.h"
#include "testaccess.h"

namespace {

// Reads in binary, so CR LF pairs and the closing 0x1A come back byte for byte. A file that cannot
// be opened gives an empty string, the same as an empty file, so tests that care whether the file
// exists check that separately.
std::string contentOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Rows that show every way a title is cut from its row.
const std::vector<std::string> titleRows = {
    sjis("　第一部"),                          // untimed, leading blank kept
    sjis("19:00:00  「春の海」    箏：宮城"),  // four blanks: the title alone
    sjis("19:03:10 ひまわり  ワルツ"),         // two blanks: joined
    "",                                        // empty untimed row
    sjis("19:20:00   カノン   ニ長調  "),      // three blanks keep one
    "19:30:00",                                // time alone: empty title
};

}  // namespace

// Tests script the save dialog's answer in user.paths and read the prompts that came up from
// user.shown, where the dialog stands before any message. listFilePath moves to the target after a
// good save and stays at loadedPath after a cancelled or failed one.
class SavingTest : public ProgramTest {
protected:
    // After a save that could not be written: the message, the old file alone and unchanged,
    // listFilePath and the list as they were.
    void expectFailedSave(const std::string& old)
    {
        // The dialog and the message make two entries; expectOnlyMessage wants one, so the dialog
        // is dropped first. A failed ASSERT here leaves this helper but not the test that called
        // it.
        ASSERT_EQ(user.shown.size(), 2u);
        user.shown.erase(user.shown.begin());  // the dialog
        expectOnlyMessage("ファイルを書き込めません。", fr::Icon::Stop);
        EXPECT_EQ(listFilePath, loadedPath);
        EXPECT_EQ(fr::rowCount(control("LIST2")), static_cast<int>(titleRows.size()));
        EXPECT_EQ(contentOf(old), "old content\r\n");
        // The one entry allowed is the old file itself, so a partly written file under another
        // name would raise the count to 2. Callers must therefore keep the folder free of other
        // files.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                                std::filesystem::directory_iterator()),
                  1)
            << "something was left beside the old file";
    }

    // Writes the file and removes it again, which leaves a path in the test folder where nothing
    // exists, so the save has no old file to deal with.
    std::string targetIn(const std::string& name)
    {
        std::string path = writeFile(name, "");
        std::filesystem::remove(path);
        return path;
    }
};

TEST_F(SavingTest, F5ShowsSaveDialogAndWritesAllTitles)
{
    loadRows(titleRows);
    const std::string target = targetIn("titles.txt");
    user.paths = {target};
    pressOnWindow(Qt::Key_F5);

    expectOnlyDialog(fr::Prompt::Kind::SaveFile, "テキストファイルの保存", "無題.TXT");

    // Each row gives one line, also where its title is empty: the empty row and the bare
    // "19:30:00" both become a lone CR LF. The row with "カノン   ニ長調  " keeps one blank in the
    // middle and loses those at the end. One 0x1A closes the file after the last line.
    EXPECT_EQ(contentOf(target), sjis("　第一部\r\n「春の海」\r\nひまわりワルツ\r\n\r\n"
                                      "カノン ニ長調\r\n\r\n") +
                                     "\x1a");
    EXPECT_EQ(listFilePath, target);
    EXPECT_EQ(fr::rowCount(control("LIST2")), static_cast<int>(titleRows.size()));
}

TEST_F(SavingTest, SelectedRowsAloneAreSavedInListOrder)
{
    loadRows(titleRows);
    // Row 4 is selected before row 2, so output in the order of selection would put カノン first and
    // fail the check below.
    fr::setRowSelected(control("LIST2"), 4, true);
    fr::setRowSelected(control("LIST2"), 2, true);
    const std::string target = targetIn("chosen.txt");
    user.paths = {target};
    MENUSAVE_ON(mainForm());
    EXPECT_EQ(contentOf(target), sjis("ひまわりワルツ\r\nカノン ニ長調\r\n") + "\x1a");
    // Saving leaves the selection standing, so the same rows can be saved or copied again.
    EXPECT_EQ(fr::selectedCount(control("LIST2")), 2);
}

TEST_F(SavingTest, CancelledDialogWritesNothing)
{
    loadRows(titleRows);
    MENUSAVE_ON(mainForm());  // no path scripted: the dialog answers chrEsc
    expectOnlyDialog(fr::Prompt::Kind::SaveFile);
    EXPECT_EQ(listFilePath, loadedPath);
}

TEST_F(SavingTest, NothingLoadedIsReportedBySaveAndCopy)
{
    // A known text in the clipboard shows that a refused copy does not even clear it.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    for (auto procedure : {MENUSAVE_ON, MENUCOPY_ON}) {
        user.shown.clear();
        // A path is scripted although no dialog is expected: a save that went on regardless would
        // create never.txt and be caught after the loop.
        user.paths = {targetIn("never.txt")};
        procedure(mainForm());
        expectOnlyMessage("ファイルが読み込まれていません。", fr::Icon::Information);
    }
    EXPECT_FALSE(std::filesystem::exists(folder + "/never.txt"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

TEST_F(SavingTest, ReadOnlyFileIsReplacedByAWritableOne)
{
    loadRows(titleRows);
    fr::setRowSelected(control("LIST2"), 1, true);
    const std::string target = writeFile("old.txt", "old content\r\n");
    // Mode 0444 stops an ordinary user from opening the file for writing, but POSIX still lets a
    // file be replaced by anyone who may write to its folder.
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    user.paths = {target};
    MENUSAVE_ON(mainForm());
    EXPECT_EQ(user.shown.size(), 1u);  // the dialog alone
    EXPECT_EQ(contentOf(target), sjis("「春の海」\r\n") + "\x1a");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_NE(st.st_mode & S_IWUSR, 0u) << "the new file is read-only";
}

TEST_F(SavingTest, FileInAFolderThatCannotBeWrittenKeepsTheOldOne)
{
    loadRows(titleRows);
    const std::string old = writeFile("titles.txt", "old content\r\n");
    // An ordinary user saves over the old file in a folder with mode 0555, where no new entry can
    // be made. Mode bits do not bind root, so root gets a path whose folder is missing. In both
    // cases the old file must stay as it was.
    std::string target = old;
    if (::geteuid() == 0)
        target = folder + "/gone/titles.txt";  // root writes into any folder, but not a gone one
    else
        ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    user.paths = {target};
    MENUSAVE_ON(mainForm());
    expectFailedSave(old);
}

TEST_F(SavingTest, ATargetThatIsNoRegularFileIsRefused)
{
    loadRows(titleRows);
    const std::string fifo = targetIn("fifo");
    // Opening a FIFO for writing normally blocks until a reader opens it, and none does here, so a
    // save that did not check the kind of file first could hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/null", folder + "/to-null.txt");
    for (const std::string& target : {fifo, folder + "/to-null.txt", std::string("/dev/null")}) {
        SCOPED_TRACE(target);
        // Each target adds a dialog and a message, so the record starts empty for each one.
        user.shown.clear();
        user.paths = {target};
        MENUSAVE_ON(mainForm());
        ASSERT_EQ(user.shown.size(), 2u);
        user.shown.erase(user.shown.begin());  // the dialog
        expectOnlyMessage("ファイルを書き込めません。", fr::Icon::Stop);
        EXPECT_EQ(listFilePath, loadedPath);
    }
    // A save that replaced its target would leave a regular file under the same name. These checks
    // show that the FIFO, the link and the device kept their kinds.
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_TRUE(std::filesystem::is_symlink(folder + "/to-null.txt"));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST_F(SavingTest, DiskFullWhileWritingKeepsTheOldOne)
{
    loadRows(titleRows);
    const std::string old = writeFile("titles.txt", "old content\r\n");
    user.paths = {old};
    // A file size limit makes the writes fail as a full disk does.
    ::signal(SIGXFSZ, SIG_IGN);
    // Past the limit a write raises SIGXFSZ, which would end the process by default. Once it is
    // ignored, the write fails with EFBIG and the program sees an ordinary error.
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit before = limit;
    // The first title line alone takes 10 bytes, four double-byte characters and CR LF, so 8
    // cannot hold the text. The hard limit stays as it was, so the soft one can be raised again
    // without privileges.
    limit.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    MENUSAVE_ON(mainForm());
    // The limit covers every file this process writes, so it is lifted before the checks report
    // anything.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &before), 0);
    expectFailedSave(old);
}

#if !defined(KORVANE_UNDER_ASAN)
namespace {

// The address space this process uses now, from its status.
rlim_t addressSpaceInUse()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line) && !line.starts_with("VmSize:")) continue;
    // "VmSize:" is seven characters long. stoull skips the blanks after it and stops before the
    // unit; the kernel counts in kB of 1024 bytes, hence the factor.
    return std::stoull(line.substr(7)) * 1024;
}

}  // namespace

// Limits the address space so that large allocations fail while small ones still succeed.
// AddressSanitizer reserves a huge address range of its own, which does not go together with such
// a limit, so the test is left out there.
TEST_F(SavingTest, NoMemoryForTheTitlesKeepsFileClipboardAndList)
{
    // 64 MiB of rows, and room for far less besides them.
    const std::vector<std::string> rows(4096,
                                        "19:00:00 " + std::string(std::size_t{16} * 1024, 'x'));
    loadRows(rows);
    const std::string old = writeFile("titles.txt", "old content\r\n");
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("kept"));
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &before), 0);
    rlimit limit = before;
    // The limit is set from what is in use now, after the rows are loaded: 24 MiB more is enough
    // for a message but not for 64 MiB of titles.
    limit.rlim_cur = addressSpaceInUse() + (24 << 20);
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &limit), 0);
    user.paths = {old};
    MENUSAVE_ON(mainForm());
    MENUCOPY_ON(mainForm());
    // Room for the two blocks (192 MiB), not for their text as the clipboard takes it (256 MiB).
    limit.rlim_cur = addressSpaceInUse() + (300 << 20);
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &limit), 0);
    // This copy gets further than the first: two blocks of 64 Mi characters, at two bytes each in
    // a QString, are the 256 MiB that no longer fit.
    MENUCOPY_ON(mainForm());
    // The checks below allocate memory themselves, so the limit goes first.
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &before), 0);

    EXPECT_EQ(clipboard->text(), QStringLiteral("kept"));
    // A copy shows the wait cursor while it works; a failed one must put the arrow back too.
    EXPECT_EQ(fr::widgetOf(mainForm())->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(fr::rowCount(control("LIST2")), 4096);
    // Both entries come from the save, its dialog and its message. The two failed copies show
    // nothing.
    ASSERT_EQ(user.shown.size(), 2u);
    user.shown.erase(user.shown.begin());  // the dialog
    expectOnlyMessage("ファイルを書き込めません。", fr::Icon::Stop);
    EXPECT_EQ(listFilePath, loadedPath);
    EXPECT_EQ(contentOf(old), "old content\r\n");
    // With the memory back both work: it was the memory.
    user.paths = {old};
    MENUSAVE_ON(mainForm());
    // 4096 lines of 16384 characters and CR LF, with the closing 0x1A: 67,117,057 bytes.
    EXPECT_EQ(contentOf(old).size(), 4096 * (16 * 1024 + 2) + 1);
    MENUCOPY_ON(mainForm());
    // Twice the lines, once plain and once half-width; "x" has the same length in both. The
    // clipboard text has no 0x1A.
    EXPECT_EQ(clipboard->text().size(), 2 * 4096 * (16 * 1024 + 2));
}

TEST_F(SavingTest, APasteThatFindsNoMemoryGetsNothingAndTheCopyStays)
{
    // Another program's paste takes the text as UTF-8, made when it asks: 64 MiB of text.
    loadRows(
        std::vector<std::string>(2048, "19:00:00 " + std::string(std::size_t{16} * 1024, 'x')));
    MENUCOPY_ON(mainForm());
    // The clipboard owns this object, so it is not deleted here. No copy may come between this
    // line and the last use of the pointer.
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &before), 0);
    rlimit limit = before;
    limit.rlim_cur = addressSpaceInUse() + (24 << 20);
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &limit), 0);
    const QByteArray starved = copied->data(QStringLiteral("text/plain"));
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &before), 0);

    // The failed request must end in empty data; an exception escaping from it would end the test.
    EXPECT_TRUE(starved.isEmpty());
    // Two blocks of 2048 lines with 16386 characters each. All are ASCII, so the count of UTF-8
    // bytes and the count of QString characters agree and one number serves both checks.
    const std::size_t length = std::size_t{2} * 2048 * (16 * 1024 + 2);
    EXPECT_EQ(copied->data(QStringLiteral("text/plain")).size(), length);
    EXPECT_EQ(QGuiApplication::clipboard()->text().size(), length);
    EXPECT_EQ(fr::rowCount(control("LIST2")), 2048);
}
#endif

TEST_F(SavingTest, UndecodableBytesOfAnUntimedRowSurviveLoadAndSave)
{
    const std::string source = KORVANE_TEST_DATA "/undecodable_note.txt";
    const std::string note = "\x83\x81\x83\x82 \xfd\xfe\xff \x85\x40 \x80\xa0 \x82";
    // EF BF BD is U+FFFD in UTF-8, the character that stands for bytes that cannot be decoded.
    // Without one in the result, the round trip would prove nothing.
    ASSERT_NE(fr::fromSjis(note).find("\xef\xbf\xbd"), std::string::npos)
        << "the fixture decodes cleanly and shows nothing";
    user.paths = {source};
    MENULOAD_ON(mainForm());
    ASSERT_EQ(fr::rowCount(control("LIST2")), 2);
    // The list holds the row's own bytes; text that had been through a decoder would already have
    // lost some of them.
    EXPECT_EQ(fr::rowText(control("LIST2"), 0), note);

    const std::string target = targetIn("back.txt");
    user.paths = {target};
    fr::setRowSelected(control("LIST2"), 0, true);
    MENUSAVE_ON(mainForm());
    EXPECT_EQ(contentOf(target), note + "\r\n\x1a");
    // Compares with the fixture's own bytes as well, so the constant above and the file cannot
    // drift apart. The 2 takes in the row's CR LF.
    EXPECT_EQ(contentOf(target), contentOf(source).substr(0, note.size() + 2) + "\x1a");
}

TEST_F(SavingTest, CopyPutsPlainAndHalfWidthBlocksOfTheChosenRows)
{
    user.paths = {KORVANE_TEST_DATA "/short_programme.txt"};
    MENULOAD_ON(mainForm());
    ASSERT_EQ(fr::rowCount(control("LIST2")), 7);
    fr::setRowSelected(control("LIST2"), 2, true);
    fr::setRowSelected(control("LIST2"), 4, true);

    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("what was there"));
    // Starts as the arrow, so the check for the wait cursor also fails if the clipboard never
    // reports a change.
    Qt::CursorShape whileBuilding = Qt::ArrowCursor;
    const auto watch = QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, [&] {
        whileBuilding = fr::widgetOf(mainForm())->cursor().shape();
    });
    MENUCOPY_ON(mainForm());
    // The handler writes to a local variable, so it is disconnected before that goes out of scope.
    QObject::disconnect(watch);

    // Both rows come plain first, then both again in half width, where a voiced kana becomes two
    // characters and the long mark a hyphen.
    EXPECT_EQ(clipboard->text().toStdString(),
              "ひまわりワルツ　ＮＯ．２\r\n"
              "「ガーシュウィン」ラプソディ・イン・ブルー\r\n"
              "ﾋﾏﾜﾘﾜﾙﾂ NO.2\r\n"
              "(ｶﾞ-ｼｭｳｨﾝ)ﾗﾌﾟｿﾃﾞｨ.ｲﾝ.ﾌﾞﾙ-\r\n");
    EXPECT_EQ(whileBuilding, Qt::WaitCursor);
    EXPECT_EQ(fr::widgetOf(mainForm())->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(user.shown.size(), 1u);  // the open dialog alone
}

TEST_F(SavingTest, CtrlCWithoutSelectionCopiesEveryRow)
{
    loadRows({sjis("第一部"), sjis("19:00:00  「あ」「い」"), sjis("19:03:00  げーむ")});
    pressOnWindow(Qt::Key_C, Qt::ControlModifier);
    // In half width the first bracket pair becomes parentheses and the second stays as small
    // corner brackets. Hiragana turn into katakana, and kanji are left as they are.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              "第一部\r\n「あ」「い」\r\nげーむ\r\n"
              "第一部\r\n(ｱ)｢ｲ｣\r\nｹﾞ-ﾑ\r\n");
}

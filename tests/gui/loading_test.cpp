// Loading a time list: the open-file dialog, drops on the window and on LIST2, and the files that
// must not replace the list (too many lines, unreadable, gone before the read).
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <string>
#include <vector>

#include "child.h"
#include "globals.h"
#include "loading.h"
#include "program.h"
#include "testaccess.h"

namespace {

const std::string programme = KORVANE_TEST_DATA "/short_programme.txt";

// The rows of short_programme.txt: CR LF ends and a final byte 26 that is not a row.
std::vector<std::string> programmeRows()
{
    return {
        sjis("第一部　オープニング"),
        sjis("19:00:00  「春の海」    箏：宮城"),
        sjis("19:03:10 ひまわり  ワルツ　ＮＯ．２"),
        sjis("  休憩（１５分）  "),
        sjis("19:20:00  「ガーシュウィン」ラプソディ・イン・ブルー    ピアノ：山田"),
        "",
        sjis("19:40:00  アンコール"),
    };
}

const std::vector<std::string> oldRows = {"19:00:00 old", "19:03:00 list"};

}  // namespace

class LoadingTest : public ProgramTest {
protected:
    // An old list with its playing times shown, as a load finds it.
    void showOldList()
    {
        loadRows(oldRows);
        fr::appendRow(control("LIST1"), " 03:00");
        fr::appendRow(control("LIST1"), " --:--");
    }

    void expectOldListKept()
    {
        EXPECT_EQ(rowsOf("LIST2"), oldRows);
        EXPECT_EQ(fr::rowCount(control("LIST1")), 2);
        EXPECT_EQ(listFilePath, loadedPath);
    }
};

TEST_F(LoadingTest, MenuShowsOpenDialogAndLoadsTheFileUnchanged)
{
    showOldList();
    user.paths = {programme};
    pressOnWindow(Qt::Key_F4);

    expectOnlyDialog(fr::Prompt::Kind::OpenFile, "テキストファイルのオープン", "テキストファイル");

    EXPECT_EQ(rowsOf("LIST2"), programmeRows());
    EXPECT_EQ(fr::rowCount(control("LIST1")), 0);
    EXPECT_EQ(fr::selectedCount(control("LIST2")), 0);
    EXPECT_EQ(listFilePath, programme);
}

TEST_F(LoadingTest, CancelledDialogChangesNothing)
{
    showOldList();
    pressOnWindow(Qt::Key_F4);  // no path scripted: the dialog answers chrEsc
    expectOnlyDialog(fr::Prompt::Kind::OpenFile);
    expectOldListKept();
}

// Drops arrive as real Qt drag-and-drop events on the widget under the pointer.
enum class DropTarget { Window, List2 };

QUrl fileUrl(const std::string& path)
{
    return QUrl::fromLocalFile(QString::fromStdString(path));
}

class DropTest : public LoadingTest, public ::testing::WithParamInterface<DropTarget> {
protected:
    QWidget* target()
    {
        return GetParam() == DropTarget::Window ? fr::clientOf(mainForm())
                                                : fr::widgetOf(control("LIST2"));
    }

    void drop(const std::vector<std::string>& paths)
    {
        QList<QUrl> urls;
        for (const std::string& p : paths) urls << fileUrl(p);
        drop(urls);
    }

    // The source offers a copy or a move and proposes the move, as with Shift held: each step
    // must be taken as a copy all the same.
    void drop(const QList<QUrl>& urls)
    {
        QMimeData mime;
        mime.setUrls(urls);
        const QPoint at = target()->rect().center();
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, offered, &mime, Qt::LeftButton, Qt::ShiftModifier);
        ASSERT_EQ(enter.proposedAction(), Qt::MoveAction);
        QDragMoveEvent move(at, offered, &mime, Qt::LeftButton, Qt::ShiftModifier);
        QDropEvent dropped(QPointF(at), offered, &mime, Qt::LeftButton, Qt::ShiftModifier);
        for (QDropEvent* step : std::initializer_list<QDropEvent*>{&enter, &move, &dropped}) {
            QCoreApplication::sendEvent(target(), step);
            ASSERT_TRUE(step->isAccepted()) << "refused at step " << step->type();
            EXPECT_EQ(step->dropAction(), Qt::CopyAction) << "at step " << step->type();
        }
        deliverAll();
    }
};

TEST_P(DropTest, OneFileLoads)
{
    showOldList();
    drop({programme});
    EXPECT_TRUE(user.shown.empty());
    EXPECT_EQ(rowsOf("LIST2"), programmeRows());
    EXPECT_EQ(fr::rowCount(control("LIST1")), 0);
    EXPECT_EQ(listFilePath, programme);
}

TEST_P(DropTest, AFileNamedInShiftJisLoadsByTheBytesOfItsName)
{
    showOldList();
    const std::string name = sjis("テスト.txt");
    const std::string path = writeFile(name, "19:00:00 a\r\n");
    // As a file manager encodes such a name: each byte that is not ASCII percent-encoded.
    drop(QList<QUrl>{QUrl::fromEncoded(fileUrl(folder).toEncoded() + "/%83e%83X%83g.txt")});
    EXPECT_TRUE(user.shown.empty());
    EXPECT_EQ(rowsOf("LIST2"), std::vector<std::string>{"19:00:00 a"});
    EXPECT_EQ(listFilePath, path);
}

TEST_P(DropTest, ADragThatCanOnlyBeAMoveIsRefused)
{
    showOldList();
    QMimeData mime;
    mime.setUrls({fileUrl(programme)});
    QDragEnterEvent enter(target()->rect().center(), Qt::MoveAction, &mime, Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(target(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    deliverAll();
    expectOldListKept();
}

TEST_P(DropTest, AnythingButOneReadableFileKeepsTheList)
{
    const std::string file = writeFile("one.txt", "19:00:00 a\r\n");
    struct Case {
        const char* what;
        QList<QUrl> items;
        const char* message;
        fr::Icon icon;
    };
    const Case cases[] = {
        {"two files",
         {fileUrl(file), fileUrl(programme)},
         "ドロップできるファイルは１つのみです。",
         fr::Icon::Information},
        // Another machine's item counts as one: the file beside it is one of two.
        {"a file and another machine's",
         {fileUrl(programme), QUrl(QStringLiteral("sftp://elsewhere/running.txt"))},
         "ドロップできるファイルは１つのみです。",
         fr::Icon::Information},
        {"a folder", {fileUrl(folder)}, "ファイルを読み込めません。", fr::Icon::Stop},
        {"a missing file",
         {fileUrl(folder + "/gone.txt")},
         "ファイルを読み込めません。",
         fr::Icon::Stop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showOldList();
        user.shown.clear();
        drop(c.items);
        expectOnlyMessage(c.message, c.icon);
        expectOldListKept();
    }
}

INSTANTIATE_TEST_SUITE_P(OnWindowAndList, DropTest,
                         ::testing::Values(DropTarget::Window, DropTarget::List2),
                         [](const auto& info) {
                             return info.param == DropTarget::Window ? "Window" : "List2";
                         });

TEST_F(LoadingTest, FileWithMoreRowsThanAListHoldsIsRefused)
{
    std::string longest;
    for (int i = 0; i < 32767; ++i) longest += "x\r\n";
    const std::string fits = writeFile("fits.txt", longest);
    const std::string tooLong = writeFile("too-long.txt", longest + "x\r\n");

    showOldList();
    user.paths = {tooLong};
    MENULOAD_ON(mainForm());
    ASSERT_EQ(user.shown.size(), 2u);
    user.shown.erase(user.shown.begin());  // the dialog
    expectOnlyMessage("行数が多すぎるため読み込めません。", fr::Icon::Stop);
    expectOldListKept();

    user.shown.clear();
    user.paths = {fits};
    MENULOAD_ON(mainForm());
    EXPECT_EQ(user.shown.size(), 1u);  // the dialog alone
    EXPECT_EQ(fr::rowCount(control("LIST2")), 32767);
    EXPECT_EQ(fr::rowText(control("LIST2"), 32766), "x");
    EXPECT_EQ(listFilePath, fits);
}

TEST_F(LoadingTest, UnreadableFileKeepsTheList)
{
    const std::string locked = writeFile("locked.txt", "19:00:00 a\r\n");
    ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    showOldList();
    user.paths = {locked};
    // Root reads a file without read permission: the load runs as an ordinary user.
    const int status = inChild(
        [&] {
            MENULOAD_ON(mainForm());
            EXPECT_EQ(user.shown.size(), 2u);
            if (!user.shown.empty()) user.shown.erase(user.shown.begin());  // the dialog
            expectOnlyMessage("ファイルを読み込めません。", fr::Icon::Stop);
            expectOldListKept();
            return HasFailure() ? 1 : 0;
        },
        true);
    EXPECT_EQ(status, 0);
}

TEST_F(LoadingTest, FileGoneBeforeTheReadKeepsTheList)
{
    showOldList();
    const std::string file = writeFile("soon-gone.txt", "19:00:00 a\r\n19:03:00 b\r\n");
    user.paths = {file};
    MENULOAD_ON(mainForm());
    ASSERT_EQ(listFilePath, file);
    fr::appendRow(control("LIST1"), " 03:00");

    // Read again once the file is gone, as after a test open that still found it.
    ASSERT_EQ(::unlink(file.c_str()), 0);
    user.shown.clear();
    FILREAD();
    expectOnlyMessage("ファイルを読み込めません。", fr::Icon::Stop);
    EXPECT_EQ(rowsOf("LIST2"), (std::vector<std::string>{"19:00:00 a", "19:03:00 b"}));
    EXPECT_EQ(fr::rowCount(control("LIST1")), 1);
    EXPECT_EQ(listFilePath, loadedPath);  // where the path stood before that load
}

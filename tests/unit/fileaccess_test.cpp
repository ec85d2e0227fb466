/*
 * Checks the channel-based file functions against real files: FOPEN in modes I, B and O, taking
 * rows or bytes, printing lines, FCLOSE, and the attribute functions GETFA and CHGFA. The fixture
 * supplies a temporary folder and closes channel 3, which nearly all tests use. Saves are judged
 * by what the target holds afterwards and, through namesIn, by what else lies beside it. Cases
 * that need a limit, an ordinary user's rights or an abrupt end run through inChild; the child's
 * exit status tells which step went wrong, and the parent then looks at the files.
 */
#include "fileaccess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "child.h"
#include "sjis_literal.h"

namespace {

namespace fs = std::filesystem;

// Lies outside the fixture's folder, where nothing puts it back after a test, so the tests open it
// for reading only.
const std::string timeList = std::string(KORVANE_TEST_DATA) + "/running_order.txt";

std::string contentOf(const fs::path& path)
{
    // Binary, so that CR LF and the final Ctrl-Z are compared as they are on disk. A file that
    // cannot be opened gives an empty string, just as an empty file does.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> namesIn(const fs::path& folder)
{
    // Sorted by bytes, since the order of a directory iterator is unspecified. Names with a
    // leading dot are included, so a save's leftover file shows up in the comparisons; subfolders
    // are listed but not entered.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t permissionsOf(const fs::path& path)
{
    struct stat st {};
    // The mask drops the file type and keeps the permission, set-id and sticky bits. Links are
    // followed, and a path that cannot be examined gives 0.
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

struct stat statOf(const fs::path& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st;
}

bool save(const fs::path& target, const std::string& line, std::int16_t channel = 3)
{
    // A whole save of one line: save(p, "new") leaves "new", CR LF and Ctrl-Z in p. printLine
    // answers nothing, so a failed write shows up in the result of FCLOSE.
    if (FOPEN(target.string(), "O", channel) != 0) return false;
    printLine(channel, line);
    return FCLOSE(channel) == 0;
}

std::vector<std::string> readRows(std::int16_t channel)
{
    // Uses up the channel: a second takeLines on it ends the program, as the death test shows.
    // value() throws when the file could not be read, which fails the test.
    const LineBlock lines = takeLines(channel).value();
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < lines.count(); ++i) rows.emplace_back(lines.line(i));
    return rows;
}

// Gives a test its own folder and an unused channel 3. Channels belong to the process, not to the
// fixture, so one left open would still be open in the next test.
class FileAccess : public testing::Test {
protected:
    void SetUp() override
    {
        std::string name = (fs::temp_directory_path() / "korvane-unit-XXXXXX").string();
        // mkdtemp writes the final name into the string itself. It creates the folder with mode
        // 0700, which is why tests whose child becomes the user nobody first open it to 0755.
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        dir = name;
    }
    void TearDown() override
    {
        // Comes before the removal, because a test that stopped early may still have an output
        // file under way here. On a channel that is not open it does nothing.
        FCLOSE(3);
        // chmod follows links: a link to a device or a file outside must not be touched.
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (!entry.is_symlink()) ::chmod(entry.path().c_str(), 0755);
        // Works only once the modes are put back: an ordinary user cannot delete the entries of a
        // folder left at 0555.
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(FileAccess, ReadsTheRowsOfATimeListAndLeavesTheFileAsItWas)
{
    const std::string before = contentOf(timeList);
    const std::int16_t attributes = GETFA(timeList);
    ASSERT_EQ(FOPEN(timeList, "I", 3), 0);
    // Rows come back untrimmed: the empty row counts as a row, and the blanks at both ends of the
    // fifth are kept.
    EXPECT_EQ(readRows(3),
              (std::vector<std::string>{sjis("第一部"), sjis("19:00:00  序曲「春」    作曲者"),
                                        sjis("19:05:30 ワルツ"), "", sjis("  休憩  "),
                                        sjis("19:30:00 ラルゴ")}));
    EXPECT_EQ(FCLOSE(3), 0);
    EXPECT_EQ(contentOf(timeList), before);
    EXPECT_EQ(GETFA(timeList), attributes);
}

TEST_F(FileAccess, HandsAllRowsOverInOneBlock)
{
    ASSERT_EQ(FOPEN(timeList, "I", 3), 0);
    EXPECT_FALSE(channelAtEnd(3));
    // Taking the block moves the channel to its end while it is still open. The rows are looked at
    // after FCLOSE, so the block must not depend on the open channel.
    const LineBlock lines = takeLines(3).value();
    EXPECT_TRUE(channelAtEnd(3));
    EXPECT_EQ(FCLOSE(3), 0);
    ASSERT_EQ(lines.count(), 6u);
    EXPECT_EQ(lines.line(0), sjis("第一部"));
    EXPECT_EQ(lines.line(3), "");
    EXPECT_EQ(lines.line(5), sjis("19:30:00 ラルゴ"));
    EXPECT_EQ(lines.starts[0], 0u);
}

TEST_F(FileAccess, ReadsBytesWhole)
{
    ASSERT_EQ(FOPEN(timeList, "B", 3), 0);
    EXPECT_FALSE(channelAtEnd(3));
    // Mode B splits nothing and drops nothing: line ends and any final Ctrl-Z are part of the
    // result.
    EXPECT_EQ(readBytes(3), contentOf(timeList));
    EXPECT_TRUE(channelAtEnd(3));
}

TEST_F(FileAccess, RefusesMissingPathsFoldersAndSpecialFiles)
{
    writeFile(dir / "inside.txt", "kept");
    // A plain open for reading waits on a FIFO that has no writer, so a missing check would hang
    // the test rather than fail it.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    for (const char* mode : {"I", "B", "O"}) {
        EXPECT_EQ(FOPEN(dir.string(), mode, 3), -1) << mode;
        // Appending an empty name gives the folder's path with a slash at its end, a second
        // spelling that must be refused as well.
        EXPECT_EQ(FOPEN((dir / "").string(), mode, 3), -1) << mode;
    }
    for (const char* mode : {"I", "B"}) {
        EXPECT_EQ(FOPEN((dir / "missing.txt").string(), mode, 3), -1) << mode;
        EXPECT_EQ(FOPEN((dir / "fifo").string(), mode, 3), -1) << mode;  // and does not block
    }
    EXPECT_EQ(FOPEN((dir / "no folder" / "new.txt").string(), "O", 3), -1);
    // The refused saves made neither the missing folder nor a file of their own.
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"fifo", "inside.txt"}));
    EXPECT_EQ(contentOf(dir / "inside.txt"), "kept");
    EXPECT_EQ(FCLOSE(3), 0);
}

TEST_F(FileAccess, RefusesAFileLargerThanTheLimitWithoutReadingIt)
{
    const fs::path huge = dir / "disk.img";
    // Begins with a proper row, so that the size is what the refusal rests on.
    writeFile(huge, "19:00:00 a\r\n");
    fs::resize_file(huge, maxFileBytes + 1);  // sparse: no disk space taken
    for (const char* mode : {"I", "B"}) EXPECT_EQ(FOPEN(huge.string(), mode, 3), -1) << mode;
    EXPECT_EQ(fs::file_size(huge), maxFileBytes + 1);
}

TEST_F(FileAccess, SplitsAFileTooLongForAListOnlyToTheRowAfterTheLimit)
{
    std::string rows;
    // Each row holds its own index. Reading "32767" at index maxListRows therefore shows that the
    // rows are in order and none was skipped: 32768 of the 40000 come back, one more than a list
    // takes.
    for (int i = 0; i < 40000; ++i) rows += std::to_string(i) + "\r\n";
    writeFile(dir / "long.txt", rows);
    ASSERT_EQ(FOPEN((dir / "long.txt").string(), "I", 3), 0);
    const LineBlock lines = takeLines(3).value();
    ASSERT_EQ(lines.count(), maxListRows + 1);
    EXPECT_EQ(lines.line(maxListRows), "32767");
}

#if !defined(KORVANE_UNDER_ASAN)
TEST_F(FileAccess, NoMemoryForAFileIsAnUnreadableFile)
{
    const fs::path big = dir / "big.txt";
    writeFile(big, "19:00:00 a\r\n");
    fs::resize_file(big, 64 << 20);  // sparse: reads as NULs
    // A lowered address-space limit would stay with the process for all later tests, hence the
    // child.
    const int status = inChild([&] {
        std::ifstream statusFile("/proc/self/status");
        std::string line;
        while (std::getline(statusFile, line) && !line.starts_with("VmSize:")) continue;
        // "VmSize:" is seven characters long; stoull skips the blanks after it and stops before
        // the unit. The kernel gives the figure in units of 1024 bytes.
        const rlim_t used = std::stoull(line.substr(7)) * 1024;
        // 16 MiB above what is in use: room for the small time list, but not for the 64 MiB file.
        // A child using 100 MiB would be held to 116 MiB.
        const rlimit limit{used + (16 << 20), RLIM_INFINITY};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) return 2;
        if (FOPEN(timeList, "I", 3) != 0 || !takeLines(3)) return 3;  // a list still fits
        if (FOPEN(big.string(), "I", 3) != 0) return 4;               // the test open fits too
        // The open has succeeded, so lack of memory must show as a missing result from takeLines,
        // not as an exception or a crash.
        return takeLines(3) ? 1 : 0;
    });
    EXPECT_EQ(status, 0);
}
#endif

TEST_F(FileAccess, RefusesModesTheProgramDoesNotUse)
{
    // Mode letters are case-sensitive: "i" is refused although "I" is a mode.
    for (const char* mode : {"A", "R", "", "i"})
        EXPECT_EQ(FOPEN((dir / "new.txt").string(), mode, 3), -1) << mode;
    // The mode is turned down before a file is created for it.
    EXPECT_TRUE(namesIn(dir).empty());
}

TEST_F(FileAccess, WritesCrLfLinesAndAFinalCtrlZIntoANewWritableFile)
{
    const fs::path target = dir / "titles.txt";
    ASSERT_EQ(FOPEN(target.string(), "O", 3), 0);
    printLine(3, "Title");
    printLine(3, "");
    printLine(3, sjis("曲"));
    // Takes text that already carries its line ends and adds none, unlike printLine.
    printLines(3, "a\r\nb\r\n");
    printLine(3, "c");
    EXPECT_EQ(FCLOSE(3), 0);
    EXPECT_EQ(contentOf(target), "Title\r\n\r\n" + sjis("曲") + "\r\na\r\nb\r\nc\r\n\x1A");

    // The mask can only be read by setting it, so it is set to 0 and put straight back. With a
    // mask of 022 the new file must have 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(permissionsOf(target), 0666 & ~mask);
    EXPECT_EQ(GETFA(target.string()), 0);
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"titles.txt"});

    ASSERT_EQ(FOPEN(target.string(), "I", 3), 0);
    // The Ctrl-Z that ends the file is not handed over as a seventh row.
    EXPECT_EQ(readRows(3), (std::vector<std::string>{"Title", "", sjis("曲"), "a", "b", "c"}));

    // A save without any line still replaces the old content and leaves the Ctrl-Z alone in the
    // file.
    ASSERT_EQ(FOPEN(target.string(), "O", 3), 0);
    EXPECT_EQ(FCLOSE(3), 0);
    EXPECT_EQ(contentOf(target), "\x1A");
}

TEST_F(FileAccess, ReplacesAReadOnlyFile)
{
    const fs::path target = dir / "titles.txt";
    writeFile(target, "old\r\n\x1A");
    ::chmod(target.c_str(), 0444);
    // 1 is the read-only flag. The save below must succeed in spite of it and clear it.
    ASSERT_EQ(GETFA(target.string()), 1);
    ASSERT_EQ(FOPEN(target.string(), "O", 3), 0);
    printLine(3, "new");
    EXPECT_EQ(FCLOSE(3), 0);
    EXPECT_EQ(contentOf(target), "new\r\n\x1A");
    EXPECT_EQ(GETFA(target.string()), 0);
    // 0444 with the owner's write bit 0200 added gives 0644; group and others gain nothing.
    EXPECT_EQ(permissionsOf(target), 0644);  // who may read it stays as it was
}

TEST_F(FileAccess, AReplacedPrivateFileStaysPrivate)
{
    const fs::path target = dir / "private.txt";
    writeFile(target, "old");
    ::chmod(target.c_str(), 0600);
    ASSERT_EQ(FOPEN(target.string(), "O", 3), 0);
    printLine(3, "new");
    EXPECT_EQ(FCLOSE(3), 0);
    // The mode comes from the old file, not from the umask: 0666 & ~022 would have opened it to
    // everyone for reading.
    EXPECT_EQ(permissionsOf(target), 0600);
}

TEST_F(FileAccess, WritesThroughSymbolicLinksAndLeavesThemLinks)
{
    fs::create_directory(dir / "elsewhere");
    writeFile(dir / "elsewhere" / "real.txt", "old");
    // A relative link counts from the folder it lies in, not from the working directory, so the
    // save has to resolve it there.
    fs::create_symlink("elsewhere/real.txt", dir / "relative.txt");
    fs::create_symlink(dir / "relative.txt", dir / "chain.txt");  // a link to a link
    fs::create_symlink("missing.txt", dir / "elsewhere" / "dangling.txt");
    for (const char* link : {"relative.txt", "chain.txt"}) {
        ASSERT_EQ(FOPEN((dir / link).string(), "O", 3), 0) << link;
        printLine(3, link);
        EXPECT_EQ(FCLOSE(3), 0) << link;
        // Each round writes the link's own name, so the second cannot pass on what the first left
        // behind.
        EXPECT_EQ(contentOf(dir / "elsewhere" / "real.txt"), link + std::string("\r\n\x1A"));
    }
    ASSERT_EQ(FOPEN((dir / "elsewhere" / "dangling.txt").string(), "O", 3), 0);
    printLine(3, "new");
    EXPECT_EQ(FCLOSE(3), 0);
    // Saving through a link whose target is missing creates the target, in the folder the link
    // points into.
    EXPECT_EQ(contentOf(dir / "elsewhere" / "missing.txt"), "new\r\n\x1A");

    EXPECT_TRUE(fs::is_symlink(dir / "relative.txt"));
    EXPECT_TRUE(fs::is_symlink(dir / "chain.txt"));
    EXPECT_TRUE(fs::is_symlink(dir / "elsewhere" / "dangling.txt"));
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"chain.txt", "elsewhere", "relative.txt"}));
    EXPECT_EQ(namesIn(dir / "elsewhere"),
              (std::vector<std::string>{"dangling.txt", "missing.txt", "real.txt"}));
}

TEST_F(FileAccess, RefusesToWriteOverAnythingButARegularFile)
{
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    fs::create_symlink(dir / "fifo", dir / "to-fifo");
    fs::create_symlink("/dev/null", dir / "to-null");
    // Here the target's folder is missing too, so unlike the dangling link in the test before
    // there is nowhere to create the file. The link "loop" points to itself and never resolves.
    fs::create_symlink("no folder/new.txt", dir / "to-nowhere");
    fs::create_symlink("loop", dir / "loop");
    for (const std::string& path :
         {(dir / "fifo").string(), (dir / "to-fifo").string(), std::string("/dev/null"),
          (dir / "to-null").string(), (dir / "to-nowhere").string(), (dir / "loop").string()})
        EXPECT_EQ(FOPEN(path, "O", 3), -1) << path;
    EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
    // Run as root, a save that moved a new file into place would replace the device itself, so the
    // type is checked besides the answer.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(namesIn(dir),
              (std::vector<std::string>{"fifo", "loop", "to-fifo", "to-nowhere", "to-null"}));
    EXPECT_EQ(FCLOSE(3), 0);
}

TEST_F(FileAccess, ASaveThatNeverEndsLeavesNothingBesideTheOldFile)
{
    const fs::path target = dir / "titles.txt";
    writeFile(target, "old");
    // The process ends in the middle of the save, as when it is killed.
    const int status = inChild([&] {
        if (FOPEN(target.string(), "O", 3) != 0) return 1;
        // 10000 lines of 31 characters and a line end make 330,000 bytes, so the save is well
        // under way. The child then leaves through _exit without FCLOSE, and no destructor gets to
        // tidy up.
        for (int i = 0; i < 10000; ++i) printLine(3, "a title that was never finished");
        return 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(contentOf(target), "old");
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"titles.txt"});
}

TEST_F(FileAccess, AReplacedFileKeepsItsOwnerAndGroupWhereTheUserMayGiveThem)
{
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    constexpr gid_t users = 100;
    ::chmod(dir.c_str(), 0755);
    // Root gives another user's file back to that user and group.
    const fs::path theirs = dir / "theirs.txt";
    writeFile(theirs, "old");
    ASSERT_EQ(::chown(theirs.c_str(), nobody, users), 0);
    ASSERT_EQ(::chmod(theirs.c_str(), 0640), 0);
    EXPECT_TRUE(save(theirs, "by root"));
    EXPECT_EQ(statOf(theirs).st_uid, nobody);
    EXPECT_EQ(statOf(theirs).st_gid, users);
    EXPECT_EQ(permissionsOf(theirs), 0640u);

    // An ordinary user keeps a file's group where it belongs to that group, and the file becomes
    // its own where it was another's; it is saved all the same.
    const fs::path shared = dir / "shared";
    fs::create_directory(shared);
    // The child needs write access to the folder, since it puts new files there in place of the
    // old ones.
    ASSERT_EQ(::chown(shared.c_str(), nobody, nobody), 0);
    // A file's owner and group before the save and the group expected after it; the owner expected
    // is nobody in every case.
    struct Case {
        const char* name;
        uid_t owner;
        gid_t group;
        gid_t groupAfter;
    };
    // The child is nobody with users as its one further group. It can therefore give member.txt
    // and foreign.txt back to users, but not stranger.txt to group 0, which falls to the child's
    // own group.
    const Case cases[] = {
        {"member.txt", nobody, users, users},
        {"stranger.txt", nobody, 0, nobody},
        {"foreign.txt", 0, users, users},
    };
    for (const Case& c : cases) {
        writeFile(shared / c.name, "old");
        ASSERT_EQ(::chown((shared / c.name).c_str(), c.owner, c.group), 0);
        // Lets the child write to foreign.txt as well, which belongs to root. chmod is not cut
        // down by the umask, as a mode given at creation is.
        ASSERT_EQ(::chmod((shared / c.name).c_str(), 0666), 0);
    }
    const int status = inChild(
        [&] {
            for (const Case& c : cases)
                if (!save(shared / c.name, "by its user")) return 1;
            return 0;
        },
        true, {users});
    EXPECT_EQ(status, 0);
    for (const Case& c : cases) {
        EXPECT_EQ(contentOf(shared / c.name), "by its user\r\n\x1A") << c.name;
        EXPECT_EQ(statOf(shared / c.name).st_uid, nobody) << c.name;
        EXPECT_EQ(statOf(shared / c.name).st_gid, c.groupAfter) << c.name;
    }
}

TEST_F(FileAccess, FollowsALinkInASharedFolderOnlyWhenItsOwnerIsTrusted)
{
    if (::geteuid() != 0) GTEST_SKIP() << "planting another user's link needs root";
    // Any number other than root's and nobody's will do: giving a file away by number needs no
    // account behind it.
    constexpr uid_t stranger = 4242;
    ::chmod(dir.c_str(), 0755);
    const fs::path home = dir / "home";  // the user's own files
    fs::create_directory(home);
    ASSERT_EQ(::chown(home.c_str(), nobody, nobody), 0);
    // One link to try: the folder it lies in, that folder's mode, the link's owner, and whether a
    // save through it must succeed.
    struct Case {
        const char* folder;
        mode_t folderMode;
        uid_t linkOwner;
        bool followed;
    };
    // Sticky and writable by anyone, as the shared temporary folder is: only the user's own
    // links and the folder owner's (root's) are followed; elsewhere any link is.
    const Case cases[] = {
        {"sticky", 01777, stranger, false},
        {"sticky", 01777, nobody, true},
        {"sticky", 01777, 0, true},
        {"open", 0777, stranger, true},
        {"sticky-group", 01775, stranger, true},
    };
    for (const Case& c : cases) {
        const fs::path folder = dir / c.folder;
        // "sticky" comes up three times; create_directory leaves an existing folder alone. The
        // mode is set separately, as creation gives no sticky bit and obeys the umask.
        fs::create_directory(folder);
        ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const fs::path old = home / ("old" + std::to_string(i) + ".txt");
        writeFile(old, "mine");
        ASSERT_EQ(::chown(old.c_str(), nobody, nobody), 0);
        // Two links per case: one to an existing file, one to a file the save would have to
        // create. The index keeps their names apart within a shared folder.
        const fs::path to = dir / c.folder / ("to-old" + std::to_string(i));
        const fs::path toNew = dir / c.folder / ("to-new" + std::to_string(i));
        fs::create_symlink(old, to);
        fs::create_symlink(home / ("new" + std::to_string(i) + ".txt"), toNew);
        // lchown changes the link itself. chown would follow it, changing the owner of the old
        // file and failing on the new one, which does not exist yet.
        ASSERT_EQ(::lchown(to.c_str(), c.linkOwner, c.linkOwner), 0);
        ASSERT_EQ(::lchown(toNew.c_str(), c.linkOwner, c.linkOwner), 0);
    }
    const int status = inChild(
        [&] {
            // Bit 1 stands for a wrong answer on an existing target, bit 2 for one on a new
            // target, so 3 means both. The loop goes on after a mistake, because the parent checks
            // the files of all cases.
            int wrong = 0;
            for (std::size_t i = 0; i < std::size(cases); ++i) {
                const std::string n = std::to_string(i);
                const fs::path folder = dir / cases[i].folder;
                if (save(folder / ("to-old" + n), "through " + n) != cases[i].followed) wrong |= 1;
                if (save(folder / ("to-new" + n), "through " + n) != cases[i].followed) wrong |= 2;
            }
            return wrong;
        },
        true);
    EXPECT_EQ(status, 0);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const std::string n = std::to_string(i);
        const std::string saved = "through " + n + "\r\n\x1A";
        // A refused save must leave the target as it was; a wrong answer from save alone would not
        // show that.
        EXPECT_EQ(contentOf(home / ("old" + n + ".txt")), c.followed ? saved : "mine") << n;
        EXPECT_EQ(fs::exists(home / ("new" + n + ".txt")), c.followed) << n;
        // Followed or refused, the link must not have been replaced by a file.
        EXPECT_TRUE(fs::is_symlink(dir / c.folder / ("to-old" + n))) << n;
    }
    // Every planted name starts with "to-", so any other name is something a save left beside the
    // links.
    for (const char* folder : {"sticky", "open", "sticky-group"})
        for (const std::string& name : namesIn(dir / folder))
            EXPECT_TRUE(name.starts_with("to-")) << folder << "/" << name;
}

// Runs a shell command (ACL tools) and gives its output; nothing when it failed.
std::optional<std::string> shell(const std::string& command)
{
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return std::nullopt;
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    // pclose gives 0 only when the command succeeded. Success without output is an empty string,
    // not nullopt, so callers can use the result as a condition for setfacl, which prints nothing.
    return ::pclose(pipe) == 0 ? std::optional(out) : std::nullopt;
}

std::string aclOf(const fs::path& path)
{
    // -c leaves out the header with the file's name and owner, so that the text holds the entries
    // alone and can be compared directly.
    return shell("getfacl -cp '" + path.string() + "'").value_or("no ACL tools");
}

std::string attributeOf(const fs::path& path, const char* name)
{
    // A value longer than 256 bytes makes getxattr fail and reads as "(none)", like a missing
    // attribute; the tests' values have at most four bytes.
    std::string value(256, '\0');
    const ssize_t n = ::getxattr(path.c_str(), name, value.data(), value.size());
    return n < 0 ? "(none)" : value.substr(0, static_cast<std::size_t>(n));
}

TEST_F(FileAccess, AReplacedFileKeepsItsAclAndExtendedAttributes)
{
    ::chmod(dir.c_str(), 0755);
    const fs::path home = dir / "home";
    fs::create_directory(home);
    ASSERT_EQ(::chown(home.c_str(), nobody, nobody), 0);
    const fs::path shared = home / "shared.txt";
    writeFile(shared, "old");
    ASSERT_EQ(::chown(shared.c_str(), nobody, nobody), 0);
    // The named user may read, the group too; the mask lets neither write.
    if (!shell("setfacl -m u:4242:r--,g::r--,m::r-x '" + shared.string() + "'"))
        GTEST_SKIP() << "no ACLs on this file system, or no setfacl";
    ASSERT_EQ(::setxattr(shared.c_str(), "user.origin", "road", 4, 0), 0);
    // Only a privileged user may give this one: the ordinary user's save goes on without it.
    const bool privileged = ::setxattr(shared.c_str(), "security.korvane", "x", 1, 0) == 0;
    const std::string acl = aclOf(shared);
    // With an ACL, the group bits of the mode show the mask, here r-x, and not the group's own
    // r--.
    const mode_t mode = permissionsOf(shared);

    // A read-only one, whose ACL takes the owner's write access away: its attributes are kept
    // all the same, and the save makes it writable.
    const fs::path readOnly = home / "read-only.txt";
    writeFile(readOnly, "old");
    ASSERT_EQ(::chown(readOnly.c_str(), nobody, nobody), 0);
    ASSERT_TRUE(
        shell("setfacl -m u::r--,u:4242:r--,g::r--,m::r--,o::--- '" + readOnly.string() + "'"));
    ASSERT_EQ(::setxattr(readOnly.c_str(), "user.origin", "road", 4, 0), 0);

    // A file without an ACL takes none from its folder's default one.
    const fs::path plain = home / "plain.txt";
    writeFile(plain, "old");
    ASSERT_EQ(::chown(plain.c_str(), nobody, nobody), 0);
    ASSERT_EQ(::chmod(plain.c_str(), 0640), 0);
    // Set after the three files exist, so none of them has it. A new file made in this folder by a
    // save does inherit it, and the save must not pass that on to plain.txt.
    ASSERT_TRUE(shell("setfacl -d -m u:4242:rw- '" + home.string() + "'"));
    const std::string plainAcl = aclOf(plain);

    const int status = inChild(
        [&] { return save(shared, "new") && save(readOnly, "new") && save(plain, "new") ? 0 : 1; },
        true);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(contentOf(shared), "new\r\n\x1A");
    EXPECT_EQ(aclOf(shared), acl);
    EXPECT_EQ(permissionsOf(shared), mode);
    EXPECT_EQ(attributeOf(shared, "user.origin"), "road");
    if (privileged) {
        // Its absence shows that an attribute the user may not set is left out without failing the
        // save.
        EXPECT_EQ(attributeOf(shared, "security.korvane"), "(none)");
    }
    // One entry differs from what was set above: the owner's r-- has become rw-.
    EXPECT_EQ(aclOf(readOnly), "user::rw-\nuser:4242:r--\ngroup::r--\nmask::r--\nother::---\n\n");
    EXPECT_EQ(attributeOf(readOnly, "user.origin"), "road");
    EXPECT_EQ(aclOf(plain), plainAcl);
    EXPECT_EQ(permissionsOf(plain), 0640u);
}

TEST_F(FileAccess, ASaveRemovesWhatKilledSavesLeftAndNothingElse)
{
    // The prefix with 16 lower-case hexadecimal digits is the form a save clears away. The next
    // three names each miss it: by capitals, by letters that are no such digits, and by the number
    // of digits.
    const std::string stray = ".korvane-save-0123456789abcdef";
    writeFile(dir / stray, "killed save");
    writeFile(dir / ".korvane-save-0123456789ABCDEF", "not the program's name");
    writeFile(dir / ".korvane-save-notes", "not the program's name");
    writeFile(dir / ".korvane-save-00000000000000001", "not the program's name");
    // A save still running holds a lock on its file.
    const std::string held = ".korvane-save-fedcba9876543210";
    writeFile(dir / held, "running save");
    // A flock lock belongs to this opening of the file, so the save meets it as taken even though
    // it runs in the same process. It lasts until holder is closed.
    const int holder = ::open((dir / held).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    fs::create_directory(dir / "other");
    writeFile(dir / "other" / stray, "another folder's");
    // In the byte order namesIn gives. stray is the one name missing.
    std::vector<std::string> kept = {".korvane-save-00000000000000001",
                                     ".korvane-save-0123456789ABCDEF",
                                     held,
                                     ".korvane-save-notes",
                                     "other",
                                     "titles.txt"};
    // A name of the right form with no lock on it stays when the file belongs to someone else;
    // only root can set that up.
    if (::geteuid() == 0) {
        const std::string theirs = ".korvane-save-aaaaaaaaaaaaaaaa";
        writeFile(dir / theirs, "another user's");
        ASSERT_EQ(::chown((dir / theirs).c_str(), nobody, nobody), 0);
        kept.push_back(theirs);
        std::sort(kept.begin(), kept.end());
    }
    EXPECT_TRUE(save(dir / "titles.txt", "new"));
    EXPECT_EQ(namesIn(dir), kept);
    // The clean-up covers the target's own folder and does not go into subfolders.
    EXPECT_EQ(namesIn(dir / "other"), std::vector<std::string>{stray});
    ::close(holder);
}

TEST_F(FileAccess, AnAppendOnlyFolderIsRefusedBeforeAnythingIsLeftInIt)
{
    if (::geteuid() != 0) GTEST_SKIP() << "an append-only folder needs root";
    const fs::path folder = dir / "log";
    fs::create_directory(folder);
    writeFile(folder / "titles.txt", "old");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // In such a folder entries can be added but neither renamed nor removed, so a helper file made
    // there could not be taken away again.
    int flags = FS_APPEND_FL;
    if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0) {
        ::close(fd);
        GTEST_SKIP() << "no append-only folders on this file system";
    }
    // The results are kept and checked later: the flag has to come off first, or a failed check
    // would leave a folder that TearDown cannot empty.
    const bool saved = save(folder / "titles.txt", "new");
    const bool created = save(folder / "new.txt", "new");
    flags = 0;
    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    ::close(fd);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(created);
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"titles.txt"});
    EXPECT_EQ(contentOf(folder / "titles.txt"), "old");
}

TEST_F(FileAccess, WhereUnnamedFilesCannotBeNamedANamedOneServes)
{
    if (::geteuid() != 0) GTEST_SKIP() << "hiding /proc needs root";
    const fs::path target = dir / "titles.txt";
    writeFile(target, "old");
    // Covering /proc must not reach the test process, hence the child with its own mounts; making
    // them private keeps the change from spreading back. The other exit codes tell the failed
    // step.
    const int status = inChild([&] {
        // The unnamed file is named through /proc: in a mount namespace of its own the child
        // covers /proc, as a system without it would be.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0)
            return 2;
        if (FOPEN(target.string(), "O", 3) != 0) return 3;
        printLine(3, "new");
        const std::vector<std::string> names = namesIn(dir);  // the named file is written
        // A dot sorts before letters, so the save's own file comes first, ahead of titles.txt.
        if (names.size() != 2 || !names.front().starts_with(".korvane-save-")) return 4;
        // It is held while it is written: another save leaves it alone.
        const int other = ::open((dir / names.front()).c_str(), O_RDONLY | O_CLOEXEC);
        if (other < 0 || ::flock(other, LOCK_EX | LOCK_NB) == 0) return 5;
        // Uses channel 4 because 3 is still writing. The three names are the held file, beside.txt
        // and titles.txt; had the second save cleared the held file, two would be left.
        if (!save(dir / "beside.txt", "beside", 4) || namesIn(dir).size() != 3) return 6;
        if (FCLOSE(3) != 0) return 1;
        // A save killed after writing leaves its named file; the next save removes it.
        if (FOPEN(target.string(), "O", 3) != 0) return 7;
        printLine(3, "killed");
        return 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(contentOf(target), "new\r\n\x1A");
    // beside.txt, titles.txt and the file of the save that was cut off. That save's lock went with
    // the child, so the next save here may remove its file.
    EXPECT_EQ(namesIn(dir).size(), 3u);
    EXPECT_TRUE(save(dir / "beside.txt", "again"));
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"beside.txt", "titles.txt"}));
}

TEST_F(FileAccess, TakesWildcardsLiterally)
{
    writeFile(dir / "list1.txt", "one");
    writeFile(dir / "list2.txt", "two");
    // A star is an ordinary character in a Linux file name, so this is a file of its own beside
    // the two lists.
    writeFile(dir / "*.txt", "star");
    ::chmod((dir / "list1.txt").c_str(), 0444);
    const std::string question = (dir / "list?.txt").string();

    EXPECT_EQ(GETFA(question), -1);
    EXPECT_EQ(FOPEN(question, "I", 3), -1);
    // Would clear the read-only flag of list1.txt if the star were expanded; no file has this
    // literal name, so nothing changes.
    CHGFA((dir / "list*.txt").string(), -2);
    EXPECT_EQ(GETFA((dir / "list1.txt").string()), 1);

    ASSERT_EQ(FOPEN(question, "O", 3), 0);
    printLine(3, "q");
    EXPECT_EQ(FCLOSE(3), 0);
    ASSERT_EQ(FOPEN((dir / "*.txt").string(), "O", 3), 0);
    printLine(3, "s");
    EXPECT_EQ(FCLOSE(3), 0);

    // Both saves went to the literal names: list?.txt is new, *.txt was replaced, and the two
    // lists they would match are untouched.
    EXPECT_EQ(namesIn(dir),
              (std::vector<std::string>{"*.txt", "list1.txt", "list2.txt", "list?.txt"}));
    EXPECT_EQ(contentOf(question), "q\r\n\x1A");
    EXPECT_EQ(contentOf(dir / "*.txt"), "s\r\n\x1A");
    EXPECT_EQ(contentOf(dir / "list1.txt"), "one");
    EXPECT_EQ(contentOf(dir / "list2.txt"), "two");
}

TEST_F(FileAccess, AFailedWriteLeavesTheOldFileAsItWas)
{
    const fs::path target = dir / "titles.txt";
    const std::string old = "old title\r\n\x1A";
    // Small enough to fail at FCLOSE, and large enough to fail while lines are still written.
    for (const std::size_t lines : {1u, 5000u}) {
        writeFile(target, old);
        const int status = inChild([&] {
            ::signal(SIGXFSZ, SIG_IGN);
            // A write past the limit also raises SIGXFSZ, which would end the child; with the
            // signal ignored the write just fails. One line takes 31 bytes with its line end, 5000
            // take 155,000, so both are over.
            const rlimit limit{4, 4};  // writes beyond 4 bytes fail as on a full disk
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
            if (FOPEN(target.string(), "O", 3) != 0) return 3;
            for (std::size_t i = 0; i < lines; ++i) printLine(3, "a new title that does not fit");
            // printLine gives no sign of a failed write: the failure is kept until FCLOSE, which
            // reports it and leaves the target alone.
            return FCLOSE(3) == -1 ? 0 : 1;
        });
        EXPECT_EQ(status, 0) << lines;
        EXPECT_EQ(contentOf(target), old) << lines;
        EXPECT_EQ(namesIn(dir), std::vector<std::string>{"titles.txt"}) << lines;
    }
}

TEST_F(FileAccess, AFailedReplaceLeavesWhatIsThereAlone)
{
    const fs::path target = dir / "titles.txt";
    ASSERT_EQ(FOPEN(target.string(), "O", 3), 0);
    printLine(3, "title");
    fs::create_directory(target);  // appears while the file is being written
    writeFile(target / "inside.txt", "kept");
    // FOPEN found nothing at this path and accepted it, so the clash comes to light when the
    // finished file is put in place: a file cannot take a folder's place.
    EXPECT_EQ(FCLOSE(3), -1);
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(contentOf(target / "inside.txt"), "kept");
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"titles.txt"});
}

TEST_F(FileAccess, RefusesFilesItHasNoRightToReadOrWrite)
{
    ::chmod(dir.c_str(), 0755);
    writeFile(dir / "secret.txt", "x");
    ::chmod((dir / "secret.txt").c_str(), 0000);
    fs::create_directory(dir / "locked");
    writeFile(dir / "locked" / "old.txt", "old");
    ::chmod((dir / "locked").c_str(), 0555);

    const int status = inChild(
        [&] {
            if (FOPEN((dir / "secret.txt").string(), "I", 3) != -1) return 1;
            if (FOPEN((dir / "locked" / "new.txt").string(), "O", 3) != -1) return 2;
            // Replacing a file changes its folder's entries, so mode 0555 on the folder is enough
            // for a refusal, whatever the file's own mode allows.
            if (FOPEN((dir / "locked" / "old.txt").string(), "O", 3) != -1) return 3;
            return 0;
        },
        true);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(namesIn(dir / "locked"), std::vector<std::string>{"old.txt"});
    EXPECT_EQ(contentOf(dir / "locked" / "old.txt"), "old");
}

TEST_F(FileAccess, ReopeningAChannelDropsItsUnfinishedFile)
{
    const fs::path target = dir / "titles.txt";
    writeFile(target, "old");
    ASSERT_EQ(FOPEN(target.string(), "O", 3), 0);
    printLine(3, "new");
    // The second FOPEN gives up the save instead of completing it; the FCLOSE after it closes the
    // time list and has nothing to write.
    ASSERT_EQ(FOPEN(timeList, "I", 3), 0);
    EXPECT_EQ(FCLOSE(3), 0);
    EXPECT_EQ(contentOf(target), "old");
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"titles.txt"});
}

TEST_F(FileAccess, ReportsAndChangesTheReadOnlyFlag)
{
    const fs::path file = dir / "file.txt";
    writeFile(file, "x");
    ::chmod(file.c_str(), 0664);
    EXPECT_EQ(GETFA(file.string()), 0);
    CHGFA(file.string(), 1);
    EXPECT_EQ(GETFA(file.string()), 1);
    // The read-only flag is the owner's write bit: 0664 without 0200 is 0464. The group keeps its
    // write permission, and GETFA still answers 1.
    EXPECT_EQ(permissionsOf(file), 0464u);
    // A negative code is the complement of the flag it clears: -2 is ~1, and -33 is ~32.
    for (const std::int16_t archive : {std::int16_t{32}, std::int16_t{-33}}) {
        CHGFA(file.string(), archive);  // no archive flag here: nothing changes
        EXPECT_EQ(permissionsOf(file), 0464u);
    }
    CHGFA(file.string(), -2);
    EXPECT_EQ(GETFA(file.string()), 0);
    EXPECT_EQ(permissionsOf(file), 0664u);

    EXPECT_EQ(GETFA(dir.string()), 16);
    ::chmod(dir.c_str(), 0555);
    // 16 marks a folder and 1 read-only, so a folder without the owner's write bit gives 17.
    EXPECT_EQ(GETFA(dir.string()), 17);
    ::chmod(dir.c_str(), 0700);
    EXPECT_EQ(GETFA((dir / "missing").string()), -1);
    // Changing a missing file neither creates it nor ends the program.
    CHGFA((dir / "missing").string(), 1);
    EXPECT_EQ(GETFA((dir / "missing").string()), -1);
}

TEST_F(FileAccess, ClosingAChannelThatIsNotOpenDoesNothing)
{
    EXPECT_EQ(FCLOSE(3), 0);
    // 255 is the highest channel FOPEN takes, and 0 lies below the lowest; FCLOSE answers 0 for
    // both.
    EXPECT_EQ(FCLOSE(255), 0);
    EXPECT_EQ(FCLOSE(0), 0);
}

using FileAccessDeathTest = FileAccess;

// EXPECT_EXIT runs its statement in a child process and matches the text against the child's error
// output, so nothing done there changes the channels here. The FOPEN and readRows in between run
// in the test itself, to put channel 3 in the state that the last two cases need.
TEST_F(FileAccessDeathTest, MisuseIsReportedAndEndsTheProgram)
{
    const auto misuse = testing::ExitedWithCode(70);
    EXPECT_EXIT(takeLines(3), misuse, "not open for reading");
    EXPECT_EXIT(printLine(3, "x"), misuse, "not open for writing");
    // 256 is the first number past the range.
    EXPECT_EXIT(FOPEN(timeList, "I", 256), misuse, "outside 1 to 255");
    EXPECT_EXIT(CHGFA(timeList, 2), misuse, "unknown change code");
    ASSERT_EQ(FOPEN(timeList, "I", 3), 0);
    readRows(3);
    // The channel is still open but its rows have been handed over, which gets a message of its
    // own, unlike a channel that was not opened.
    EXPECT_EXIT(takeLines(3), misuse, "already read from");
    EXPECT_EXIT(printLine(3, "x"), misuse, "not open for writing");
}

}  // namespace

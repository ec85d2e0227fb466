/*
 * Checks file access through numbered channels against real files: reading rows and bytes, saving,
 * and the read-only flag. Tests work in a temporary folder of their own, share channel 3, and look
 * at contents and folder listings from outside with plain streams. The rule behind the save tests
 * is that the target changes only when FCLOSE succeeds; until then the old file stands, and a
 * failed save leaves nothing beside it. Whatever must not touch the test process, such as limits,
 * another user or a hidden /proc, runs in inChild, where different exit statuses tell the failing
 * steps apart.
 */
#include "fileaccess.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "child.h"
#include "sjis_literal.h"

namespace {

namespace fs = std::filesystem;

const std::string timeList = std::string(KORVANE_TEST_DATA) + "/running_order.txt";

// Binary mode keeps CR LF and the final Ctrl-Z comparable byte for byte. A file that cannot be
// opened gives an empty string.
std::string contentOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Cuts an existing file to nothing first and keeps its mode. The stream closes within the
// statement, so the next step finds the bytes in place.
void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Sorted, because directory_iterator promises no order. Names with a leading dot are included, so
// a leftover temporary file would show up; subfolders are named but not entered.
std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Follows links and gives 0 when stat fails, which a file of mode 0000 would give as well.
mode_t permissionsOf(const fs::path& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

struct stat statOf(const fs::path& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st;
}

// A whole save in one step. The result of FCLOSE counts as much as that of FOPEN, because the text
// takes the target's place only there.
bool save(const fs::path& target, const std::string& line)
{
    if (FOPEN(target.string(), "O", 3) != 0) return false;
    printLine(3, line);
    return FCLOSE(3) == 0;
}

// Uses the channel up: a second take on the same open channel ends the program, as the death test
// shows. The rows are copied into strings, so they outlive the block.
std::vector<std::string> readRows(std::int16_t channel)
{
    const LineBlock lines = takeLines(channel).value();
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < lines.count(); ++i) rows.emplace_back(lines.line(i));
    return rows;
}

// Gives each test an empty folder and leaves channel 3 closed for the next one, since channels
// belong to the process and not to the fixture object.
class FileAccess : public testing::Test {
protected:
    void SetUp() override
    {
        std::string name = (fs::temp_directory_path() / "korvane-unit-XXXXXX").string();
        // mkdtemp writes the final name into the string's own buffer, so dir is set only
        // afterwards.
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        dir = name;
    }
    void TearDown() override
    {
        // Closed before the folder goes: a save left open by a failed test would otherwise reach
        // into the next test. When channel 3 is not open this does nothing.
        FCLOSE(3);
        // chmod follows links: a link to a device or a file outside must not be touched.
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (!entry.is_symlink()) ::chmod(entry.path().c_str(), 0755);
        fs::remove_all(dir);
    }
    fs::path dir;
};

// The empty row and the blanks around a row must survive reading. Contents and attributes are
// noted beforehand, so that a read which changes the file is noticed.
TEST_F(FileAccess, ReadsTheRowsOfATimeListAndLeavesTheFileAsItWas)
{
    const std::string before = contentOf(timeList);
    const std::int16_t attributes = GETFA(timeList);
    ASSERT_EQ(FOPEN(timeList, "I", 3), 0);
    EXPECT_EQ(readRows(3),
              (std::vector<std::string>{sjis("第一部"), sjis("19:00:00  序曲「春」    作曲者"),
                                        sjis("19:05:30 ワルツ"), "", sjis("  休憩  "),
                                        sjis("19:30:00 ラルゴ")}));
    EXPECT_EQ(FCLOSE(3), 0);
    EXPECT_EQ(contentOf(timeList), before);
    EXPECT_EQ(GETFA(timeList), attributes);
}

// One take moves the channel from its start to its end. The block is examined after FCLOSE, so its
// text must not depend on the channel still being open.
TEST_F(FileAccess, HandsAllRowsOverInOneBlock)
{
    ASSERT_EQ(FOPEN(timeList, "I", 3), 0);
    EXPECT_FALSE(channelAtEnd(3));
    const LineBlock lines = takeLines(3).value();
    EXPECT_TRUE(channelAtEnd(3));
    EXPECT_EQ(FCLOSE(3), 0);
    ASSERT_EQ(lines.count(), 6u);
    EXPECT_EQ(lines.line(0), sjis("第一部"));
    EXPECT_EQ(lines.line(3), "");
    EXPECT_EQ(lines.line(5), sjis("19:30:00 ラルゴ"));
    EXPECT_EQ(lines.starts[0], 0u);
}

// Mode B hands over the file unsplit, with its line ends and everything else as it is on disk.
TEST_F(FileAccess, ReadsBytesWhole)
{
    ASSERT_EQ(FOPEN(timeList, "B", 3), 0);
    EXPECT_FALSE(channelAtEnd(3));
    EXPECT_EQ(readBytes(3), contentOf(timeList));
    EXPECT_TRUE(channelAtEnd(3));
}

// Refusal must leave no trace: the folder listing and the file inside are compared afterwards, and
// the channel counts as closed.
TEST_F(FileAccess, RefusesMissingPathsFoldersAndSpecialFiles)
{
    writeFile(dir / "inside.txt", "kept");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    for (const char* mode : {"I", "B", "O"}) {
        EXPECT_EQ(FOPEN(dir.string(), mode, 3), -1) << mode;
        // Joining an empty name adds a trailing slash, the other way to spell a folder.
        EXPECT_EQ(FOPEN((dir / "").string(), mode, 3), -1) << mode;
    }
    // Mode O is left out here, because a missing file is no error for it: it creates one.
    for (const char* mode : {"I", "B"}) {
        EXPECT_EQ(FOPEN((dir / "missing.txt").string(), mode, 3), -1) << mode;
        EXPECT_EQ(FOPEN((dir / "fifo").string(), mode, 3), -1) << mode;  // and does not block
    }
    EXPECT_EQ(FOPEN((dir / "no folder" / "new.txt").string(), "O", 3), -1);
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"fifo", "inside.txt"}));
    EXPECT_EQ(contentOf(dir / "inside.txt"), "kept");
    EXPECT_EQ(FCLOSE(3), 0);
}

// One byte over maxFileBytes is enough for refusal, in both reading modes. The size afterwards
// shows that the file was not cut either.
TEST_F(FileAccess, RefusesAFileLargerThanTheLimitWithoutReadingIt)
{
    const fs::path huge = dir / "disk.img";
    writeFile(huge, "19:00:00 a\r\n");
    fs::resize_file(huge, maxFileBytes + 1);  // sparse: no disk space taken
    for (const char* mode : {"I", "B"}) EXPECT_EQ(FOPEN(huge.string(), mode, 3), -1) << mode;
    EXPECT_EQ(fs::file_size(huge), maxFileBytes + 1);
}

// Each row holds its own index, so the text tells where splitting stopped. Row maxListRows reads
// "32767": the block has 32768 rows, one more than the limit, which lets a caller see that the
// file is too long, and the rest of the 40000 is not split.
TEST_F(FileAccess, SplitsAFileTooLongForAListOnlyToTheRowAfterTheLimit)
{
    std::string rows;
    for (int i = 0; i < 40000; ++i) rows += std::to_string(i) + "\r\n";
    writeFile(dir / "long.txt", rows);
    ASSERT_EQ(FOPEN((dir / "long.txt").string(), "I", 3), 0);
    const LineBlock lines = takeLines(3).value();
    ASSERT_EQ(lines.count(), maxListRows + 1);
    EXPECT_EQ(lines.line(maxListRows), "32767");
}

// The sanitizer's shadow memory fits under no address-space limit. GCC and clang say that it is
// there in two ways.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVANE_UNDER_ASAN
#endif
#endif
#if !defined(__SANITIZE_ADDRESS__) && !defined(KORVANE_UNDER_ASAN)
// The file is opened successfully and only taking its lines fails, with an empty result instead of
// an ending of the process. The limit applies to the child alone.
TEST_F(FileAccess, NoMemoryForAFileIsAnUnreadableFile)
{
    const fs::path big = dir / "big.txt";
    writeFile(big, "19:00:00 a\r\n");
    fs::resize_file(big, 64 << 20);  // sparse: reads as NULs
    const int status = inChild([&] {
        std::ifstream statusFile("/proc/self/status");
        std::string line;
        while (std::getline(statusFile, line) && !line.starts_with("VmSize:")) continue;
        // VmSize is given in kB after a seven-character label. With "VmSize: 20480 kB" the child
        // uses 20971520 bytes and may grow to 37748736, too little for the 64 MiB file but enough
        // for the time list.
        const rlim_t used = std::stoull(line.substr(7)) * 1024;
        const rlimit limit{used + (16 << 20), RLIM_INFINITY};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) return 2;
        if (FOPEN(timeList, "I", 3) != 0 || !takeLines(3)) return 3;  // a list still fits
        if (FOPEN(big.string(), "I", 3) != 0) return 4;               // the test open fits too
        return takeLines(3) ? 1 : 0;
    });
    EXPECT_EQ(status, 0);
}
#endif

// Modes are case-sensitive, and a refused mode must not create the file on the way.
TEST_F(FileAccess, RefusesModesTheProgramDoesNotUse)
{
    for (const char* mode : {"A", "R", "", "i"})
        EXPECT_EQ(FOPEN((dir / "new.txt").string(), mode, 3), -1) << mode;
    EXPECT_TRUE(namesIn(dir).empty());
}

// printLine adds CR LF to its text, printLines takes text that already has its line ends, and
// FCLOSE adds the single Ctrl-Z. Reading the file back gives the rows without that mark.
TEST_F(FileAccess, WritesCrLfLinesAndAFinalCtrlZIntoANewWritableFile)
{
    const fs::path target = dir / "titles.txt";
    ASSERT_EQ(FOPEN(target.string(), "O", 3), 0);
    printLine(3, "Title");
    printLine(3, "");
    printLine(3, sjis("曲"));
    printLines(3, "a\r\nb\r\n");
    printLine(3, "c");
    EXPECT_EQ(FCLOSE(3), 0);
    EXPECT_EQ(contentOf(target), "Title\r\n\r\n" + sjis("曲") + "\r\na\r\nb\r\nc\r\n\x1A");

    // The mask can be read only by setting it, so it is put back at once. With a mask of 022 a new
    // file gets 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(permissionsOf(target), 0666 & ~mask);
    EXPECT_EQ(GETFA(target.string()), 0);
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"titles.txt"});

    ASSERT_EQ(FOPEN(target.string(), "I", 3), 0);
    EXPECT_EQ(readRows(3), (std::vector<std::string>{"Title", "", sjis("曲"), "a", "b", "c"}));

    // Opening for output and printing nothing still replaces the old text, leaving only the
    // Ctrl-Z.
    ASSERT_EQ(FOPEN(target.string(), "O", 3), 0);
    EXPECT_EQ(FCLOSE(3), 0);
    EXPECT_EQ(contentOf(target), "\x1A");
}

// The read-only flag does not stop a save, and the replacement no longer carries it: 0444 becomes
// 0644, with the owner's write bit added and the bits of group and others kept.
TEST_F(FileAccess, ReplacesAReadOnlyFile)
{
    const fs::path target = dir / "titles.txt";
    writeFile(target, "old\r\n\x1A");
    ::chmod(target.c_str(), 0444);
    ASSERT_EQ(GETFA(target.string()), 1);
    ASSERT_EQ(FOPEN(target.string(), "O", 3), 0);
    printLine(3, "new");
    EXPECT_EQ(FCLOSE(3), 0);
    EXPECT_EQ(contentOf(target), "new\r\n\x1A");
    EXPECT_EQ(GETFA(target.string()), 0);
    EXPECT_EQ(permissionsOf(target), 0644);  // who may read it stays as it was
}

// A replacement made with the rights of a new file would be readable by others under a mask such
// as 022. The mode of the old file has to win over that default.
TEST_F(FileAccess, AReplacedPrivateFileStaysPrivate)
{
    const fs::path target = dir / "private.txt";
    writeFile(target, "old");
    ::chmod(target.c_str(), 0600);
    ASSERT_EQ(FOPEN(target.string(), "O", 3), 0);
    printLine(3, "new");
    EXPECT_EQ(FCLOSE(3), 0);
    EXPECT_EQ(permissionsOf(target), 0600);
}

// A save has to land in the file at the end of the links; replacing the link itself would cut it
// off from that file.
TEST_F(FileAccess, WritesThroughSymbolicLinksAndLeavesThemLinks)
{
    fs::create_directory(dir / "elsewhere");
    writeFile(dir / "elsewhere" / "real.txt", "old");
    fs::create_symlink("elsewhere/real.txt", dir / "relative.txt");
    fs::create_symlink(dir / "relative.txt", dir / "chain.txt");  // a link to a link
    // Relative to the folder of the link, so the save must create elsewhere/missing.txt. The
    // listing of dir shows that no missing.txt appears one level up.
    fs::create_symlink("missing.txt", dir / "elsewhere" / "dangling.txt");
    for (const char* link : {"relative.txt", "chain.txt"}) {
        ASSERT_EQ(FOPEN((dir / link).string(), "O", 3), 0) << link;
        printLine(3, link);
        EXPECT_EQ(FCLOSE(3), 0) << link;
        EXPECT_EQ(contentOf(dir / "elsewhere" / "real.txt"), link + std::string("\r\n\x1A"));
    }
    ASSERT_EQ(FOPEN((dir / "elsewhere" / "dangling.txt").string(), "O", 3), 0);
    printLine(3, "new");
    EXPECT_EQ(FCLOSE(3), 0);
    EXPECT_EQ(contentOf(dir / "elsewhere" / "missing.txt"), "new\r\n\x1A");

    EXPECT_TRUE(fs::is_symlink(dir / "relative.txt"));
    EXPECT_TRUE(fs::is_symlink(dir / "chain.txt"));
    EXPECT_TRUE(fs::is_symlink(dir / "elsewhere" / "dangling.txt"));
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"chain.txt", "elsewhere", "relative.txt"}));
    EXPECT_EQ(namesIn(dir / "elsewhere"),
              (std::vector<std::string>{"dangling.txt", "missing.txt", "real.txt"}));
}

// The links lead to a fifo, a device, a folder that does not exist and, for loop, back to the link
// itself. Each must be refused at FOPEN, before there is anything to write.
TEST_F(FileAccess, RefusesToWriteOverAnythingButARegularFile)
{
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    fs::create_symlink(dir / "fifo", dir / "to-fifo");
    fs::create_symlink("/dev/null", dir / "to-null");
    fs::create_symlink("no folder/new.txt", dir / "to-nowhere");
    fs::create_symlink("loop", dir / "loop");
    for (const std::string& path :
         {(dir / "fifo").string(), (dir / "to-fifo").string(), std::string("/dev/null"),
          (dir / "to-null").string(), (dir / "to-nowhere").string(), (dir / "loop").string()})
        EXPECT_EQ(FOPEN(path, "O", 3), -1) << path;
    EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
    // Run as root, a replace by renaming could turn the device into an ordinary file, so its type
    // is checked too.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(namesIn(dir),
              (std::vector<std::string>{"fifo", "loop", "to-fifo", "to-nowhere", "to-null"}));
    EXPECT_EQ(FCLOSE(3), 0);
}

// inChild ends with _exit, which runs no destructors or exit handlers, so nothing gets a chance to
// tidy up. The old text and the lone name must hold without it.
TEST_F(FileAccess, ASaveThatNeverEndsLeavesNothingBesideTheOldFile)
{
    const fs::path target = dir / "titles.txt";
    writeFile(target, "old");
    // The process ends in the middle of the save, as when it is killed.
    const int status = inChild([&] {
        if (FOPEN(target.string(), "O", 3) != 0) return 1;
        // 33 bytes a line with its CR LF, 330000 in all, so the save is well under way when the
        // process ends.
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
    // The number only has to differ from root's group 0 and from nobody's 65534. The folder is
    // opened to 0755 next because mkdtemp makes it 0700, which would keep the child out.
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
    // The child must be able to create and replace entries here, which depends on the rights to
    // the folder and not on those to the files.
    ASSERT_EQ(::chown(shared.c_str(), nobody, nobody), 0);
    struct Case {
        const char* name;
        uid_t owner;
        gid_t group;
        gid_t groupAfter;
    };
    // The child is nobody, with 100 as its one further group. Group 100 is therefore kept for
    // member.txt and foreign.txt; group 0 cannot be given by it, so stranger.txt ends in the
    // child's own group 65534. The owner is nobody in all three cases afterwards, even where it
    // was root.
    const Case cases[] = {
        {"member.txt", nobody, users, users},
        {"stranger.txt", nobody, 0, nobody},
        {"foreign.txt", 0, users, users},
    };
    for (const Case& c : cases) {
        writeFile(shared / c.name, "old");
        ASSERT_EQ(::chown((shared / c.name).c_str(), c.owner, c.group), 0);
        // Lets the child write each old file whoever owns it, so that only the handling of owner
        // and group is tested.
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

// The private mount keeps the covered /proc from spreading to the test process, and it disappears
// with the child.
TEST_F(FileAccess, WhereUnnamedFilesCannotBeNamedANamedOneServes)
{
    if (::geteuid() != 0) GTEST_SKIP() << "hiding /proc needs root";
    const fs::path target = dir / "titles.txt";
    writeFile(target, "old");
    const int status = inChild([&] {
        // The unnamed file is named through /proc: in a mount namespace of its own the child
        // covers /proc, as a system without it would be.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0)
            return 2;
        if (FOPEN(target.string(), "O", 3) != 0) return 3;
        printLine(3, "new");
        // Before FCLOSE the folder holds the old file and the temporary one. Names are sorted and
        // a dot comes before a letter, so front() is the temporary file.
        const std::vector<std::string> names = namesIn(dir);  // the named file is written
        if (names.size() != 2 || !names.front().starts_with(".korvane-save-")) return 4;
        return FCLOSE(3) == 0 ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(contentOf(target), "new\r\n\x1A");
    // The temporary name must be gone once FCLOSE has put the file in place.
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"titles.txt"});
}

// Star and question mark are ordinary characters in a file name here. If they were expanded, the
// files list1.txt and list2.txt would be found, changed or overwritten in place of the names
// given.
TEST_F(FileAccess, TakesWildcardsLiterally)
{
    writeFile(dir / "list1.txt", "one");
    writeFile(dir / "list2.txt", "two");
    writeFile(dir / "*.txt", "star");
    ::chmod((dir / "list1.txt").c_str(), 0444);
    const std::string question = (dir / "list?.txt").string();

    EXPECT_EQ(GETFA(question), -1);
    EXPECT_EQ(FOPEN(question, "I", 3), -1);
    // If expanded, this would clear the read-only flag of list1.txt; the flag still reads 1
    // afterwards.
    CHGFA((dir / "list*.txt").string(), -2);
    EXPECT_EQ(GETFA((dir / "list1.txt").string()), 1);

    // The name matches existing files as a pattern but none literally, so this creates a file
    // really called list?.txt.
    ASSERT_EQ(FOPEN(question, "O", 3), 0);
    printLine(3, "q");
    EXPECT_EQ(FCLOSE(3), 0);
    ASSERT_EQ(FOPEN((dir / "*.txt").string(), "O", 3), 0);
    printLine(3, "s");
    EXPECT_EQ(FCLOSE(3), 0);

    EXPECT_EQ(namesIn(dir),
              (std::vector<std::string>{"*.txt", "list1.txt", "list2.txt", "list?.txt"}));
    EXPECT_EQ(contentOf(question), "q\r\n\x1A");
    EXPECT_EQ(contentOf(dir / "*.txt"), "s\r\n\x1A");
    EXPECT_EQ(contentOf(dir / "list1.txt"), "one");
    EXPECT_EQ(contentOf(dir / "list2.txt"), "two");
}

// printLine reports nothing to this test, so a failure met while lines are written has to be
// remembered until FCLOSE answers -1. SIGXFSZ is ignored because its default action would kill the
// child before a write could return its error.
TEST_F(FileAccess, AFailedWriteLeavesTheOldFileAsItWas)
{
    const fs::path target = dir / "titles.txt";
    const std::string old = "old title\r\n\x1A";
    // Small enough to fail at FCLOSE, and large enough to fail while lines are still written.
    for (const std::size_t lines : {1u, 5000u}) {
        writeFile(target, old);
        const int status = inChild([&] {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{4, 4};  // writes beyond 4 bytes fail as on a full disk
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
            if (FOPEN(target.string(), "O", 3) != 0) return 3;
            // One line is 31 bytes with its CR LF, already over the limit of 4; 5000 lines make
            // 155000.
            for (std::size_t i = 0; i < lines; ++i) printLine(3, "a new title that does not fit");
            return FCLOSE(3) == -1 ? 0 : 1;
        });
        EXPECT_EQ(status, 0) << lines;
        EXPECT_EQ(contentOf(target), old) << lines;
        EXPECT_EQ(namesIn(dir), std::vector<std::string>{"titles.txt"}) << lines;
    }
}

// The target is free at FOPEN and becomes a folder before FCLOSE, so the failure can come only
// from the last step. A file cannot be renamed over a folder, and the finished text must then be
// dropped without a leftover.
TEST_F(FileAccess, AFailedReplaceLeavesWhatIsThereAlone)
{
    const fs::path target = dir / "titles.txt";
    ASSERT_EQ(FOPEN(target.string(), "O", 3), 0);
    printLine(3, "title");
    fs::create_directory(target);  // appears while the file is being written
    writeFile(target / "inside.txt", "kept");
    EXPECT_EQ(FCLOSE(3), -1);
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(contentOf(target / "inside.txt"), "kept");
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"titles.txt"});
}

// Root passes permission checks, so a child of root becomes nobody first, and the folder is opened
// to 0755 for it. Without root the child stays the owner, whom modes 0000 and 0555 still hold
// back.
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
            // An existing file is refused as well: a folder of mode 0555 takes no new entry, and a
            // replacement needs one.
            if (FOPEN((dir / "locked" / "old.txt").string(), "O", 3) != -1) return 3;
            return 0;
        },
        true);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(namesIn(dir / "locked"), std::vector<std::string>{"old.txt"});
    EXPECT_EQ(contentOf(dir / "locked" / "old.txt"), "old");
}

// Opening the channel again abandons the save without finishing it. The FCLOSE that follows closes
// the reader, so its 0 says nothing about the lost text.
TEST_F(FileAccess, ReopeningAChannelDropsItsUnfinishedFile)
{
    const fs::path target = dir / "titles.txt";
    writeFile(target, "old");
    ASSERT_EQ(FOPEN(target.string(), "O", 3), 0);
    printLine(3, "new");
    ASSERT_EQ(FOPEN(timeList, "I", 3), 0);
    EXPECT_EQ(FCLOSE(3), 0);
    EXPECT_EQ(contentOf(target), "old");
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"titles.txt"});
}

// Codes come in pairs, a bit to set and its complement to clear it: 1 and -2 for read-only, 32 and
// -33 for archive. Only the owner's write bit is touched, so 0664 turns into 0464 and back.
TEST_F(FileAccess, ReportsAndChangesTheReadOnlyFlag)
{
    const fs::path file = dir / "file.txt";
    writeFile(file, "x");
    ::chmod(file.c_str(), 0664);
    EXPECT_EQ(GETFA(file.string()), 0);
    CHGFA(file.string(), 1);
    EXPECT_EQ(GETFA(file.string()), 1);
    EXPECT_EQ(permissionsOf(file), 0464u);
    for (const std::int16_t archive : {std::int16_t{32}, std::int16_t{-33}}) {
        CHGFA(file.string(), archive);  // no archive flag here: nothing changes
        EXPECT_EQ(permissionsOf(file), 0464u);
    }
    CHGFA(file.string(), -2);
    EXPECT_EQ(GETFA(file.string()), 0);
    EXPECT_EQ(permissionsOf(file), 0664u);

    // A folder counts 16 and read-only adds 1, which makes 17 for mode 0555.
    EXPECT_EQ(GETFA(dir.string()), 16);
    ::chmod(dir.c_str(), 0555);
    EXPECT_EQ(GETFA(dir.string()), 17);
    ::chmod(dir.c_str(), 0700);
    EXPECT_EQ(GETFA((dir / "missing").string()), -1);
    // A missing path is passed over quietly and is not created.
    CHGFA((dir / "missing").string(), 1);
    EXPECT_EQ(GETFA((dir / "missing").string()), -1);
}

// Channel 0 lies outside the 1 to 255 that FOPEN accepts, yet closing it is answered with 0 as
// well.
TEST_F(FileAccess, ClosingAChannelThatIsNotOpenDoesNothing)
{
    EXPECT_EQ(FCLOSE(3), 0);
    EXPECT_EQ(FCLOSE(255), 0);
    EXPECT_EQ(FCLOSE(0), 0);
}

using FileAccessDeathTest = FileAccess;

// Each EXPECT_EXIT runs its statement in a child process, so the ending with status 70 and any
// change to a channel stay there. GoogleTest runs suites whose names end in DeathTest ahead of the
// others.
TEST_F(FileAccessDeathTest, MisuseIsReportedAndEndsTheProgram)
{
    const auto misuse = testing::ExitedWithCode(70);
    EXPECT_EXIT(takeLines(3), misuse, "not open for reading");
    EXPECT_EXIT(printLine(3, "x"), misuse, "not open for writing");
    EXPECT_EXIT(FOPEN(timeList, "I", 256), misuse, "outside 1 to 255");
    EXPECT_EXIT(CHGFA(timeList, 2), misuse, "unknown change code");
    // Done in the test process itself, so that both following children inherit a channel that is
    // open for reading and already used up.
    ASSERT_EQ(FOPEN(timeList, "I", 3), 0);
    readRows(3);
    EXPECT_EXIT(takeLines(3), misuse, "already read from");
    EXPECT_EXIT(printLine(3, "x"), misuse, "not open for writing");
}

}  // namespace

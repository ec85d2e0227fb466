// The output is replaced whole or not at all, through links (a dangling one creates its file),
// keeping its permission bits. Streams and refusals as a shell user meets them: output.sh.
#include "files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// Each test works in a new folder of its own, so entries() can count exactly what that test left
// behind.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A writable array, because mkdtemp puts the real name in place of the Xs.
        char pattern[] = "/tmp/korvane-convert-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string path(const std::string& name) const { return (folder / name).string(); }
    void put(const std::string& name, const std::string& bytes) const
    {
        // The stream is a temporary, closed at the end of the statement, so the bytes are in the
        // file when put returns.
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const
    {
        // A file that cannot be opened reads as empty, so comparing with non-empty text also shows
        // that the file is there.
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::size_t entries() const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
    }

    fs::path folder;
};

TEST_F(FilesTest, CreatesAndReplacesWholeFiles)
{
    std::string error;
    ASSERT_TRUE(writeOutput(path("new.txt"), "one", error)) << error;
    EXPECT_EQ(read("new.txt"), "one");
    // The mask can only be read by setting it, so it is set to 0 and put back at once. With a mask
    // of 022 a new file must have 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat(path("new.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);

    put("old.txt", "old");
    ::chmod(path("old.txt").c_str(), 0640);
    ASSERT_TRUE(writeOutput(path("old.txt"), "new", error)) << error;
    EXPECT_EQ(read("old.txt"), "new");
    ASSERT_EQ(::stat(path("old.txt").c_str(), &st), 0);
    // Under that same mask a newly made file would have 0644, so 0640 shows that the bits were
    // taken from the file replaced.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(entries(), 2u);  // nothing left beside them
}

TEST_F(FilesTest, WritesThroughALink)
{
    put("list.txt", "old");
    // The target is relative, so it is looked up from the folder of the link and not from the
    // working directory.
    fs::create_symlink("list.txt", folder / "link.txt");
    std::string error;
    ASSERT_TRUE(writeOutput(path("link.txt"), "new", error)) << error;
    EXPECT_TRUE(fs::is_symlink(folder / "link.txt"));
    EXPECT_EQ(read("list.txt"), "new");
    // A dangling link creates the file it names.
    fs::create_symlink("made.txt", folder / "dangling.txt");
    ASSERT_TRUE(writeOutput(path("dangling.txt"), "made", error)) << error;
    EXPECT_TRUE(fs::is_symlink(folder / "dangling.txt"));
    EXPECT_EQ(read("made.txt"), "made");
}

TEST_F(FilesTest, LeavesEverythingAsItWasWhenItCannotWrite)
{
    fs::create_directory(folder / "sub");
    std::string error;
    EXPECT_FALSE(writeOutput(path("sub"), "x", error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(folder / "sub"));
    EXPECT_FALSE(writeOutput(path("missing/out.txt"), "x", error));
    // Only "sub" is left: the missing folder was not created and no partial file stayed behind.
    EXPECT_EQ(entries(), 1u);
}

TEST_F(FilesTest, ReadsFilesButNotFolders)
{
    // The length is given so that the NUL and the "b" after it are part of the file; reading must
    // not stop at the NUL.
    put("in.txt", std::string("a\0b", 3));
    InputBytes content;
    std::string error;
    ASSERT_TRUE(readInput(path("in.txt"), content, error)) << error;
    EXPECT_EQ(content.view(), std::string("a\0b", 3));
    InputBytes folderContent;
    EXPECT_FALSE(readInput(folder.string(), folderContent, error));
    EXPECT_FALSE(error.empty());
    InputBytes missing;
    EXPECT_FALSE(readInput(path("missing.txt"), missing, error));
}

}  // namespace

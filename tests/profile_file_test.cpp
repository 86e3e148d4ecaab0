// The portable profile functions and the file on disk: files too large to hold, and the parsed
// file kept between calls only while the file is unchanged.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "config_test_support.h"
#include "platform/platform.h"
#include "platform/profile_posix.h"

namespace {

struct ScratchFolder {
    char path[64] = "/tmp/fenmarrow-profile-file-XXXXXX";
    ScratchFolder() { EXPECT_NE(mkdtemp(path), nullptr); }
    ~ScratchFolder() {
        std::string command = std::string("rm -rf ") + path;
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
    std::string File(const char* name) const { return std::string(path) + "/" + name; }
};

void WriteText(const std::string& path, const std::string& text) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

// Sets both file times to the same moment of 2001, so the file counts as settled.
void AgeFile(const std::string& path) {
    struct timespec times[2];
    times[0].tv_sec = 1000000000;
    times[0].tv_nsec = 0;
    times[1] = times[0];
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

off_t FileSize(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_size : -1;
}

// A sparse file of 4 GiB and some, and one a byte past the 64 MiB limit: reads give the
// defaults and writes fail, leaving the file as it was (no read past a buffer, no wrapped
// size: the trial run's 4 GiB file was cut by a write).
TEST(ProfileFile, FileTooLargeToHoldIsNeitherReadNorWritten) {
    ScratchFolder folder;
    for (off_t size : {off_t{4} * 1024 * 1024 * 1024 + 65536, off_t{64} * 1024 * 1024 + 1}) {
        std::string path = folder.File("big.ini");
        WriteText(path, "[Wolf]\r\nMaxHealth=300\r\n");
        ASSERT_EQ(truncate(path.c_str(), size), 0);
        EXPECT_EQ(PlatformProfileInt("Wolf", "MaxHealth", 250, path.c_str()), 250);
        char buffer[16];
        EXPECT_EQ(
            PlatformProfileString("Wolf", "MaxHealth", "d", buffer, sizeof buffer, path.c_str()),
            1u);
        EXPECT_STREQ(buffer, "d");
        EXPECT_FALSE(PlatformProfileWrite("Wolf", "MaxHealth", "100", path.c_str()));
        EXPECT_EQ(FileSize(path), size);
    }
}

// A file of exactly the limit is read (here: mostly zeros after the keys, which end the last
// key's value at the first zero).
TEST(ProfileFile, FileOfTheLimitIsRead) {
    ScratchFolder folder;
    std::string path = folder.File("limit.ini");
    WriteText(path, "[Wolf]\r\nMaxHealth=300\r\n");
    ASSERT_EQ(truncate(path.c_str(), off_t{64} * 1024 * 1024), 0);
    EXPECT_EQ(PlatformProfileInt("Wolf", "MaxHealth", 250, path.c_str()), 300);
}

// A settled file is used from memory; any change on disk shows, even one of the same size
// that puts the old modification time back (its change time moves on).
TEST(ProfileFile, KeptFileFollowsChangesOnDisk) {
    ScratchFolder folder;
    std::string path = folder.File("kept.ini");
    WriteText(path, "[A]\r\nk=1\r\n");
    AgeFile(path);
    EXPECT_EQ(PlatformProfileInt("A", "k", 0, path.c_str()), 1);
    EXPECT_EQ(PlatformProfileInt("A", "k", 0, path.c_str()), 1);
    WriteText(path, "[A]\r\nk=2\r\n");  // same size, at once
    EXPECT_EQ(PlatformProfileInt("A", "k", 0, path.c_str()), 2);
    AgeFile(path);
    EXPECT_EQ(PlatformProfileInt("A", "k", 0, path.c_str()), 2);
    WriteText(path, "[A]\r\nk=3\r\n");
    AgeFile(path);  // the old times again
    EXPECT_EQ(PlatformProfileInt("A", "k", 0, path.c_str()), 3);
    ASSERT_EQ(unlink(path.c_str()), 0);
    EXPECT_EQ(PlatformProfileInt("A", "k", 0, path.c_str()), 0);
    EXPECT_TRUE(PlatformProfileWrite("A", "k", "4", path.c_str()));
    EXPECT_EQ(ReadBytes(path), "[A]\r\nk=4\r\n");
}

// The memory file: writes change its bytes, a claimed size beyond the limit is refused, and a
// claim smaller than the bytes still reads them all.
TEST(ProfileFile, MemoryFileStandsForEveryPath) {
    const std::string ini = "[A]\r\nk=1\r\n";
    ProfileMemoryFileUse(reinterpret_cast<const uint8_t*>(ini.data()), ini.size());
    EXPECT_EQ(PlatformProfileInt("A", "k", 0, "/no/such/folder/x.ini"), 1);
    EXPECT_TRUE(PlatformProfileWrite("A", "j", "2", "/other.ini"));
    size_t size = 0;
    const uint8_t* bytes = ProfileMemoryFileBytes(&size);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), size), "[A]\r\nk=1\r\nj=2\r\n");
    ProfileMemoryFileClaimSize(uint64_t{1} << 32);
    EXPECT_EQ(PlatformProfileInt("A", "k", 7, "/x.ini"), 7);
    EXPECT_FALSE(PlatformProfileWrite("A", "k", "5", "/x.ini"));
    ProfileMemoryFileClaimSize(2);
    EXPECT_EQ(PlatformProfileInt("A", "j", 7, "/x.ini"), 2);
    ProfileMemoryFileStop();
    EXPECT_EQ(PlatformProfileInt("A", "k", 9, "/no/such/folder/x.ini"), 9);
}

// An empty memory file exists: its bytes are there (none of them), also while a claimed size
// beyond the limit refuses it, and a write stays refused.
TEST(ProfileFile, EmptyMemoryFileExists) {
    const uint8_t none = 0;
    ProfileMemoryFileUse(&none, 0);
    ProfileMemoryFileClaimSize(uint64_t{1} << 40);
    EXPECT_FALSE(PlatformProfileWrite("A", "k", "5", "/x.ini"));
    size_t size = 1;
    EXPECT_NE(ProfileMemoryFileBytes(&size), nullptr);
    EXPECT_EQ(size, 0u);
    ProfileMemoryFileUse(nullptr, 0);
    EXPECT_EQ(ProfileMemoryFileBytes(&size), nullptr);
    ProfileMemoryFileStop();
}

// A write kept in the memory file keeps the section it looked up remembered;
// a name too long to remember leaves no other section remembered in its place.
TEST(ProfileFile, WriteToALongSectionNameLeavesOtherSectionsAlone) {
    const std::string ini = "[A]\r\nk=1\r\n";
    const std::string longName(70, 'L');
    ProfileMemoryFileUse(reinterpret_cast<const uint8_t*>(ini.data()), ini.size());
    EXPECT_EQ(PlatformProfileInt("X", "k", 5, "/x.ini"), 5);
    EXPECT_TRUE(PlatformProfileWrite(longName.c_str(), "k", "2", "/x.ini"));
    EXPECT_EQ(PlatformProfileInt("X", "k", 5, "/x.ini"), 5);
    EXPECT_EQ(PlatformProfileInt(longName.c_str(), "k", 5, "/x.ini"), 2);
    ProfileMemoryFileStop();
}

}  // namespace

// Tests of the simulator's OS layer: script coroutines, loading a module, file helpers.
#include "platform/sim_os.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/platform.h"

namespace {

// What the test script has done, in steps.
int scriptSteps = 0;
// Two scripts report through this flag: ShortScript sets it after its last step, and InsideScript
// stores in it what SimCoroutineInside answered. It outlives a test, so both tests that read it
// clear it first.
bool scriptReachedEnd = false;

// Yields from a few frames down, as the plug-in yields from inside scriptWait.
void YieldDeep(int depth) {
    // YieldDeep(3) calls itself down to depth 0, so four of its frames lie on the script's stack
    // at the yield. They must survive until the next resume, which continues here and returns
    // through them to the caller's loop.
    if (depth == 0) {
        SimCoroutineYield();
        return;
    }
    YieldDeep(depth - 1);
}

// A script that never returns: one step per resume.
void EndlessScript() {
    for (;;) {
        // Counted before the yield, so after the n-th resume scriptSteps is exactly n.
        ++scriptSteps;
        YieldDeep(3);
    }
}

// A script that returns after two resumes.
void ShortScript() {
    ++scriptSteps;
    // The first resume stops here with one step done; the second runs the rest and returns, which
    // is what makes the coroutine finished.
    SimCoroutineYield();
    ++scriptSteps;
    scriptReachedEnd = true;
}

void InsideScript() {
    // The answer has to be taken while the script runs. The yield after it leaves the coroutine
    // suspended, not finished, for the caller's next check.
    scriptReachedEnd = SimCoroutineInside();
    SimCoroutineYield();
}

TEST(SimCoroutine, RunsOnlyWhenResumedAndStopsAtEachYield) {
    scriptSteps = 0;
    SimCoroutine* co = SimCoroutineStart(EndlessScript);
    ASSERT_NE(co, nullptr);
    // Starting runs nothing: the first step belongs to the first resume.
    EXPECT_EQ(scriptSteps, 0);
    for (int i = 1; i <= 5; ++i) {
        SimCoroutineResume(co);
        EXPECT_EQ(scriptSteps, i);
    }
    EXPECT_FALSE(SimCoroutineFinished(co));
    SimCoroutineDestroy(co);
    EXPECT_EQ(scriptSteps, 5);  // destroying runs none of the script's code
}

TEST(SimCoroutine, ScriptThatReturnsIsFinished) {
    scriptSteps = 0;
    scriptReachedEnd = false;
    SimCoroutine* co = SimCoroutineStart(ShortScript);
    SimCoroutineResume(co);
    EXPECT_FALSE(SimCoroutineFinished(co));
    SimCoroutineResume(co);
    EXPECT_TRUE(SimCoroutineFinished(co));
    EXPECT_TRUE(scriptReachedEnd);
    SimCoroutineResume(co);  // no effect on a finished script
    EXPECT_EQ(scriptSteps, 2);
    SimCoroutineDestroy(co);
}

TEST(SimCoroutine, KnowsWhetherItRunsInsideAScript) {
    EXPECT_FALSE(SimCoroutineInside());
    SimCoroutineYield();  // outside a script: returns at once
    scriptReachedEnd = false;
    SimCoroutine* co = SimCoroutineStart(InsideScript);
    SimCoroutineResume(co);
    EXPECT_TRUE(scriptReachedEnd);
    // The coroutine still exists, suspended in its yield, so the answer must depend on what is
    // running now and not on whether a script was started.
    EXPECT_FALSE(SimCoroutineInside());
    SimCoroutineDestroy(co);
}

TEST(SimCoroutine, ThousandStartsAndDestroysIncludingNeverResumed) {
    for (int i = 0; i < 1000; ++i) {
        SimCoroutine* co = SimCoroutineStart(EndlessScript);
        ASSERT_NE(co, nullptr);
        // Even rounds destroy a coroutine suspended in its yield, odd rounds one whose script
        // never began: 500 of each.
        if (i % 2 == 0) SimCoroutineResume(co);
        SimCoroutineDestroy(co);
    }
}

// The probe module built next to this test program.
std::string ProbePath() {
    char plugin[4096];
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value, which a function
    // returning a string cannot do.
    EXPECT_TRUE(SimPluginBuildPath(plugin, sizeof plugin));
    std::string path = plugin;
    // Swaps the file name and keeps the directory: /build/a.asi gives /build/fenmarrow_probe.asi.
    // The path must contain a '/', or rfind finds nothing and substr keeps the whole name.
    return path.substr(0, path.rfind('/')) + "/fenmarrow_probe.asi";
}

TEST(SimPlugin, EachLoadStartsWithFreshStateAndItsFullPath) {
    std::string probe = ProbePath();
    for (int i = 0; i < 1000; ++i) {
        void* module = SimLoadPlugin(probe.c_str());
        // A null module is the one failure this loop can see, so the message carries the round and
        // the loader's own reason.
        ASSERT_NE(module, nullptr) << "load " << i << ": " << SimPluginError();
        SimUnloadPlugin(module);
    }
}

TEST(SimPlugin, MissingModuleFailsWithAReason) {
    EXPECT_EQ(SimLoadPlugin("/nonexistent/Fenmarrow.asi"), nullptr);
    EXPECT_STRNE(SimPluginError(), "");
}

TEST(PlatformModuleFileName, CutsAsGetModuleFileNameDoes) {
    char full[4096];
    uint32_t length = PlatformModuleFileName(nullptr, full, sizeof full);
    ASSERT_GT(length, 0u);
    // A length below the buffer's size shows that the path was not cut, so it can serve as the
    // reference for the cut one.
    ASSERT_LT(length, sizeof full);
    char cut[8];
    // A cut path returns the buffer's size, 8, and not the full length. The buffer then holds 7
    // characters and the terminator, which the next check relies on.
    EXPECT_EQ(PlatformModuleFileName(nullptr, cut, sizeof cut), sizeof cut);
    EXPECT_EQ(std::string(cut), std::string(full, sizeof cut - 1));
    EXPECT_EQ(PlatformModuleFileName(nullptr, cut, 0), 0u);
}

TEST(SimFiles, WriteReadCopyRemove) {
    char dir[4096];
    ASSERT_TRUE(SimMakeTempDir(dir, sizeof dir));
    std::string base = dir;
    ASSERT_TRUE(SimMakeDirs((base + "/a/b").c_str()));
    std::string file = base + "/a/b/f.txt";
    ASSERT_TRUE(SimWriteFile(file.c_str(), "abc\r\n", 5));
    EXPECT_EQ(SimFileSize(file.c_str()), 5);
    char buffer[8];
    size_t length = 0;
    ASSERT_TRUE(SimReadFile(file.c_str(), buffer, sizeof buffer, &length));
    EXPECT_EQ(std::string(buffer, length), "abc\r\n");
    EXPECT_FALSE(SimReadFile(file.c_str(), buffer, 3, &length));  // longer than the buffer
    // The length was 5 after the read before, so 3 shows that a failed read sets it too.
    EXPECT_EQ(length, 3u);
    std::string copy = base + "/copy.txt";
    ASSERT_TRUE(SimCopyFile(file.c_str(), copy.c_str()));
    EXPECT_EQ(SimFileSize(copy.c_str()), 5);
    EXPECT_TRUE(SimRemoveFile(copy.c_str()));
    EXPECT_TRUE(SimRemoveFile(copy.c_str()));  // already gone
    EXPECT_EQ(SimFileSize(copy.c_str()), -1);
    std::filesystem::remove_all(base);
}

// The log file contract: opened without truncation, appended at the end.
TEST(PlatformFile, AppendsWithoutTruncating) {
    char dir[4096];
    ASSERT_TRUE(SimMakeTempDir(dir, sizeof dir));
    std::string path = std::string(dir) + "/log.txt";
    ASSERT_TRUE(SimWriteFile(path.c_str(), "one\n", 4));
    PlatformFile file = PlatformOpenForAppend(path.c_str());
    ASSERT_NE(file, kPlatformNoFile);
    // Opening keeps the 4 bytes already there; the seek comes before the write so that the new
    // line follows them.
    PlatformSeekToEnd(file);
    PlatformWrite(file, "two\n", 4);
    PlatformClose(file);
    char buffer[16];
    size_t length = 0;
    ASSERT_TRUE(SimReadFile(path.c_str(), buffer, sizeof buffer, &length));
    EXPECT_EQ(std::string(buffer, length), "one\ntwo\n");
    // Opening does not create missing directories; it fails with kPlatformNoFile.
    EXPECT_EQ(PlatformOpenForAppend((std::string(dir) + "/no/such/dir/x").c_str()),
              kPlatformNoFile);
    std::filesystem::remove_all(dir);
}

}  // namespace

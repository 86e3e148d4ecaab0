// The odd-INI case table through the portable profile functions, against the results recorded from
// Wine.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "config_test_support.h"
#include "platform/platform.h"
#include "profile_cases/profile_case_runner.h"

namespace {

int32_t PosixInt(const char* section, const char* key, int32_t def, const char* path) {
    return PlatformProfileInt(section, key, def, path);
}
uint32_t PosixString(const char* section, const char* key, const char* def, char* buffer,
                     uint32_t capacity, const char* path) {
    return PlatformProfileString(section, key, def, buffer, capacity, path);
}
bool PosixWrite(const char* section, const char* key, const char* text, const char* path) {
    return PlatformProfileWrite(section, key, text, path);
}

// Splits a report into its cases, so that a difference names its case.
std::vector<std::pair<std::string, std::string>> SplitCases(const std::string& report) {
    std::vector<std::pair<std::string, std::string>> cases;
    size_t pos = 0;
    while (pos < report.size()) {
        size_t eol = report.find('\n', pos);
        if (eol == std::string::npos) eol = report.size();
        std::string line = report.substr(pos, eol - pos);
        pos = eol + 1;
        if (line.rfind("case ", 0) == 0) {
            cases.push_back({line.substr(5), std::string()});
        } else if (!cases.empty()) {
            cases.back().second += line + "\n";
        }
    }
    return cases;
}

// Runs a case table natively and compares every case with Wine's recorded results.
void ExpectWineResults(const std::string& table, const std::string& expectedFile) {
    char pattern[] = "/tmp/fenmarrow-profile-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string folder = TestsFolder() + "/profile_cases";
    std::string report;
    ProfileCaseApi api{PosixInt, PosixString, PosixWrite};
    ASSERT_TRUE(RunProfileCases((folder + "/" + table).c_str(), pattern, '/', api, &report));
    rmdir(pattern);
    std::string expected = ReadBytes(folder + "/" + expectedFile);
    auto got = SplitCases(report);
    auto want = SplitCases(expected);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].first, want[i].first);
        EXPECT_EQ(got[i].second, want[i].second) << "case " << want[i].first;
    }
}

TEST(ProfileCases, PortableFunctionsGiveWhatWineGave) {
    ExpectWineResults("cases.txt", "expected_wine.txt");
}

// The random cases on which the portable functions once differed from Wine.
TEST(ProfileCases, CasesThatOnceDifferedAgree) {
    ExpectWineResults("differed_cases.txt", "differed_expected_wine.txt");
}

// The cases whose results under Wine depend on memory outside the file, as recorded once.
TEST(ProfileCases, CasesThatWineReadsUnsteadilyGiveTheRecordedResults) {
    ExpectWineResults("unsteady_cases.txt", "unsteady_expected_wine.txt");
}

TEST(ProfileCases, WriteToAFolderThatDoesNotExistFailsAndCreatesNothing) {
    const char* path = "/tmp/fenmarrow-no-such-folder/x/Fenmarrow.ini";
    EXPECT_FALSE(PlatformProfileWrite("A", "k", "1", path));
    struct stat info;
    EXPECT_NE(stat(path, &info), 0);
    EXPECT_EQ(PlatformProfileInt("A", "k", 42, path), 42);
    char buffer[8];
    EXPECT_EQ(PlatformProfileString("A", "k", "def", buffer, sizeof buffer, path), 3u);
    EXPECT_STREQ(buffer, "def");
}

}  // namespace

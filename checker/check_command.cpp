// The INI checker's report on one file: reading it, the findings of every part in the
// order of the file's lines, and the lines about the file as a whole.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "checker/check_parts.h"
#include "checker/checker.h"
#include "platform/checker_os.h"

namespace {

constexpr size_t kFileCapacity = 4u << 20;   // far above any Fenmarrow.ini; larger is no INI
constexpr size_t kPathShownCapacity = 4096;  // a full path, as UTF-8
constexpr size_t kMostFindings = 500;        // a file with more is not a Fenmarrow.ini

// The path as a line of the report may show it: whole, however long, with the letters
// of any script (a cut by bytes could split a letter into two '?').
std::string ShownPath(const char* path) { return Shown(path, kPathShownCapacity); }

// True when the file holds no section and no key but comments.
bool HoldsNoSettings(const std::vector<FileLine>& lines) {
    for (const FileLine& line : lines) {
        if (line.isSection || !IsCommentLine(line)) return false;
    }
    return true;
}

int Report(const std::string& path, const Findings& findings, std::string* report) {
    if (findings.empty()) {
        *report += path + ": nothing to report.\n";
        return kCheckNothingToReport;
    }
    size_t shown = 0;
    for (const Finding& finding : findings) {
        if (shown == kMostFindings) break;
        *report += finding.text + "\n";
        ++shown;
    }
    if (findings.size() > shown)
        *report +=
            path + ": " + std::to_string(findings.size() - shown) + " more findings not shown.\n";
    return kCheckReported;
}

}  // namespace

int CheckIniBytes(const char* path, const char* bytes, size_t count, std::string* report) {
    const std::string shownPath = ShownPath(path);
    const std::string text = DecodedText(bytes, count);
    if (HoldsBinary(text)) {
        *report += shownPath +
                   ": not a text file, so not an INI file; drop Fenmarrow.ini itself onto the "
                   "checker.\n";
        return kCheckReported;
    }
    const std::vector<FileLine> lines = SplitLines(text);
    if (HoldsNoSettings(lines)) {
        *report += shownPath +
                   ": no settings in it, so the plug-in uses every default and, at its next start, "
                   "writes them all into this file.\n";
        return kCheckReported;
    }
    static PluginReading reading;
    reading = PluginReading{};
    if (!ReadAsPlugin(bytes, count, &reading)) {
        *report += shownPath +
                   ": cannot be checked: no copy of it could be made in the temporary folder.\n";
        return kCheckReported;
    }
    Findings findings;
    CheckValues(lines, reading, &findings);
    CheckVersion(lines, reading, &findings);
    CheckBindings(lines, reading, &findings);
    CheckPanel(lines, reading, &findings);
    CheckLines(lines, &findings);
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return Report(shownPath, findings, report);
}

int CheckIniFile(const char* path, std::string* report) {
    static char full[kPathShownCapacity];
    CheckerFullPath(path, full, sizeof full);
    const std::string shownPath = ShownPath(full);
    static std::vector<char> bytes(kFileCapacity);
    size_t length = 0;
    switch (CheckerReadFile(full, bytes.data(), bytes.size(), &length)) {
        case CheckerRead::Read:
            return CheckIniBytes(full, bytes.data(), length, report);
        case CheckerRead::Missing:
            *report += shownPath +
                       ": no such file. The plug-in writes a Fenmarrow.ini with every default "
                       "beside itself at its first start; or drag an INI file onto the checker.\n";
            break;
        case CheckerRead::Folder:
            *report += shownPath + ": a folder, not a file; drag Fenmarrow.ini onto the checker.\n";
            break;
        case CheckerRead::Unreadable:
            *report += shownPath +
                       ": cannot be read (another program may hold it open, or it may not be "
                       "yours to read).\n";
            break;
        case CheckerRead::TooLarge:
            *report +=
                shownPath + ": larger than 4 MB, far too large to be Fenmarrow.ini; not checked.\n";
            break;
    }
    return kCheckReported;
}

int RunCheckCommand(const char* iniPath) {
    std::string report;
    const int status = CheckIniFile(iniPath != nullptr ? iniPath : "", &report);
    CheckerWriteOut(report.data(), report.size());
    return status;
}

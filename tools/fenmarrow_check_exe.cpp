// Fenmarrow-check.exe: the players' INI checker for Windows.
//
//   Fenmarrow-check.exe [FILE.ini]
//
// Checks FILE.ini (a file dropped onto the program in Explorer arrives as that argument,
// from a folder of any language), or with no argument the Fenmarrow.ini beside the program,
// and prints what the plug-in will do differently from what the file says, one plain line
// each, after a first line naming the file. Exit code 0 when there is nothing to report, 1
// otherwise, 2 for a wrong command line. When Explorer started it (its console window is its
// own), it waits for Enter before the window closes.
//
// Output: to a console as its characters (a path in any language shows as Explorer shows
// it); redirected to a file or a pipe, as UTF-8 bytes with CR LF line ends.
#include <cstring>
#include <string>

#include "checker/checker.h"
#include "platform/checker_os.h"

namespace {

constexpr size_t kFolderCapacity = 4 * 32768;

const char kUsage[] =
    "usage: Fenmarrow-check.exe [FILE.ini]\n"
    "Checks FILE.ini, or the Fenmarrow.ini beside this program, the way the\n"
    "Fenmarrow plug-in reads it, and names every line whose value the plug-in\n"
    "will change, ignore or not understand. The file is never changed.\n"
    "Drag one INI file onto the program to check it.\n"
    "Exit code 0: nothing to report; 1: something reported (or the file cannot be\n"
    "read); 2: wrong command line (more than one file, or an unknown option).\n";

void Print(const std::string& text) { CheckerWriteOut(text.data(), text.size()); }

int WaitIfOwnWindow(int status) {
    if (CheckerConsoleIsOwn()) {
        Print("\nPress Enter to close this window.");
        CheckerWaitForEnter();
    }
    return status;
}

}  // namespace

int CheckerMain(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "/?") == 0)) {
        Print(kUsage);
        return kCheckNothingToReport;
    }
    if (argc > 2 || (argc == 2 && argv[1][0] == '-' && argv[1][1] == '-')) {
        Print(kUsage);
        return WaitIfOwnWindow(kCheckWrongCommandLine);
    }
    std::string path;
    if (argc == 2) {
        path = argv[1];
    } else {
        static char folder[kFolderCapacity];
        if (!CheckerProgramFolder(folder, sizeof folder)) {
            Print("Fenmarrow-check: cannot find the program's own folder\n");
            return WaitIfOwnWindow(kCheckReported);
        }
        path = std::string(folder) + "\\Fenmarrow.ini";
    }
    static char full[kFolderCapacity];
    CheckerFullPath(path.c_str(), full, sizeof full);
    Print("Fenmarrow-check: " + std::string(full) + "\n");
    std::string report;
    const int status = CheckIniFile(path.c_str(), &report);
    Print(report);
    return WaitIfOwnWindow(status);
}

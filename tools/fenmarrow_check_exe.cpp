// Fenmarrow-check.exe: the players' INI checker for Windows.
//
//   Fenmarrow-check.exe [FILE.ini]
//
// Checks FILE.ini (a file dropped onto the program in Explorer arrives as that
// argument), or with no argument the Fenmarrow.ini beside the program, and prints
// what the plug-in will do differently from what the file says, one plain line
// each, after a first line naming the file. Exit code 0 when there is nothing to report, 1
// otherwise, 2 for a wrong command line. When Explorer started it (its console window is its own),
// it waits for Enter before the window closes.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/sim_os.h"
#include "sim/check_command.h"

namespace {

constexpr size_t kFolderCapacity = 4096;

const char kUsage[] =
    "usage: Fenmarrow-check.exe [FILE.ini]\n"
    "Checks FILE.ini, or the Fenmarrow.ini beside this program, the way the\n"
    "Fenmarrow plug-in reads it, and names every line whose value the plug-in\n"
    "will change, ignore or not understand. The file is never changed.\n"
    "Exit code 0: nothing to report; 1: something reported.\n";

int WaitIfOwnWindow(int status) {
    if (SimConsoleIsOwn()) {
        std::fputs("\nPress Enter to close this window.", stdout);
        std::fflush(stdout);
        int c;
        do {
            c = std::getchar();
        } while (c != '\n' && c != EOF);
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fputs(kUsage, stderr);
        return WaitIfOwnWindow(2);
    }
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "/?") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::string path;
    if (argc == 2) {
        path = argv[1];
    } else {
        char folder[kFolderCapacity];
        if (!SimProgramFolder(folder, sizeof folder)) {
            std::fputs("Fenmarrow-check: cannot find the program's own folder\n", stderr);
            return WaitIfOwnWindow(1);
        }
        path = std::string(folder) + "\\Fenmarrow.ini";
    }
    char full[kFolderCapacity];
    if (SimAbsolutePath(path.c_str(), full, sizeof full)) {
        std::printf("Fenmarrow-check: %s\n", full);
        std::fflush(stdout);
    }
    const int status = RunCheckCommand(path.c_str());
    std::fflush(stdout);
    return WaitIfOwnWindow(status);
}

// Entry point of the simulated world's command line: run, hud and check.
#include "sim/sim_main.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "checker/checker.h"
#include "platform/sim_os.h"
#include "sim/command_line.h"
#include "sim/hud_command.h"
#include "sim/meters_trace.h"
#include "sim/png_render.h"
#include "sim/runner.h"
#include "sim/scenario_parser.h"
#include "sim/transcript.h"

namespace {

// Size in bytes of the path buffers in RunCommand, terminating null included, so the longest
// folder path that fits has 1023 characters.
constexpr size_t kSimPathCapacity = 1024;

const char kProgram[] = "fenmarrow-sim";
const char kUsage[] =
    "usage: fenmarrow-sim run SCENARIO [--out DIR] [--trace] [--meters FILE]\n"
    "       fenmarrow-sim hud [--ini FILE] [--meters H,S,HU,T] [--size WxH] --png FILE\n"
    "       fenmarrow-sim check FILE.ini\n"
    "       fenmarrow-sim --help\n"
    "\n"
    "  run    plays a scenario with DIR as the plug-in's folder (default: a new temporary\n"
    "         folder, printed); --trace adds the native calls to transcript.txt, --meters\n"
    "         writes the four meters of every frame to FILE. Exit 0: every expect held,\n"
    "         1: one failed, 2: the scenario cannot be read, 3: an unknown native,\n"
    "         4: the plug-in cannot be loaded.\n"
    "  hud    draws the needs panel of an INI (default: all defaults) to a PNG. --meters\n"
    "         gives health, stamina, hunger and thirst as fractions of full, each from\n"
    "         0 (empty) to 1 (full), default 1,1,1,1; --size the screen in pixels,\n"
    "         default 1920x1080.\n"
    "  check  lists what the plug-in would limit or ignore in an INI file; exit 1 when\n"
    "         there is something to report.\n"
    "\n"
    "The scenario language: docs/scenario-language.md.\n";

// Returns the status from UsageError, so a caller can report a problem and leave with one return
// statement.
int Error(const std::string& message) { return UsageError(kProgram, message); }

// The value of the option at argv[i]; nullptr (after naming the problem) when it is missing.
const char* OptionValue(int argc, char** argv, int* i, int* status) {
    // argv[1] is the command word and the callers' loops start at index 2, so the message can name
    // the command as well as the option.
    if (*i + 1 >= argc) {
        *status = Error(std::string(argv[1]) + ": " + argv[*i] + " needs a value");
        return nullptr;
    }
    // Moves the caller's index onto the value, so the loop's own ++i then steps past it. The value
    // is taken whatever it looks like: in "--out --trace" the folder is "--trace" and tracing
    // stays off.
    return argv[++*i];
}

// Works in a fixed order: arguments, scenario, folder, then the run. A mistake in the command line
// or the scenario therefore ends the command before a folder is made.
int RunCommand(int argc, char** argv) {
    const char* scenario = nullptr;
    const char* out = nullptr;
    const char* meters = nullptr;  // the meters trace's file, when asked for
    int status = 0;
    for (int i = 2; i < argc; ++i) {
        if (IsHelpOption(argv[i])) {
            return PrintUsage(kUsage);
        } else if (std::strcmp(argv[i], "--trace") == 0) {
            // Sets a flag on the shared transcript object rather than passing it on, so it has to
            // happen before RunScenario is called.
            transcript.trace = true;
        } else if (std::strcmp(argv[i], "--out") == 0) {
            // OptionValue has already reported the problem and filled status when it returns null.
            // A repeated option replaces the earlier value.
            if ((out = OptionValue(argc, argv, &i, &status)) == nullptr) return status;
        } else if (std::strcmp(argv[i], "--meters") == 0) {
            if ((meters = OptionValue(argc, argv, &i, &status)) == nullptr) return status;
        } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
            // A lone "-" is not treated as an option; it falls through and is taken as the
            // scenario path.
            return Error(std::string("run: unknown option ") + argv[i]);
        } else if (scenario == nullptr) {
            scenario = argv[i];
        } else {
            return Error(std::string("run: one scenario only, not also ") + argv[i]);
        }
    }
    if (scenario == nullptr) return Error("run: no scenario file given");

    std::vector<Command> commands;
    std::string error;
    if (!ParseScenarioFile(scenario, &commands, &error)) {
        // A parse error already carries its "line N: " prefix, so the output reads "file: line N:
        // reason".
        std::fprintf(stderr, "%s: %s\n", scenario, error.c_str());
        return 2;
    }

    char folder[kSimPathCapacity];
    char given[kSimPathCapacity];
    if (out != nullptr) {
        if (!SimAbsolutePath(out, given, sizeof given)) {
            std::fprintf(stderr, "cannot make the folder %s\n", out);
            return 2;
        }
        // Trailing separators are dropped, but one character is always kept: "/tmp/out//" becomes
        // "/tmp/out", while "/" stays "/".
        std::string dir = given;
        while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
        // The length test leaves room for the terminating null, which the memcpy below copies as
        // the extra byte.
        if (!SimMakeDirs(dir.c_str()) || dir.size() >= sizeof folder) {
            std::fprintf(stderr, "cannot make the folder %s\n", out);
            return 2;
        }
        std::memcpy(folder, dir.c_str(), dir.size() + 1);
    } else {
        if (!SimMakeTempDir(folder, sizeof folder)) {
            std::fputs("cannot make a temporary folder\n", stderr);
            return 2;
        }
        std::printf("%s\n", folder);
        // Flushed before the run starts, so the folder's name is out even if the run ends the
        // process abruptly.
        std::fflush(stdout);
    }
    // Has to come before RunScenario, since the trace covers the frames played there.
    if (meters != nullptr) MetersTraceStart(meters);
    status = RunScenario(commands, folder);
    if (!MetersTraceFinish()) {
        std::fprintf(stderr, "cannot write the meters trace %s\n", meters);
        // The scenario's own failure takes precedence: a failed expect still gives 1, and only a
        // run that would have given 0 becomes 2.
        return status != 0 ? status : 2;
    }
    return status;
}

// "WxH" with whole numbers from 1 to kMaxScreenSide.
bool ParseScreenSize(const std::string& text, int* width, int* height) {
    // Splits at the first x only. In "800x600x2" the second part is "600x2", which then fails the
    // digit test.
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    // Both sides are built here and stored only once both pass, so a rejected size leaves the
    // caller's width and height as they were.
    long sides[2] = {0, 0};
    const std::string parts[2] = {text.substr(0, x), text.substr(x + 1)};
    for (int k = 0; k < 2; ++k) {
        for (char c : parts[k]) {
            // Testing the size before each new digit keeps the number below about ten times the
            // limit, so a very long run of digits cannot overflow. Signs and spaces are rejected
            // as non-digits.
            if (c < '0' || c > '9' || sides[k] > kMaxScreenSide) return false;
            sides[k] = sides[k] * 10 + (c - '0');
        }
        // Catches what the loop cannot: a zero side, and a limit passed by the final digit.
        if (sides[k] < 1 || sides[k] > kMaxScreenSide) return false;
    }
    *width = static_cast<int>(sides[0]);
    *height = static_cast<int>(sides[1]);
    return true;
}

// Only collects and checks the options; the drawing is left to RunHudCommand, which gets a null
// ini when --ini is not given.
int HudCommand(int argc, char** argv) {
    const char* ini = nullptr;
    const char* png = nullptr;
    double meters[4] = {1, 1, 1, 1};
    int width = kHudDefaultWidth;
    int height = kHudDefaultHeight;
    int status = 0;
    for (int i = 2; i < argc; ++i) {
        if (IsHelpOption(argv[i])) {
            return PrintUsage(kUsage);
        } else if (std::strcmp(argv[i], "--size") == 0) {
            const char* value = OptionValue(argc, argv, &i, &status);
            if (value == nullptr) return status;
            if (!ParseScreenSize(value, &width, &height)) {
                return Error(std::string("hud: bad value for --size: ") + value +
                             " (WxH, each side 1 to " + std::to_string(kMaxScreenSide) +
                             " pixels)");
            }
        } else if (std::strcmp(argv[i], "--ini") == 0) {
            if ((ini = OptionValue(argc, argv, &i, &status)) == nullptr) return status;
        } else if (std::strcmp(argv[i], "--png") == 0) {
            if ((png = OptionValue(argc, argv, &i, &status)) == nullptr) return status;
        } else if (std::strcmp(argv[i], "--meters") == 0) {
            const char* value = OptionValue(argc, argv, &i, &status);
            if (value == nullptr) return status;
            const std::string list = value;
            size_t start = 0;
            for (int k = 0; k < 4; ++k) {
                const size_t comma = list.find(',', start);
                const bool last = k == 3;
                // A comma must follow each of the first three items and must not follow the
                // fourth. "1,1,1" fails at k = 2 and "1,1,1,1,1" at k = 3.
                if (last != (comma == std::string::npos))
                    return Error("hud: bad value for --meters: " + list +
                                 " (four fractions H,S,HU,T)");
                const std::string item =
                    list.substr(start, last ? std::string::npos : comma - start);
                // The range test is written as a negation so that a NaN, for which both
                // comparisons are false, would be rejected too.
                if (!ParseDecimal(item, &meters[k]) || !(meters[k] >= 0 && meters[k] <= 1))
                    return Error("hud: bad meter value in --meters: " + item +
                                 " (a fraction of full, 0 to 1)");
                // For "1,0.5,0,1" start takes the values 0, 2, 6 and 8. After the last item comma
                // is npos and the sum wraps to 0, but the loop ends there.
                start = comma + 1;
            }
        } else if (argv[i][0] == '-') {
            return Error(std::string("hud: unknown option ") + argv[i]);
        } else {
            return Error(std::string("hud: unexpected argument ") + argv[i]);
        }
    }
    if (png == nullptr) return Error("hud: --png FILE is required");
    return RunHudCommand(ini, meters, png, width, height);
}

}  // namespace

// Picks the command from argv[1] and returns the process status. The argument count is tested
// first because argv[1] is read straight after.
int SimMain(int argc, char** argv) {
    if (argc < 2) return Error("no command given: run, hud or check");
    const std::string command = argv[1];
    if (IsHelpOption(argv[1])) return PrintUsage(kUsage);
    if (command == "run") return RunCommand(argc, argv);
    if (command == "hud") return HudCommand(argc, argv);
    if (command == "check") {
        // Options are looked at before the count, so "check --foo a.ini" is told about the unknown
        // option rather than the number of files.
        for (int i = 2; i < argc; ++i) {
            if (IsHelpOption(argv[i])) return PrintUsage(kUsage);
            if (argv[i][0] == '-') return Error(std::string("check: unknown option ") + argv[i]);
        }
        if (argc != 3) return Error("check: give one INI file");
        return RunCheckCommand(argv[2]);
    }
    return Error("unknown command " + command + " (run, hud or check)");
}

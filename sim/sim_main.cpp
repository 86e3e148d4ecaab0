// Entry point of the simulated world's command line: run, hud and check.
#include "sim/sim_main.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sim_os.h"
#include "sim/check_command.h"
#include "sim/hud_command.h"
#include "sim/meters_trace.h"
#include "sim/png_render.h"
#include "sim/runner.h"
#include "sim/scenario_parser.h"
#include "sim/transcript.h"

namespace {

constexpr size_t kSimPathCapacity = 1024;

const char kUsage[] =
    "usage: fenmarrow-sim run SCENARIO [--out DIR] [--trace] [--meters FILE]\n"
    "       fenmarrow-sim hud [--ini FILE] [--meters H,S,HU,T] [--size WxH] --png FILE\n"
    "       fenmarrow-sim check FILE.ini\n"
    "hud: --meters gives health, stamina, hunger and thirst as fractions of full,\n"
    "     each from 0 (empty) to 1 (full), default 1,1,1,1; --size the screen in\n"
    "     pixels, default 1920x1080.\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

int RunCommand(int argc, char** argv) {
    const char* scenario = nullptr;
    const char* out = nullptr;
    const char* meters = nullptr;  // the meters trace's file, when asked for
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--trace") == 0) {
            transcript.trace = true;
        } else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else if (std::strcmp(argv[i], "--meters") == 0 && i + 1 < argc) {
            meters = argv[++i];
        } else if (argv[i][0] != '-' && scenario == nullptr) {
            scenario = argv[i];
        } else {
            return Usage();
        }
    }
    if (scenario == nullptr) return Usage();

    std::vector<Command> commands;
    std::string error;
    if (!ParseScenarioFile(scenario, &commands, &error)) {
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
        std::string dir = given;
        while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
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
        std::fflush(stdout);
    }
    if (meters != nullptr) MetersTraceStart(meters);
    const int status = RunScenario(commands, folder);
    if (!MetersTraceFinish()) {
        std::fprintf(stderr, "cannot write the meters trace %s\n", meters);
        return status != 0 ? status : 2;
    }
    return status;
}

// "WxH" with whole numbers from 1 to kMaxScreenSide.
bool ParseScreenSize(const std::string& text, int* width, int* height) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    long sides[2] = {0, 0};
    const std::string parts[2] = {text.substr(0, x), text.substr(x + 1)};
    for (int k = 0; k < 2; ++k) {
        for (char c : parts[k]) {
            if (c < '0' || c > '9' || sides[k] > kMaxScreenSide) return false;
            sides[k] = sides[k] * 10 + (c - '0');
        }
        if (sides[k] < 1 || sides[k] > kMaxScreenSide) return false;
    }
    *width = static_cast<int>(sides[0]);
    *height = static_cast<int>(sides[1]);
    return true;
}

int HudCommand(int argc, char** argv) {
    const char* ini = nullptr;
    const char* png = nullptr;
    double meters[4] = {1, 1, 1, 1};
    int width = kHudDefaultWidth;
    int height = kHudDefaultHeight;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            if (!ParseScreenSize(argv[++i], &width, &height)) {
                std::fprintf(stderr, "hud: bad size %s: write WxH, each side 1 to %d pixels\n",
                             argv[i], kMaxScreenSide);
                return 2;
            }
        } else if (std::strcmp(argv[i], "--ini") == 0 && i + 1 < argc) {
            ini = argv[++i];
        } else if (std::strcmp(argv[i], "--png") == 0 && i + 1 < argc) {
            png = argv[++i];
        } else if (std::strcmp(argv[i], "--meters") == 0 && i + 1 < argc) {
            const std::string list = argv[++i];
            size_t start = 0;
            for (int k = 0; k < 4; ++k) {
                const size_t comma = list.find(',', start);
                const bool last = k == 3;
                if (last != (comma == std::string::npos)) return Usage();
                const std::string item =
                    list.substr(start, last ? std::string::npos : comma - start);
                if (!ParseDecimal(item, &meters[k]) || !(meters[k] >= 0 && meters[k] <= 1)) {
                    std::fprintf(stderr, "hud: bad meter value: %s (a fraction of full, 0 to 1)\n",
                                 item.c_str());
                    return 2;
                }
                start = comma + 1;
            }
        } else {
            return Usage();
        }
    }
    if (png == nullptr) return Usage();
    return RunHudCommand(ini, meters, png, width, height);
}

}  // namespace

int SimMain(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    if (command == "run") return RunCommand(argc, argv);
    if (command == "hud") return HudCommand(argc, argv);
    if (command == "check") {
        if (argc != 3) return Usage();
        return RunCheckCommand(argv[2]);
    }
    return Usage();
}

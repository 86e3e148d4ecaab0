// Fuzz target: the simulator's scenario reader on any text.
//
// A scenario either parses or is rejected with "line N: reason"; neither may crash.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "sim/scenario_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    std::vector<Command> commands;
    std::string error;
    const bool ok = ParseScenarioText(content, &commands, &error);
    if (!ok) FUZZ_CHECK(!error.empty());
    for (const Command& c : commands) FUZZ_CHECK(c.line >= 1);
    return 0;
}

// Prints every word the scenario reader knows, one a line, for the check that the
// scenario language's reference describes them all.
#include <cstdio>

#include "sim/scenario_parser.h"

int main() {
    std::fputs(ScenarioWords().c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

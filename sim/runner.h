// Plays a scenario: frames, script scheduling, input delivery, load and unload.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/script_hook.h"
#include "sim/scenario_parser.h"

struct SimCoroutine;

// A script registered by the plug-in.
struct Script {
    void* module = nullptr;
    ScriptFunction entry = nullptr;
    SimCoroutine* coroutine = nullptr;
    bool finished = false;
    bool waiting = false;    // in scriptWait (otherwise not started yet)
    uint32_t waitStart = 0;  // game time, ms, when the wait began
    uint32_t waitMs = 0;
    uint64_t waitFrame = 0;  // frame in which the wait began
};

struct KeyMessage {
    uint32_t key;
    bool wasDown;
    bool isUp;
};

struct Runner {
    std::string dir;  // the plug-in's folder
    std::vector<Script> scripts;
    Script* current = nullptr;  // the script being resumed
    std::vector<KeyboardHandler> keyboardHandlers;
    std::vector<KeyMessage> keyQueue;  // delivered at the start of the next frame
    bool keyDown[256] = {};            // the keyboard as the simulator sent it
    void* module = nullptr;            // the loaded plug-in, null when none
    bool everLoaded = false;
    bool ranFrames = false;
    // The run ends at once when the plug-in calls an unknown native.
    bool unknownNative = false;
    uint64_t unknownHash = 0;
    int failures = 0;  // expect failures
    // expect cursors: positions after the last match
    size_t shownCursor = 0;
    size_t logCursor = 0;
    size_t transcriptCursor = 0;
};
extern Runner runner;

// Runs the commands with DIR as the plug-in's folder; returns the exit code.
int RunScenario(const std::vector<Command>& commands, const std::string& dir);

// Runs one frame: clock, input, scripts, rectangles.
void RunFrame();

// Expect checks; each failure is printed and counted.
void RunExpect(const Command& command);
// Places the `expect log` cursor after the lines the log already holds.
void SkipExistingLogLines();
void ReportFailure(const Command& command, const std::string& seen);

// Unknown native: recorded here; inside a script this never returns.
void StopOnUnknownNative(uint64_t hash);

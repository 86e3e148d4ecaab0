// Reads a scenario file into a list of commands; rejects what it cannot read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class CommandKind {
    Clock,
    Frame,
    IniFile,
    SaveFile,
    Model,
    Player,
    Ped,
    Horse,
    Water,
    Set,
    Remove,
    Respawn,
    SetModel,
    Dict,
    VocalIgnore,
    PedList,
    Load,
    Unload,
    Run,
    RunUntilMessage,
    Key,
    KeyDown,
    KeyUp,
    KeyRepeat,
    PadPress,
    PadHold,
    PadRelease,
    Input,
    ExpectMessage,
    ExpectShown,
    ExpectNoMessage,
    ExpectLog,
    ExpectNoLog,
    ExpectModel,
    ExpectHealth,
    ExpectFile,
    ExpectTranscript,
    ExpectNoTranscript
};

// A time given as milliseconds or as a number of frames.
struct TimeSpan {
    bool frames = false;
    double amount = 0;  // ms, or frames
};

// One property of a `set` command.
enum class PedProperty {
    At,
    Heading,
    Speed,
    Health,
    Max,
    Dead,
    Alive,
    Submerged,
    InWater,
    Flagged
};
struct PropertyChange {
    PedProperty property;
    float values[3] = {0, 0, 0};
    int32_t number = 0;
};

enum class CompareOp { Equal, Less, Greater, LessEqual, GreaterEqual };

struct Command {
    CommandKind kind;
    int line = 0;        // 1-based line of the scenario
    std::string source;  // the line as written, for failure reports
    std::string name;    // ped, dictionary, file or event name
    std::string text;    // quoted text, or the block's content
    uint32_t hash = 0;   // model hash, control id, key code
    int64_t number = 0;  // clock, frame, counts, health
    TimeSpan time;
    // model / player / ped / horse options
    bool human = false, missing = false, never = false, dead = false, flagged = false;
    bool second = false;
    bool hasHealth = false, hasMax = false, hasLoads = false;
    int32_t health = 0, maxHealth = 0;
    uint32_t loads = 1;
    float position[3] = {0, 0, 0};
    float heading = 0, speed = 0;
    float water[5] = {0, 0, 0, 0, 0};  // x1 y1 x2 y2 height
    std::vector<PropertyChange> changes;
    // expect log values a, b, c
    bool hasValue[3] = {false, false, false};
    int64_t value[3] = {0, 0, 0};
    CompareOp op = CompareOp::Equal;
    bool keyboard = true;  // input keyboard / pad
};

// Parses the file at path. On failure returns false and sets error to
// "line N: reason" (or the reason alone when the file cannot be read).
bool ParseScenarioFile(const char* path, std::vector<Command>* commands, std::string* error);
bool ParseScenarioText(const std::string& content, std::vector<Command>* commands,
                       std::string* error);

// A decimal number with an optional fraction (or an integer, also 0x-hex),
// parsed the same way on every build.
bool ParseDecimal(const std::string& text, double* value);

// The game control identifier for a controller name or number; false when unknown.
bool PadControlFromName(const std::string& name, uint32_t* control);
// The virtual-key code for a key name or number; false when unknown.
bool KeyCodeFromName(const std::string& name, uint32_t* code);

// Every word the reader knows, one a line, for the check that the scenario language's
// reference describes them all: "command WORD"; "form WORD SECOND" (a command whose
// second word chooses what the line does); "keyword WORD" (a fixed word further on in a
// line); "option WORD" (of model, player, ped and horse lines); "property WORD" (of
// `set`); "key NAME" and "pad NAME" (the named keys and the controller names).
std::string ScenarioWords();

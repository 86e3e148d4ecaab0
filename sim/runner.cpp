// Plays a scenario: world set-up, frames, script scheduling, input, load and unload.
#include "sim/runner.h"

#include <cstdio>

#include "platform/sim_os.h"
#include "sim/game_world.h"
#include "sim/meters_trace.h"
#include "sim/observers.h"
#include "sim/png_render.h"
#include "sim/transcript.h"

// Executes the commands in order against two global states, the simulated world and this runner.
// World set-up takes effect at once, key and pad commands wait for the next frame, and Run,
// RunUntilMessage and Key advance time through RunFrame. Each frame moves the clock, applies
// input, then resumes the scripts that are due. The first command that runs frames loads the
// plug-in unless a Load came earlier, so the set-up before it is already in place. At the end, or
// after an early stop, the plug-in is unloaded, the transcript and picture are written, and the
// exit code is chosen.
Runner runner;

namespace {

constexpr int kLoadFailedExit = 4;  // the plug-in could not be copied or loaded

void Print(const std::string& text) { std::fputs(text.c_str(), stderr); }

std::string LinePrefix(const Command& command) {
    std::string out = "line ";
    AppendInt(out, command.line);
    return out + ": ";
}

// Copies the built plug-in into the scenario's folder and loads that copy. A second load only
// warns and counts as success; on failure *error holds the reason and runner.module stays null.
bool LoadPlugin(const Command& command, std::string* error) {
    if (runner.module != nullptr) {
        Print(LinePrefix(command) + "warning: the plug-in is already loaded\n");
        return true;
    }
    char built[1024];
    if (!SimPluginBuildPath(built, sizeof built)) {
        *error = "load: the path of the built Fenmarrow.asi is too long";
        return false;
    }
    const std::string target = runner.dir + "/Fenmarrow.asi";
    if (!SimCopyFile(built, target.c_str())) {
        *error = std::string("load: cannot copy ") + built + " to " + target;
        return false;
    }
    runner.module = SimLoadPlugin(target.c_str());
    if (runner.module == nullptr) {
        *error = std::string("load: ") + target + ": " + SimPluginError();
        return false;
    }
    // Stays true after an unload, so frames that follow an Unload command run without the plug-in
    // instead of loading it again.
    runner.everLoaded = true;
    return true;
}

// Does nothing when no plug-in is loaded, which RunScenario relies on: it calls this at the end
// even if an Unload command already ran. The module is unloaded first, so the check below sees
// only what the plug-in left behind.
void UnloadPlugin() {
    if (runner.module == nullptr) return;
    SimUnloadPlugin(runner.module);
    runner.module = nullptr;
    // Anything still registered would point into the unloaded module.
    if (!runner.scripts.empty() || !runner.keyboardHandlers.empty()) {
        Print("warning: the plug-in left its script or keyboard callback registered at unload\n");
    }
    // Script holds a plain pointer, so clearing the list alone would leak the coroutines.
    for (Script& script : runner.scripts) SimCoroutineDestroy(script.coroutine);
    runner.scripts.clear();
    runner.keyboardHandlers.clear();
}

// A script that is not waiting has not been started yet and is due at once.
bool Due(const Script& script) {
    if (script.finished) return false;
    if (!script.waiting) return true;
    // A wait lasts at least until the next frame, even one of 0 ms; otherwise a script could be
    // resumed again in the frame it waited in.
    if (world.frameIndex <= script.waitFrame) return false;
    // Unsigned subtraction keeps the elapsed time right when the clock wraps: from 0xFFFFFFF0 to
    // 0x10 is 32 ms.
    return world.clock - script.waitStart >= script.waitMs;
}

void DeliverKeys() {
    if (runner.keyQueue.empty()) return;
    std::vector<KeyMessage> messages;
    // Emptying the queue before the handlers run means a key queued during delivery waits for the
    // next frame and cannot disturb this loop.
    messages.swap(runner.keyQueue);
    for (const KeyMessage& message : messages) {
        // Codes from 256 up still reach the handlers but have no place in the keyDown table.
        if (message.key < 256) runner.keyDown[message.key] = !message.isUp;
        // Read after the table is updated, so pressing Alt reports alt as 1 for its own message
        // and releasing it reports 0.
        const int32_t alt = runner.keyDown[0x12] ? 1 : 0;
        // The loop runs over a copy, so it stays valid if a handler changes the registered list.
        const std::vector<KeyboardHandler> handlers = runner.keyboardHandlers;
        for (KeyboardHandler handler : handlers) {
            handler(message.key, 1, 0, 0, alt, message.wasDown ? 1 : 0, message.isUp ? 1 : 0);
        }
    }
}

// Converts a time span to frames, rounding milliseconds up so that the run is never shorter than
// asked: 100 ms at 16 ms a frame divides to 6, which covers only 96 ms, so the result is 7. With a
// frame length of 0 a span in milliseconds gives no frames, because the clock would never get
// there; a span given in frames is used as it is.
uint64_t FramesFor(const TimeSpan& time) {
    if (time.frames) return static_cast<uint64_t>(time.amount);
    if (time.amount <= 0) return 0;
    if (world.frameMs == 0) return 0;
    uint64_t frames = static_cast<uint64_t>(time.amount / world.frameMs);
    if (static_cast<double>(frames) * world.frameMs < time.amount) ++frames;
    return frames;
}

// Expects the ped fresh from CreatePed, with the model's health still in ped.health. For a model
// health of 100, `max 300` alone gives 300 of 300, `health 50` alone gives 50 of 100, and `health
// 250` alone gives 250 of 250.
void ApplyPedOptions(Ped& ped, const Command& c) {
    ped.heading = c.heading;
    const int32_t modelHealth = ped.health;
    ped.health = c.hasHealth ? c.health : (c.hasMax ? c.maxHealth : modelHealth);
    // Without `max` the maximum is the model's health, raised to a larger `health`.
    ped.maxHealth =
        c.hasMax ? c.maxHealth : (c.hasHealth && c.health > modelHealth ? c.health : modelHealth);
    ped.speed = c.speed;
    ped.flagged = c.flagged;
    // A health of zero or less makes the ped dead even without the `dead` option, and a dead ped's
    // health is set to 0.
    if (c.dead || ped.health <= 0) {
        ped.dead = true;
        ped.health = 0;
    }
}

// The player is looked up by its current handle, so the name follows the player when a Player line
// puts a new ped in its place. A named ped counts only while it exists; otherwise the result is
// null, which callers must check.
Ped* NamedOrPlayer(const Command& c) {
    if (c.name == "player") return FindPed(world.playerPed);
    Ped* ped = PedByName(c.name);
    return ped != nullptr && ped->exists ? ped : nullptr;
}

void ChangePed(const Command& c) {
    Ped* ped = NamedOrPlayer(c);
    if (ped == nullptr) {
        Print(LinePrefix(c) + "warning: " + c.name + " has no ped now; nothing changed\n");
        return;
    }
    // Changes apply in the order written, and the order can matter: for a dead ped, `max 200
    // alive` revives it with 200, while `alive max 200` revives it with the old maximum.
    for (const PropertyChange& change : c.changes) {
        switch (change.property) {
            case PedProperty::At:
                ped->position = Vec3{change.values[0], change.values[1], change.values[2]};
                break;
            case PedProperty::Heading:
                ped->heading = change.values[0];
                break;
            case PedProperty::Speed:
                ped->speed = change.values[0];
                break;
            case PedProperty::Health:
                SetHealth(*ped, change.number);
                break;
            case PedProperty::Max:
                ped->maxHealth = change.number;
                break;
            case PedProperty::Dead:
                ped->dead = true;
                ped->health = 0;
                break;
            case PedProperty::Alive:
                ped->dead = false;
                // A revived ped needs positive health, so without a usable maximum it gets 1.
                // Health that is already positive is kept.
                if (ped->health <= 0) ped->health = ped->maxHealth > 0 ? ped->maxHealth : 1;
                break;
            case PedProperty::Submerged:
                ped->submersion = change.values[0];
                break;
            case PedProperty::InWater:
                ped->inWater = change.number != 0;
                break;
            case PedProperty::Flagged:
                ped->flagged = change.number != 0;
                break;
        }
    }
}

// Counts only messages shown from now on, since the cursor starts behind those already recorded,
// and compares the whole text. A time that comes to 0 frames fails at once. After an unknown
// native it returns without a failure, because RunScenario reports that case itself.
void RunUntilMessage(const Command& c) {
    const uint64_t frames = FramesFor(c.time);
    size_t seen = world.shownMessages.size();
    for (uint64_t f = 0; f < frames; ++f) {
        RunFrame();
        if (runner.unknownNative) return;
        for (; seen < world.shownMessages.size(); ++seen) {
            if (world.shownMessages[seen] == c.text) return;
        }
    }
    ReportFailure(c, world.messageUp ? "not shown in time; on screen: \"" + world.message + "\""
                                     : std::string("not shown in time; nothing on screen"));
}

void QueueKey(uint32_t key, bool wasDown, bool isUp) {
    runner.keyQueue.push_back(KeyMessage{key, wasDown, isUp});
}

}  // namespace

// Keeps the hash of the first unknown native only. Outside a script, for instance in a keyboard
// handler, it returns to the caller, and the run stops when the loops next test the flag.
void StopOnUnknownNative(uint64_t hash) {
    if (!runner.unknownNative) {
        runner.unknownNative = true;
        runner.unknownHash = hash;
    }
    if (SimCoroutineInside()) {
        for (;;) SimCoroutineYield();  // never resumed again: the run is over
    }
}

void RunFrame() {
    ++world.frameIndex;
    world.clock += world.frameMs;
    ApplyPadChanges();
    DeliverKeys();
    world.frameRects.clear();
    // The list may change while a script runs, so the size is read anew at each step and entries
    // are reached by index. A script appended during the loop is started in the same frame.
    for (size_t i = 0; i < runner.scripts.size() && !runner.unknownNative; ++i) {
        if (!Due(runner.scripts[i])) continue;
        runner.scripts[i].waiting = false;
        runner.current = &runner.scripts[i];
        SimCoroutineResume(runner.scripts[i].coroutine);
        runner.current = nullptr;
        // The resumed script may have shortened the list, so the index is tested again before it
        // is used.
        if (i < runner.scripts.size() && SimCoroutineFinished(runner.scripts[i].coroutine)) {
            runner.scripts[i].finished = true;
        }
    }
    MetersTraceFrame(world.clock, world.frameRects);
    // A frame that drew nothing leaves lastRects alone, so hud.png shows the last frame with any
    // rectangles. The swap leaves older rectangles in frameRects, which the next frame clears
    // before its scripts draw.
    if (!world.frameRects.empty()) {
        world.lastRects.swap(world.frameRects);
        world.drewAny = true;
    }
    runner.ranFrames = true;
    if (frameObserver != nullptr) frameObserver();
}

// Returns 4 when the plug-in could not be loaded, 3 after an unknown native, 1 when expectations
// failed and 0 otherwise; the first of these that applies wins. A file that cannot be written is
// only printed and does not change the code.
int RunScenario(const std::vector<Command>& commands, const std::string& dir) {
    runner.dir = dir;
    // A folder used before keeps its files; only this run's log lines are checked,
    // and an old picture does not pass for this run's.
    SkipExistingLogLines();
    SimRemoveFile((dir + "/hud.png").c_str());
    std::string loadError;
    bool loadFailed = false;
    for (const Command& c : commands) {
        if (runner.unknownNative) break;
        // KeyDown, KeyUp, KeyRepeat and the pad commands are absent here because they only queue
        // input and run no frame.
        const bool runsFrames = c.kind == CommandKind::Run ||
                                c.kind == CommandKind::RunUntilMessage ||
                                c.kind == CommandKind::Key;
        if (runsFrames && !runner.everLoaded && !LoadPlugin(c, &loadError)) {
            loadFailed = true;
            break;
        }
        switch (c.kind) {
            case CommandKind::Clock:
                world.clock = static_cast<uint32_t>(c.number);
                break;
            case CommandKind::Frame:
                world.frameMs = static_cast<uint32_t>(c.number);
                break;
            case CommandKind::IniFile:
            case CommandKind::SaveFile: {
                const std::string path =
                    dir + (c.kind == CommandKind::IniFile ? "/Fenmarrow.ini" : "/Fenmarrow.save");
                if (!SimWriteFile(path.c_str(), c.text.data(), c.text.size())) {
                    Print(LinePrefix(c) + "warning: cannot write " + path + "\n");
                }
                break;
            }
            case CommandKind::Model: {
                ModelInfo& model = Model(c.hash);
                model.human = c.human;
                // Health and loading are changed only when the line gives them, so an earlier
                // model line's values survive; human and missing are overwritten by every line.
                if (c.hasHealth) model.health = c.health;
                model.missing = c.missing;
                if (c.hasLoads) {
                    model.never = c.never;
                    model.loadFrames = c.loads;
                }
                break;
            }
            case CommandKind::Player: {
                // The option can only switch the model to human. Without it, the ped takes
                // whatever an earlier line said of the model.
                if (c.human) Model(c.hash).human = true;
                Ped* old = FindPed(world.playerPed);
                if (old != nullptr) old->exists = false;
                Ped& ped = CreatePed(c.hash, Model(c.hash).human,
                                     Vec3{c.position[0], c.position[1], c.position[2]});
                ApplyPedOptions(ped, c);
                world.playerPed = ped.handle;
                world.playerModel = c.hash;
                world.playerHuman = ped.human;
                world.playerPosition = ped.position;
                world.playerHeading = ped.heading;
                break;
            }
            case CommandKind::Ped: {
                if (c.human) Model(c.hash).human = true;
                Ped& ped = CreatePed(c.hash, Model(c.hash).human,
                                     Vec3{c.position[0], c.position[1], c.position[2]});
                ped.name = c.name;
                ApplyPedOptions(ped, c);
                break;
            }
            case CommandKind::Horse: {
                Ped& ped = CreatePed(kHorseModel, c.human,
                                     Vec3{c.position[0], c.position[1], c.position[2]});
                ped.name = c.name;
                ped.horseQuery = c.second ? 2 : 1;
                ApplyPedOptions(ped, c);  // a horse line may also give heading, health, dead ...
                break;
            }
            case CommandKind::Water: {
                // The two corners may come in any order: corners (10, 0) and (-5, 20) are stored
                // as x from -5 to 10 and y from 0 to 20.
                WaterRect rect;
                rect.x1 = c.water[0] < c.water[2] ? c.water[0] : c.water[2];
                rect.x2 = c.water[0] < c.water[2] ? c.water[2] : c.water[0];
                rect.y1 = c.water[1] < c.water[3] ? c.water[1] : c.water[3];
                rect.y2 = c.water[1] < c.water[3] ? c.water[3] : c.water[1];
                rect.height = c.water[4];
                world.water.push_back(rect);
                break;
            }
            case CommandKind::Set:
                ChangePed(c);
                break;
            case CommandKind::Remove: {
                Ped* ped = NamedOrPlayer(c);
                if (ped != nullptr) RemovePed(*ped);
                break;
            }
            case CommandKind::Respawn:
                if (world.playerModel == 0)
                    Print(LinePrefix(c) + "warning: there is no player to respawn\n");
                else
                    RespawnPlayer();
                break;
            case CommandKind::SetModel:
                if (FindPed(world.playerPed) != nullptr) {
                    ReplacePlayerPed(c.hash);
                } else {
                    // With no player ped at the moment, the model is only noted in the world and
                    // no ped is changed.
                    world.playerModel = c.hash;
                    world.playerHuman = Model(c.hash).human;
                }
                break;
            case CommandKind::Dict: {
                DictInfo& dict = Dict(c.name);
                dict.missing = c.missing;
                if (c.hasLoads) {
                    dict.never = c.never;
                    dict.loadFrames = c.loads;
                }
                break;
            }
            case CommandKind::VocalIgnore:
                world.vocalIgnore = static_cast<int32_t>(c.number);
                break;
            case CommandKind::PedList:
                world.pedListOverride = true;
                world.pedListCount = static_cast<int32_t>(c.number);
                break;
            case CommandKind::Load:
                if (!LoadPlugin(c, &loadError)) loadFailed = true;
                break;
            case CommandKind::Unload:
                UnloadPlugin();
                break;
            case CommandKind::Run: {
                const uint64_t frames = FramesFor(c.time);
                for (uint64_t f = 0; f < frames && !runner.unknownNative; ++f) RunFrame();
                break;
            }
            case CommandKind::RunUntilMessage:
                RunUntilMessage(c);
                break;
            case CommandKind::Key:
                // The press arrives in the frame run here, while the release stays queued for
                // whichever frame comes next. If the scenario ends first, the release is not
                // delivered.
                QueueKey(c.hash, false, false);
                RunFrame();
                QueueKey(c.hash, true, true);
                break;
            case CommandKind::KeyDown:
                QueueKey(c.hash, false, false);
                break;
            case CommandKind::KeyUp:
                QueueKey(c.hash, true, true);
                break;
            case CommandKind::KeyRepeat:
                QueueKey(c.hash, true, false);
                break;
            case CommandKind::PadPress:
                world.padPending.emplace_back(c.hash, PadChange::Press);
                break;
            case CommandKind::PadHold:
                world.padPending.emplace_back(c.hash, PadChange::Hold);
                break;
            case CommandKind::PadRelease:
                world.padPending.emplace_back(c.hash, PadChange::Release);
                break;
            case CommandKind::Input:
                world.keyboardActive = c.keyboard;
                break;
            default:
                // The expect kinds have no case of their own and end up here.
                RunExpect(c);
                break;
        }
        if (loadFailed) break;
    }

    // Comes before the transcript is written, so that whatever the plug-in adds to it while
    // unloading is still saved.
    UnloadPlugin();
    const std::string transcriptPath = dir + "/transcript.txt";
    if (!SimWriteFile(transcriptPath.c_str(), transcript.text.data(), transcript.text.size())) {
        Print("error: cannot write " + transcriptPath + "\n");
    }
    // A run that drew nothing writes no picture, and as the old one was removed at the start,
    // hud.png is then absent.
    if (world.drewAny) {
        const std::string pngPath = dir + "/hud.png";
        if (!WriteRectsPng(world.lastRects, pngPath))
            Print("error: cannot write " + pngPath + "\n");
    }
    if (loadFailed) {
        Print(loadError + "\n");
        return kLoadFailedExit;
    }
    if (runner.unknownNative) {
        std::string message = "error: the plug-in called a native the simulator does not know: ";
        AppendHash64(message, runner.unknownHash);
        Print(message + "\n");
        return 3;
    }
    if (runner.failures > 0) {
        std::string message;
        AppendInt(message, runner.failures);
        Print(message +
              (runner.failures == 1 ? " expectation failed\n" : " expectations failed\n"));
        return 1;
    }
    return 0;
}

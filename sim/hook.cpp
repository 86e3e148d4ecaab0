// The script hook's exported functions as the simulator implements them.
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "game/script_hook.h"
#include "platform/sim_os.h"
#include "sim/game_world.h"
#include "sim/natives.h"
#include "sim/observers.h"
#include "sim/runner.h"
#include "sim/transcript.h"

namespace {

// Turns the plug-in's calls into changes on shared state: scripts and keyboard handlers are kept
// in runner, peds are read from world, and a native call is built up in pendingNative. A native
// call has a fixed order: nativeInit, one nativePush64 per argument, then nativeCall, which finds
// the table entry, checks and traces the arguments and runs the handler. There is one
// pendingNative, so a call has to be finished before the next is begun. scriptWait records the
// wait on the calling script and yields its coroutine; it does not measure the time itself.
std::set<uint64_t> warned;  // natives already warned about, to warn once each

// The set is keyed by the hash alone, so the first problem found with a native uses up its warning
// and a different problem with the same native prints nothing.
void Warn(const NativeInfo& info, const char* problem) {
    if (!warned.insert(info.hash).second) return;
    std::string line = "warning: native ";
    AppendHash64(line, info.hash);
    line += ' ';
    line += problem;
    line += '\n';
    std::fputs(line.c_str(), stderr);
}

// Checks the argument encoding (count, zero-extended 32-bit values) and, when
// tracing, writes the call's line.
void CheckAndTrace(const NativeInfo& info) {
    const int expected = info.argCount;
    if (pendingNative.count != expected) {
        std::string problem = "called with ";
        AppendInt(problem, pendingNative.count);
        problem += " arguments; it takes ";
        AppendInt(problem, expected);
        Warn(info, problem.c_str());
    }
    // The count may exceed the array, since nativePush64 keeps counting after it is full; this
    // keeps the loops below within args.
    const int shown = pendingNative.count < kMaxNativeArgs ? pendingNative.count : kMaxNativeArgs;
    for (int n = 0; n < shown && n < expected; ++n) {
        const char kind = info.kinds[n];
        // Text and other pointers may use all 64 bits; the other kinds must fit the low 32. An
        // integer -1 is expected as 0x00000000FFFFFFFF, and a sign-extended 0xFFFFFFFFFFFFFFFF
        // gets the warning.
        if (kind != 's' && kind != 'p' && (pendingNative.args[n] >> 32) != 0) {
            Warn(info, "got a 32-bit argument with its high bits set (not zero-extended)");
        }
    }
    if (!transcript.trace) return;
    std::string line = "native ";
    AppendHash64(line, info.hash);
    for (int n = 0; n < shown; ++n) {
        // Arguments beyond the native's own have no character in kinds, so they are traced as
        // signed integers.
        const char kind = n < expected ? info.kinds[n] : 'i';
        const uint64_t value = pendingNative.args[n];
        line.push_back(' ');
        switch (kind) {
            case 'h':
                AppendUint(line, static_cast<uint32_t>(value));
                break;
            case 'f': {
                const uint32_t bits = static_cast<uint32_t>(value);
                float number;
                std::memcpy(&number, &bits, sizeof number);
                AppendFloat4(line, number);
                break;
            }
            case 's': {
                const char* text = reinterpret_cast<const char*>(static_cast<uintptr_t>(value));
                line.push_back('"');
                if (text != nullptr) line += text;
                line.push_back('"');
                break;
            }
            case 'p':
                line += "ptr";
                break;
            default:
                // The narrowing goes through uint32_t to drop the high half first, so 0xFFFFFFFF
                // is traced as -1 here but as 4294967295 under 'h'.
                AppendInt(line, static_cast<int32_t>(static_cast<uint32_t>(value)));
                break;
        }
    }
    TranscriptTrace(line);
}

// Null outside a coroutine, whatever runner.current holds, which is what lets scriptWait return at
// once instead of yielding with nothing to yield from.
Script* ScriptOfCaller() {
    if (!SimCoroutineInside()) return nullptr;
    return runner.current;
}

}  // namespace

extern "C" {

void scriptRegister(void* module, ScriptFunction script) {
    Script entry;
    entry.module = module;
    entry.entry = script;
    entry.coroutine = SimCoroutineStart(script);
    // The entry is added only after its coroutine exists, so a failed registration leaves no
    // script in the list.
    if (entry.coroutine == nullptr) {
        std::fputs("error: no stack for the plug-in's script\n", stderr);
        return;
    }
    runner.scripts.push_back(entry);
}

void scriptUnregister(void* module) {
    for (size_t i = 0; i < runner.scripts.size();) {
        if (runner.scripts[i].module == module) {
            SimCoroutineDestroy(runner.scripts[i].coroutine);
            // The next entry moves into slot i, so i stays put after an erase. The loop runs to
            // the end because one module may have registered several scripts.
            runner.scripts.erase(runner.scripts.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void scriptWait(uint32_t milliseconds) {
    Script* script = ScriptOfCaller();
    if (script == nullptr) return;
    // The wait has to be fully recorded before the yield, because control leaves this function
    // there and comes back only when the coroutine is resumed.
    script->waiting = true;
    script->waitStart = world.clock;
    script->waitMs = milliseconds;
    script->waitFrame = world.frameIndex;
    SimCoroutineYield();
}

void keyboardHandlerRegister(KeyboardHandler handler) {
    for (KeyboardHandler known : runner.keyboardHandlers) {
        if (known == handler) return;
    }
    runner.keyboardHandlers.push_back(handler);
}

void keyboardHandlerUnregister(KeyboardHandler handler) {
    for (size_t i = 0; i < runner.keyboardHandlers.size(); ++i) {
        if (runner.keyboardHandlers[i] == handler) {
            runner.keyboardHandlers.erase(runner.keyboardHandlers.begin() +
                                          static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

// The argument slots keep the previous call's values; only the count is reset, and nativeCall
// clears the slots that were not pushed.
void nativeInit(uint64_t hash) {
    pendingNative.hash = hash;
    pendingNative.count = 0;
}

void nativePush64(uint64_t value) {
    if (pendingNative.count < kMaxNativeArgs) pendingNative.args[pendingNative.count] = value;
    // Counts even a dropped argument, so that a 17th push leaves args untouched but the warning
    // can still report 17.
    ++pendingNative.count;
}

uint64_t* nativeCall() {
    // Handlers may return without answering, for instance when a ped does not exist; clearing
    // first makes that read as 0 rather than as the previous call's result. The returned pointer
    // is to this same array, so the caller must read it before the next nativeCall.
    for (uint64_t& slot : ::pendingNative.results) slot = 0;
    const NativeInfo* info = FindNative(::pendingNative.hash);
    if (info == nullptr) {
        StopOnUnknownNative(::pendingNative.hash);
        return ::pendingNative.results;
    }
    // Missing arguments read as 0.
    for (int n = pendingNative.count; n < info->argCount && n < kMaxNativeArgs; ++n)
        pendingNative.args[n] = 0;
    CheckAndTrace(*info);
    if (nativeObserver != nullptr) nativeObserver(::pendingNative.hash);
    info->handler();
    return ::pendingNative.results;
}

// Without the override the return value is the number of existing peds, even when that is more
// than fit: with 5 peds and a capacity of 3, three handles are written and 5 is returned.
int32_t worldGetAllPeds(int32_t* buffer, int32_t capacity) {
    int32_t count = 0;
    for (const Ped& ped : world.peds) {
        if (!ped.exists) continue;
        if (count < capacity && buffer != nullptr) buffer[count] = ped.handle;
        ++count;
    }
    if (!world.pedListOverride) return count;
    const int32_t filled = count < capacity ? count : capacity;
    const int32_t reported = world.pedListCount;
    // With the override, the reported count can be larger than the number of handles, and the gap
    // is filled with 0. Two peds, pedListCount 4 and capacity 10 give two handles, two zeros and a
    // return value of 4.
    for (int32_t n = filled; buffer != nullptr && n < reported && n < capacity; ++n) buffer[n] = 0;
    return reported;
}

}  // extern "C"

// Benchmarks of one frame of wolf mode in five worlds, with the simulated world answering the
// natives.
//
// Each world is built in the simulator's records and the plug-in's code is run
// directly (linked into this program, as the unit tests are). One measured tick is one
// iteration of the plug-in's main loop without its closing wait: the game timer read, the
// message expiry, the controller poll, the commands and the survival tick. The counter gives
// the natives the plug-in called per tick; benchmarks/run.sh counts the plug-in's own
// instructions with callgrind. The Google Benchmark times are of the whole tick: the
// plug-in's code and the simulator answering every native it calls.
//   idle     the wolf alone, the needs panel drawn
//   feed     the feed key held next to a carcass, among 512 peds
//   fear     the fear scan among 512 peds (forced on every tick)
//   bite     an attack press with a target in front, among 512 peds
//   all      the three at once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "config/config.h"
#include "host/host.h"
#include "sim/game_world.h"
#include "sim/natives.h"
#include "sim/observers.h"
#include "survival/survival.h"
#include "world/world.h"

namespace {

constexpr uint32_t kWolfModel = 0xBBD91DDA;
constexpr uint32_t kAnimalModel = 0x11111111;
constexpr uint32_t kHumanModel = 0x22222222;
constexpr uint32_t kFrameMs = 16;
constexpr uint32_t kStartClock = 10000000;  // well past every cooldown from 0
constexpr int kCrowd = 511;                 // peds besides the wolf: 512 handles in all
constexpr uint64_t kGameTimerHash = 0x4F67E8ECA7D3F667ull;

enum class Scene { Idle, Feed, Fear, Bite, All };

uint64_t nativeCalls = 0;
std::map<uint64_t, uint64_t> nativesByHash;  // filled when FENMARROW_BENCH_NATIVES is set
bool histogram = false;
int32_t prey = 0;

// Counts the plug-in's natives; a game-timer read also ends a simulated frame, so
// the one-frame polls of a loading dictionary finish as they would in the game.
void CountNative(uint64_t hash) {
    ++nativeCalls;
    if (histogram) ++nativesByHash[hash];
    if (hash == kGameTimerHash) ++world.frameIndex;
}

// Every setting at its default (an INI file that does not exist yet).
void DefaultSettings() {
    static char ini[] = "/tmp/fenmarrow-bench-XXXXXX";
    static bool made = false;
    if (!made) {
        if (mkdtemp(ini) == nullptr) std::abort();
        made = true;
    }
    std::snprintf(IniPath, sizeof IniPath, "%s/Fenmarrow.ini", ini);
    std::snprintf(SavePath, sizeof SavePath, "%s/Fenmarrow.save", ini);
    LogPath[0] = '\0';  // no log: a benchmark measures the tick, not the disk
    LoadSettings();
    settings.Save.AutoSaveSeconds = 3600;  // no save inside the measured ticks
}

// The world of one scene, the wolf switched on (an existing wolf: no model switch).
void BuildScene(Scene scene) {
    world = GameWorld{};
    world.clock = kStartClock;
    world.frameMs = kFrameMs;
    nativeObserver = CountNative;
    DefaultSettings();

    Ped& wolf = CreatePed(kWolfModel, false, Vec3{0, 0, 0});
    world.playerPed = wolf.handle;
    world.playerModel = kWolfModel;
    wolf.health = wolf.maxHealth = 250;
    if (scene != Scene::Idle) {
        // The crowd stands 5 to 80 m to the side, out of feeding and biting reach; one in
        // eight is a person, and some of those are inside the fear radius.
        for (int i = 0; i < kCrowd; ++i) {
            const bool human = i % 8 == 0;
            const float x = 5.0f + static_cast<float>(i % 30) * 2.5f;
            const float y = -20.0f + static_cast<float>(i / 30) * 2.5f;
            Ped& ped = CreatePed(human ? kHumanModel : kAnimalModel, human, Vec3{x, y, 0});
            ped.health = ped.maxHealth = 100;
        }
        // A carcass at the wolf's side and prey in front of it replace two of them.
        Ped& carcass = world.peds[1];
        carcass.position = Vec3{0.5f, -1.0f, 0};
        carcass.maxHealth = 150;
        carcass.dead = true;
        carcass.health = 0;
        carcass.human = false;
        Ped& target = world.peds[2];
        target.position = Vec3{0, 1.5f, 0};
        target.human = false;
        prey = target.handle;
    }
    Model(kHumanModel).human = true;

    EnableWolfMode();
    hostState.loadedMessageShown = true;  // not a message of the measured frames
    needs.stamina = static_cast<float>(settings.Wolf.MaxStamina);
    needs.hunger = static_cast<float>(settings.Wolf.MaxHunger);  // full: the carcass keeps its food
    needs.thirst = static_cast<float>(settings.Wolf.MaxThirst);
}

// One frame's inputs for the scene, then one iteration of the main loop.
void Tick(Scene scene) {
    world.clock += kFrameMs;
    ++world.frameIndex;
    const bool feed = scene == Scene::Feed || scene == Scene::All;
    const bool fear = scene == Scene::Fear || scene == Scene::All;
    const bool bite = scene == Scene::Bite || scene == Scene::All;
    KeyDown[settings.FeedKey.Press.load(std::memory_order_relaxed)].store(
        feed ? 1u : 0u, std::memory_order_relaxed);
    if (fear) worldReactions.lastFearScanTime = 0;
    if (bite) {
        biteState = BiteState{};
        AttackPressed.store(1, std::memory_order_relaxed);
        Ped* target = FindPed(prey);
        if (target != nullptr) {
            target->health = 100;
            target->dead = false;
        }
        needs.stamina = static_cast<float>(settings.Wolf.MaxStamina);
    }
    RunLoopIteration();
}

// The measured tick, kept out of line so that benchmarks/run.sh can count it alone
// (the warm-up ticks call Tick directly). measuredTicks and measuredNatives count them all,
// calibration runs included, for the per-tick division.
uint64_t measuredTicks = 0;
uint64_t measuredNatives = 0;
__attribute__((noinline)) void MeasuredTick(Scene scene) {
    const uint64_t before = nativeCalls;
    Tick(scene);
    ++measuredTicks;
    measuredNatives += nativeCalls - before;
}

struct TickReport {
    ~TickReport() {
        if (std::getenv("FENMARROW_BENCH_TICKS") != nullptr) {
            std::fprintf(stderr, "measured ticks: %llu\nmeasured natives: %llu\n",
                         static_cast<unsigned long long>(measuredTicks),
                         static_cast<unsigned long long>(measuredNatives));
        }
    }
} tickReport;

void RunScene(benchmark::State& state, Scene scene, const char* name) {
    BuildScene(scene);
    for (int i = 0; i < 8; ++i) Tick(scene);  // dictionaries loaded, feeding under way
    nativeCalls = 0;
    histogram = std::getenv("FENMARROW_BENCH_NATIVES") != nullptr;
    nativesByHash.clear();
    uint64_t ticks = 0;
    for (auto _ : state) {
        MeasuredTick(scene);
        ++ticks;
    }
    state.counters["natives_per_tick"] =
        benchmark::Counter(static_cast<double>(nativeCalls) / static_cast<double>(ticks));
    state.SetLabel("time: plug-in and simulated natives");
    nativeObserver = nullptr;
    if (histogram) {
        // Natives per tick by hash, for the table in docs/PERFORMANCE.md.
        std::fprintf(stderr, "%s: natives per tick by hash\n", name);
        for (const auto& [hash, count] : nativesByHash) {
            std::fprintf(stderr, "  0x%016llX %10.2f\n", static_cast<unsigned long long>(hash),
                         static_cast<double>(count) / static_cast<double>(ticks));
        }
        int fleeing = 0;
        for (const Ped& ped : world.peds) fleeing += ped.fleeFrom != 0 ? 1 : 0;
        std::fprintf(stderr, "  carcass being eaten %d, bite target %d, peds fleeing %d\n",
                     carcassTable.current, biteState.biteTarget, fleeing);
    }
}

void BM_TickIdleWithPanel(benchmark::State& s) { RunScene(s, Scene::Idle, "idle"); }
void BM_TickFeedAmong512(benchmark::State& s) { RunScene(s, Scene::Feed, "feed"); }
void BM_TickFearScanAmong512(benchmark::State& s) { RunScene(s, Scene::Fear, "fear"); }
void BM_TickBiteSearchAmong512(benchmark::State& s) { RunScene(s, Scene::Bite, "bite"); }
void BM_TickAllAtOnce(benchmark::State& s) { RunScene(s, Scene::All, "all"); }

}  // namespace

BENCHMARK(BM_TickIdleWithPanel);
BENCHMARK(BM_TickFeedAmong512);
BENCHMARK(BM_TickFearScanAmong512);
BENCHMARK(BM_TickBiteSearchAmong512);
BENCHMARK(BM_TickAllAtOnce);

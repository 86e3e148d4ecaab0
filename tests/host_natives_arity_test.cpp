// Every native wrapper pushes as many arguments as the game's native takes, per the
// public database of the game's script natives (golden/game-natives.tsv).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "game/natives.h"
#include "sim/game_world.h"
#include "sim/natives.h"
#include "sim/observers.h"
#include "sim/runner.h"
#include "sim/transcript.h"

namespace {

std::string SourceFolder() {
    std::string here = __FILE__;
    return here.substr(0, here.find_last_of("/\\") + 1);
}

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Hash -> number of parameters, from the tab-separated list (hash, name,
// parameters separated by ", " or "-" for none, result).
std::map<uint64_t, int> GameParameterCounts() {
    std::map<uint64_t, int> counts;
    std::istringstream lines(ReadText(SourceFolder() + "golden/game-natives.tsv"));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string hash, name, parameters;
        std::getline(fields, hash, '\t');
        std::getline(fields, name, '\t');
        std::getline(fields, parameters, '\t');
        int count = 0;
        if (parameters != "-") {
            count = 1;
            for (char c : parameters) count += c == ',' ? 1 : 0;
        }
        counts[std::stoull(hash, nullptr, 16)] = count;
    }
    return counts;
}

// Every hash written in the wrappers' source.
std::set<uint64_t> WrapperHashes() {
    std::set<uint64_t> hashes;
    const std::string source = ReadText(SourceFolder() + "../game/natives.cpp");
    const std::regex literal("0x[0-9A-Fa-f]{16}");
    for (auto it = std::sregex_iterator(source.begin(), source.end(), literal);
         it != std::sregex_iterator(); ++it) {
        hashes.insert(std::stoull(it->str(), nullptr, 16));
    }
    return hashes;
}

std::map<uint64_t, std::set<int>> pushed;  // hash -> argument counts seen at the call

void NotePush(uint64_t hash) { pushed[hash].insert(pendingNative.count); }

// Calls every wrapper of game/natives.h once, on a world with a player and a ped.
void CallEveryWrapper() {
    world = GameWorld();
    runner = Runner();
    transcript = Transcript();
    Ped& ped = CreatePed(0xBBD91DDA, false, Vec3{1, 2, 3});
    const int32_t p = ped.handle;
    const uint32_t model = 0xBBD91DDA;
    float height = 0;

    GameTimer();
    PlayerPed();
    PlayerIndex();
    EntityExists(p);
    EntityModel(p);
    EntityPosition(p);
    EntityForward(p);
    EntitySpeed(p);
    PedHealth(p);
    PedMaxHealth(p);
    WritePedHealth(p, 50);
    SetPedMaxHealth(p, 250);
    SetPedMoveRate(p, 1.0f);
    ClearPedTasksNow(p);
    IsPedDead(p);
    IsPedHuman(p);
    IsPedSkippedBySearches(p);
    PedSubmersion(p);
    IsPedInWater(p);
    ApplyPedDamage(p, 1, p);
    GivePedFleeTask(p, p, 10.0f);
    ModelExists(model);
    RequestModelLoad(model);
    IsModelLoaded(model);
    ReleaseModel(model);
    SetPlayerModel(0, model);
    ReadPedHeading(p);
    SetPedHeading(p, 0);
    PrepareSwitchedPed(p);
    PlacePed(p, Vector3{1, 2, 3});
    SetPedVisible(p);
    ResetPedAlpha(p);
    EnablePedCollision(p);
    ForcePedAiAndAnimUpdate(p);
    FirstHorseQuery(0);
    SecondHorseQuery(0);
    SetPlayerHorseSwitch(0, 1);
    IsControlHeld(0, 0);
    IsControlPressed(0, 0);
    IsKeyboardActiveInput();
    ProbeWaterHeight(1, 2, 3, &height);
    AnimDictExists("dict");
    IsAnimDictLoaded("dict");
    RequestAnimDict("dict");
    StartPedAnimTask(p, "dict", "anim", -1, 1);
    IsPedPlayingAnim(p, "dict", "anim");
    IsPedVocalising(p);
    StartVocalisation(p, "sound", 0);
    SetMessageText("text");
    ShowMessageText();
    ClearMessageText();
    DrawScreenRect(0.5f, 0.5f, 0.1f, 0.1f, 1, 2, 3, 4);
}

// Each wrapper's push count matches the game's parameter count, and the game's
// list, the wrappers' source and the calls made here name the same natives, so
// a wrapper added later cannot go unchecked.
TEST(NativeArity, EveryWrapperPushesAsManyArgumentsAsTheGameNativeTakes) {
    const std::map<uint64_t, int> game = GameParameterCounts();
    ASSERT_EQ(game.size(), 52u) << "golden/game-natives.tsv was not read";

    pushed.clear();
    nativeObserver = NotePush;
    CallEveryWrapper();
    nativeObserver = nullptr;

    std::set<uint64_t> listed, called;
    for (const auto& [hash, count] : game) listed.insert(hash);
    for (const auto& [hash, counts] : pushed) called.insert(hash);
    EXPECT_EQ(WrapperHashes(), listed) << "game/natives.cpp and golden/game-natives.tsv differ";
    EXPECT_EQ(called, listed) << "a wrapper of game/natives.h is not called by this test";

    for (const auto& [hash, counts] : pushed) {
        const auto it = game.find(hash);
        if (it == game.end()) continue;
        char name[24];
        std::snprintf(name, sizeof name, "0x%016llX", static_cast<unsigned long long>(hash));
        EXPECT_EQ(counts, std::set<int>{it->second})
            << "native " << name << " takes " << it->second << " arguments";
    }
}

}  // namespace

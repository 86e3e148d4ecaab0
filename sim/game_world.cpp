// The simulated game world: ped records, models, dictionaries, water and pad state.
#include "sim/game_world.h"

// The one instance that the functions below read and change. They keep no state of their own.
GameWorld world;

// The handle gives the index directly: 1003 is peds[2]. Lower values, including the 0 that means
// no ped, are refused before the cast to an unsigned type. The pointer is good only until the next
// CreatePed, which may move the vector's storage.
Ped* FindPed(int32_t handle) {
    if (handle < kFirstPedHandle) return nullptr;
    const size_t index = static_cast<size_t>(handle - kFirstPedHandle);
    if (index >= world.peds.size()) return nullptr;
    Ped& ped = world.peds[index];
    return ped.exists ? &ped : nullptr;
}

const Ped* PedRecord(int32_t handle) {
    if (handle < kFirstPedHandle) return nullptr;
    const size_t index = static_cast<size_t>(handle - kFirstPedHandle);
    return index < world.peds.size() ? &world.peds[index] : nullptr;
}

// The handle comes from the size before the push, which keeps index = handle - kFirstPedHandle
// true. Records must therefore never be erased or reordered. The returned reference is invalidated
// when a later creation makes the vector grow.
Ped& CreatePed(uint32_t model, bool human, Vec3 position) {
    Ped ped;
    ped.handle = kFirstPedHandle + static_cast<int32_t>(world.peds.size());
    ped.model = model;
    ped.human = human;
    ped.position = position;
    ped.health = Model(model).health;
    ped.maxHealth = ped.health;
    world.peds.push_back(ped);
    return world.peds.back();
}

// With duplicate names the ped created first wins, even if it no longer exists; callers that need
// a present one must test exists.
Ped* PedByName(const std::string& name) {
    for (Ped& ped : world.peds) {
        if (ped.name == name) return &ped;
    }
    return nullptr;
}

bool IsWolfModelHash(uint32_t hash) {
    return hash == 0xBBD91DDA || hash == 0xCB391381 || hash == 0xCE924A27;
}

// The default health is chosen only when the record is first made, so later lookups keep any
// changes. References into a std::map stay valid when other models are added.
ModelInfo& Model(uint32_t hash) {
    auto found = world.models.find(hash);
    if (found != world.models.end()) return found->second;
    ModelInfo info;
    info.health = IsWolfModelHash(hash) ? kWolfModelHealth : kDefaultModelHealth;
    return world.models.emplace(hash, info).first->second;
}

// The first lookup of a name creates its record with the defaults.
DictInfo& Dict(const std::string& name) { return world.dicts[name]; }

int32_t ReplacePlayerPed(uint32_t model) {
    Ped* old = FindPed(world.playerPed);
    if (old == nullptr) return 0;
    // Copied out before CreatePed, because adding a ped may move the vector and leave old
    // dangling.
    const Vec3 position = old->position;
    const float heading = old->heading;
    old->exists = false;
    const bool human = Model(model).human;
    Ped& ped = CreatePed(model, human, position);
    ped.heading = heading;
    world.playerPed = ped.handle;
    world.playerModel = model;
    world.playerHuman = human;
    world.playerPosition = position;
    world.playerHeading = heading;
    return ped.handle;
}

// Also works when the player has no ped: it then uses the place saved by RemovePed or by an
// earlier replacement. Model and human flag come from the world record.
int32_t RespawnPlayer() {
    Ped* old = FindPed(world.playerPed);
    if (old != nullptr) {
        world.playerPosition = old->position;
        world.playerHeading = old->heading;
        old->exists = false;
    }
    Ped& ped = CreatePed(world.playerModel, world.playerHuman, world.playerPosition);
    ped.heading = world.playerHeading;
    world.playerPed = ped.handle;
    return ped.handle;
}

// Only marks the record, which keeps the other handles valid. For the player's ped it first saves
// the place that RespawnPlayer will need.
void RemovePed(Ped& ped) {
    if (ped.handle == world.playerPed) {
        world.playerPosition = ped.position;
        world.playerHeading = ped.heading;
        world.playerPed = 0;
    }
    ped.exists = false;
}

// Negative values are stored as 0. A positive value leaves the dead flag as it is.
void SetHealth(Ped& ped, int32_t health) {
    ped.health = health;
    if (health <= 0) {
        ped.health = 0;
        ped.dead = true;
    }
}

// The edges of a rectangle count as inside. With surfaces at 10 and 30 and z at 20, the result is
// 10. When nothing qualifies, *height is not written.
bool WaterHeight(float x, float y, float z, float* height) {
    bool found = false;
    float best = 0;
    for (const WaterRect& rect : world.water) {
        if (x < rect.x1 || x > rect.x2 || y < rect.y1 || y > rect.y2) continue;
        if (rect.height > z) continue;
        if (!found || rect.height > best) best = rect.height;
        found = true;
    }
    if (found) *height = best;
    return found;
}

bool AnimationPlaying(const Ped& ped) {
    if (!ped.animPlaying) return false;
    if (!ped.animHasEnd) return true;
    // Unsigned subtraction stays right when the clock wraps: a start at 4294967290 and a clock of
    // 10 give 16 ms.
    return world.clock - ped.animStart < ped.animDuration;
}

// The end is exclusive: started at 1000, it is true at 2499 and false at 2500.
bool Vocalising(const Ped& ped) {
    return ped.vocalising && world.clock - ped.vocalStart < kVocalisationMs;
}

// Series evaluation on [-45, 45] degrees after an exact reduction by quarter
// turns, so that 0, 90, 180 and 270 give exact results.
void SinCosDegrees(double degrees, double* s, double* c) {
    double turns = degrees / 90.0;
    // Rounds to the nearest quarter turn; the cast truncates towards zero, so the half is added on
    // the side of the sign. 100 degrees gives quarter 1 and a rest of 10 degrees.
    double quarter = turns >= 0 ? static_cast<double>(static_cast<int64_t>(turns + 0.5))
                                : -static_cast<double>(static_cast<int64_t>(-turns + 0.5));
    const double rest = (degrees - quarter * 90.0) * (3.14159265358979323846 / 180.0);
    const double r2 = rest * rest;
    double sine = 0, cosine = 0;
    double term = rest;
    for (int n = 1; n < 30; n += 2) {  // rest - rest^3/3! + ...
        sine += term;
        term = -term * r2 / static_cast<double>((n + 1) * (n + 2));
    }
    term = 1.0;
    for (int n = 0; n < 30; n += 2) {
        cosine += term;
        term = -term * r2 / static_cast<double>((n + 1) * (n + 2));
    }
    // The remainder of a negative number can be negative in C++, so it is shifted into 0 to 3. -90
    // degrees gives -1, then 3, and so sine -1 and cosine 0.
    int64_t q = static_cast<int64_t>(quarter) % 4;
    if (q < 0) q += 4;
    switch (q) {
        case 0:
            *s = sine;
            *c = cosine;
            break;
        case 1:
            *s = cosine;
            *c = -sine;
            break;
        case 2:
            *s = -sine;
            *c = -cosine;
            break;
        default:
            *s = -cosine;
            *c = sine;
            break;
    }
}

// pressed lasts for one frame and is cleared first, while held stays until a release. Changes
// apply in queue order, so a press and a release queued together leave pressed true and held
// false.
void ApplyPadChanges() {
    for (auto& entry : world.pad) entry.second.pressed = false;
    for (const auto& change : world.padPending) {
        PadControl& control = world.pad[change.first];
        switch (change.second) {
            case PadChange::Press:
                control.pressed = true;
                control.held = true;
                break;
            case PadChange::Hold:
                control.held = true;
                break;
            case PadChange::Release:
                control.held = false;
                break;
        }
    }
    // Emptied so that each change takes effect once.
    world.padPending.clear();
}

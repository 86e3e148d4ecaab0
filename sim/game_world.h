// The simulated game world: peds, models, dictionaries, water, clock, input and screen.
//
// One process-wide record, `world`, changed by the scenario between frames and
// by the natives the plug-in calls during frames.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

constexpr uint32_t kStartClockMs = 1000;
constexpr uint32_t kStartFrameMs = 16;
constexpr int32_t kFirstPedHandle = 1001;     // handles count up from here, never reused
constexpr uint32_t kVocalisationMs = 1500;    // a vocalisation plays this long
constexpr int32_t kDefaultModelHealth = 100;  // an animal model nobody declared
constexpr int32_t kWolfModelHealth = 250;
constexpr uint32_t kHorseModel = 0x4C5B3A29;  // the model of `horse` peds (the sim's own)

struct Vec3 {
    float x, y, z;
};

struct Ped {
    int32_t handle = 0;
    std::string name;  // the scenario's name; empty when unnamed
    bool exists = true;
    uint32_t model = 0;
    bool human = false;
    Vec3 position{0, 0, 0};  // metres
    float heading = 0;       // degrees, 0 facing +Y, 90 facing +X
    int32_t health = 0;      // game health points
    int32_t maxHealth = 0;
    bool dead = false;
    float speed = 0;       // metres per second
    float submersion = 0;  // 0 dry .. 1 under water
    bool inWater = false;
    bool flagged = false;  // the search-skip ped test answers nonzero
    int horseQuery = 0;    // 1: the first horse query returns it, 2: the second
    std::string animDict, animName;
    bool animPlaying = false;
    bool animHasEnd = false;
    uint32_t animStart = 0;     // game time, ms
    uint32_t animDuration = 0;  // ms, when animHasEnd
    bool vocalising = false;
    uint32_t vocalStart = 0;  // game time, ms
    float moveRate = 1.0f;
    bool moveRateSet = false;  // the multiplier was set at least once
    int32_t fleeFrom = 0;
    float fleeDistance = 0;
    uint32_t carriedValue = 0;
};

struct ModelInfo {
    bool human = false;
    bool missing = false;
    bool never = false;  // requested, it never finishes loading
    int32_t health = kDefaultModelHealth;
    uint32_t loadFrames = 1;  // frames from the request until loaded
    bool requested = false;
    bool loaded = false;
    uint64_t requestFrame = 0;
};

struct DictInfo {
    bool missing = false;
    bool never = false;
    uint32_t loadFrames = 1;
    bool requested = false;
    bool loaded = false;
    uint64_t requestFrame = 0;
};

struct WaterRect {
    float x1, y1, x2, y2;  // x1 <= x2, y1 <= y2
    float height;
};

struct DrawnRect {
    float x, y, w, h;  // centre and size, screen fractions
    int32_t r, g, b, a;
};

struct PadControl {
    bool held = false;
    bool pressed = false;  // pressed query answers nonzero in this frame
};

enum class PadChange { Press, Hold, Release };

struct GameWorld {
    uint32_t clock = kStartClockMs;    // game timer, ms, wraps at 32 bits
    uint32_t frameMs = kStartFrameMs;  // clock advance per frame
    uint64_t frameIndex = 0;           // frames run so far

    std::vector<Ped> peds;  // every ped ever created, index = handle - kFirstPedHandle
    int32_t playerPed = 0;  // 0: the player has no ped
    uint32_t playerModel = 0;
    bool playerHuman = false;
    Vec3 playerPosition{0, 0, 0};
    float playerHeading = 0;

    std::map<uint32_t, ModelInfo> models;
    std::map<std::string, DictInfo> dicts;
    std::vector<WaterRect> water;
    int32_t vocalIgnore = 0;  // the next N vocalisation requests play nothing
    bool pedListOverride = false;
    int32_t pedListCount = 0;

    bool keyboardActive = true;
    std::map<uint32_t, PadControl> pad;
    std::vector<std::pair<uint32_t, PadChange>> padPending;  // applied at the next frame

    std::string pendingText;  // text set for the next shown message
    bool messageUp = false;
    std::string message;
    std::vector<std::string> shownMessages;  // every message shown, in order

    std::vector<DrawnRect> frameRects;  // rectangles of the frame being run
    std::vector<DrawnRect> lastRects;   // the last frame that drew any
    bool drewAny = false;
};
extern GameWorld world;

// The ped with that handle when it exists, else null.
Ped* FindPed(int32_t handle);
// The ped record even when it no longer exists (for names), else null.
const Ped* PedRecord(int32_t handle);
// Creates a ped and returns it; handles are never reused.
Ped& CreatePed(uint32_t model, bool human, Vec3 position);
// A named ped (existing or not), else null.
Ped* PedByName(const std::string& name);

// The model's record, created with the defaults when nobody declared it.
ModelInfo& Model(uint32_t hash);
DictInfo& Dict(const std::string& name);
bool IsWolfModelHash(uint32_t hash);

// The player gets a new ped of the model at the old ped's place (the old
// handle stops existing). Returns the new handle, 0 when the player had no ped.
int32_t ReplacePlayerPed(uint32_t model);
// The player gets a new, living ped of its current model at its last place.
int32_t RespawnPlayer();
void RemovePed(Ped& ped);
// Sets health; 0 kills.
void SetHealth(Ped& ped, int32_t health);

// Water surface at (x, y) no higher than z: the highest such surface.
bool WaterHeight(float x, float y, float z, float* height);

bool AnimationPlaying(const Ped& ped);
bool Vocalising(const Ped& ped);

// Deterministic sine and cosine of an angle in degrees (same bytes on every build).
void SinCosDegrees(double degrees, double* s, double* c);

// Frame start: pad presses and releases queued since the last frame take effect.
void ApplyPadChanges();

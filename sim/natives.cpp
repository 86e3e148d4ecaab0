// The simulated game natives: what each native answers and does to the world.
#include "sim/natives.h"

#include <cstring>
#include <string>

#include "sim/game_world.h"
#include "sim/transcript.h"

// Answers each native from the simulated world. The handlers take no parameters: they read
// pendingNative.args through I, U, F, S and P and answer through the Return functions, which fill
// pendingNative.results. Handlers that act on a ped look it up by handle first and change nothing
// when it is not found. Many that change the world also write a transcript event, which makes the
// wording and order of those lines part of the behaviour. kNatives ties each hash to its argument
// kinds and handler, and FindNative searches it through a hash table built on first use.
NativeCallState pendingNative;

namespace {

// ---- Arguments and results ----

int32_t I(int n) { return static_cast<int32_t>(static_cast<uint32_t>(pendingNative.args[n])); }
uint32_t U(int n) { return static_cast<uint32_t>(pendingNative.args[n]); }
// A float travels as its bit pattern in the low 32 bits, so 1.5 arrives as 0x3FC00000; converting
// the integer by value would give a huge number instead.
float F(int n) {
    const uint32_t bits = static_cast<uint32_t>(pendingNative.args[n]);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
// Null becomes empty text, so handlers can copy, compare and append the result without a check of
// their own.
const char* S(int n) {
    const char* text = reinterpret_cast<const char*>(static_cast<uintptr_t>(pendingNative.args[n]));
    return text != nullptr ? text : "";
}
void* P(int n) { return reinterpret_cast<void*>(static_cast<uintptr_t>(pendingNative.args[n])); }

// Zero-extended like the arguments: -1 is stored as 0x00000000FFFFFFFF.
void ReturnInt(int32_t value) { pendingNative.results[0] = static_cast<uint32_t>(value); }
void ReturnBool(bool value) { pendingNative.results[0] = value ? 1 : 0; }
void ReturnFloat(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    pendingNative.results[0] = bits;
}
// Each component takes the low half of its own 64-bit slot, so the three floats are 8 bytes apart,
// not packed. The fourth slot is left alone.
void ReturnVector(float x, float y, float z) {
    const float values[3] = {x, y, z};
    for (int k = 0; k < 3; ++k) {
        uint32_t bits;
        std::memcpy(&bits, &values[k], sizeof bits);
        pendingNative.results[k] = bits;
    }
}

Ped* ArgPed(int n) { return FindPed(I(n)); }

std::string Event(const char* what, int32_t ped) {
    std::string line = what;
    line.push_back(' ');
    AppendPed(line, ped);
    return line;
}

// ---- Time, player and entities ----

void GameTimer() { ReturnInt(static_cast<int32_t>(world.clock)); }
// Looks the handle up rather than returning it directly, so a player ped that is no longer found
// reads as 0.
void PlayerPedId() { ReturnInt(FindPed(world.playerPed) != nullptr ? world.playerPed : 0); }
void PlayerIndex() { ReturnInt(0); }
void EntityExists() { ReturnBool(ArgPed(0) != nullptr); }
void EntityModel() {
    Ped* ped = ArgPed(0);
    ReturnInt(ped != nullptr ? static_cast<int32_t>(ped->model) : 0);
}
void EntityPosition() {
    Ped* ped = ArgPed(0);
    // With no such ped, the answer is the zero vector that nativeCall has already put in the
    // results.
    if (ped != nullptr) ReturnVector(ped->position.x, ped->position.y, ped->position.z);
}
void EntityForward() {
    Ped* ped = ArgPed(0);
    if (ped == nullptr) return;
    double s, c;
    SinCosDegrees(ped->heading, &s, &c);
    ReturnVector(static_cast<float>(s), static_cast<float>(c), 0.0f);
}
void EntitySpeed() {
    Ped* ped = ArgPed(0);
    ReturnFloat(ped != nullptr ? ped->speed : 0.0f);
}

// ---- Health ----

void PedHealth() {
    Ped* ped = ArgPed(0);
    ReturnInt(ped != nullptr ? ped->health : 0);
}
void PedMaxHealth() {
    Ped* ped = ArgPed(0);
    ReturnInt(ped != nullptr ? ped->maxHealth : 0);
}
void SetPedHealth() {
    Ped* ped = ArgPed(0);
    if (ped == nullptr) return;
    // Only the low 16 bits are kept: 65636 becomes 100 and -1 becomes 65535. The event below shows
    // the value after this step, not the one passed in.
    const int32_t health = static_cast<int32_t>(U(1) & 0xFFFF);
    SetHealth(*ped, health);
    std::string line = Event("health", ped->handle);
    line.push_back(' ');
    AppendInt(line, health);
    TranscriptEvent(line);
}
// Changes only the maximum; the current health is not adjusted to it.
void SetPedMaxHealth() {
    Ped* ped = ArgPed(0);
    if (ped == nullptr) return;
    ped->maxHealth = I(1);
    std::string line = Event("maxhealth", ped->handle);
    line.push_back(' ');
    AppendInt(line, I(1));
    TranscriptEvent(line);
}
void ApplyDamage() {
    Ped* target = ArgPed(0);
    if (target == nullptr) return;
    const int32_t amount = I(1);
    // A dead ped keeps its health, but the hit is still written to the transcript.
    if (!target->dead) SetHealth(*target, target->health - amount);
    std::string line = Event("damage", target->handle);
    line.push_back(' ');
    AppendInt(line, amount);
    line.push_back(' ');
    AppendPed(line, I(4));
    TranscriptEvent(line);
}
void PedDead() {
    Ped* ped = ArgPed(0);
    ReturnBool(ped != nullptr && ped->dead);
}
void PedHuman() {
    Ped* ped = ArgPed(0);
    ReturnBool(ped != nullptr && ped->human);
}
void PedFlagged() {
    Ped* ped = ArgPed(0);
    ReturnBool(ped != nullptr && ped->flagged);
}

// ---- Movement, tasks and animation ----

void SetMoveRate() {
    Ped* ped = ArgPed(0);
    if (ped == nullptr) return;
    const float rate = F(1);
    // moveRateSet makes the first call count as a change even when the rate equals the field's
    // starting value.
    const bool changed = !ped->moveRateSet || ped->moveRate != rate;
    ped->moveRate = rate;
    ped->moveRateSet = true;
    if (!changed) return;  // the same multiplier again is not an event
    std::string line = Event("moverate", ped->handle);
    line.push_back(' ');
    AppendFloat4(line, rate);
    TranscriptEvent(line);
}
// Ends fleeing as well as the animation, and writes its event even if neither was going on.
void StopTasks() {
    Ped* ped = ArgPed(0);
    if (ped == nullptr) return;
    ped->animPlaying = false;
    ped->fleeFrom = 0;
    TranscriptEvent(Event("stopanim", ped->handle));
}
void PlayAnimation() {
    Ped* ped = ArgPed(0);
    if (ped == nullptr) return;
    ped->animDict = S(1);
    ped->animName = S(2);
    ped->animPlaying = true;
    ped->animStart = world.clock;
    // A negative duration means no end: -1 gives animHasEnd false and a duration of 0, while 2000
    // gives an end and a duration of 2000. The separate flag keeps an endless animation distinct
    // from one of length 0.
    ped->animHasEnd = I(5) >= 0;
    ped->animDuration = ped->animHasEnd ? static_cast<uint32_t>(I(5)) : 0;
    std::string line = Event("anim", ped->handle);
    line += " \"" + ped->animDict + "\" \"" + ped->animName + "\" ";
    AppendInt(line, I(5));
    line.push_back(' ');
    AppendInt(line, I(6));
    TranscriptEvent(line);
}
// True only for the exact dictionary and name last started on this ped, and only while
// AnimationPlaying still holds.
void PlayingAnimation() {
    Ped* ped = ArgPed(0);
    ReturnBool(ped != nullptr && AnimationPlaying(*ped) && ped->animDict == S(1) &&
               ped->animName == S(2));
}
void Vocalise() {
    Ped* ped = ArgPed(0);
    if (ped == nullptr) return;
    std::string line = Event("vocal", ped->handle);
    line += " \"";
    line += S(1);
    line += "\" ";
    AppendInt(line, I(2));
    // Lets a run make the next calls fail: with vocalIgnore at 2, two calls are logged as ignored
    // and leave the ped's vocal state as it was, and the third takes effect.
    if (world.vocalIgnore > 0) {
        --world.vocalIgnore;
        line += " ignored";
    } else {
        ped->vocalising = true;
        ped->vocalStart = world.clock;
    }
    TranscriptEvent(line);
}
void IsVocalising() {
    Ped* ped = ArgPed(0);
    ReturnBool(ped != nullptr && Vocalising(*ped));
}
void Flee() {
    Ped* ped = ArgPed(0);
    if (ped == nullptr) return;
    ped->fleeFrom = I(1);
    ped->fleeDistance = F(2);
    std::string line = Event("flee", ped->handle);
    line.push_back(' ');
    AppendPed(line, I(1));
    line.push_back(' ');
    AppendFloat4(line, F(2));
    TranscriptEvent(line);
}
void PlacePed() {
    Ped* ped = ArgPed(0);
    if (ped == nullptr) return;
    ped->position = Vec3{F(1), F(2), F(3)};
    std::string line = Event("place", ped->handle);
    for (int k = 1; k <= 3; ++k) {
        line.push_back(' ');
        AppendFloat4(line, F(k));
    }
    TranscriptEvent(line);
}
// For natives that are accepted but change nothing here. Their arguments are still checked and
// traced, and their results stay 0.
void NoEffect() {}

// ---- Models and the player's model ----

void ModelExists() { ReturnBool(!Model(U(0)).missing); }
void RequestModel() {
    ModelInfo& model = Model(U(0));
    // A repeated request returns here and keeps the first requestFrame, so asking again every
    // frame does not put off the loading.
    if (model.missing || model.requested || model.loaded) return;
    model.requested = true;
    model.requestFrame = world.frameIndex;
}
// Loading is settled when it is asked about, not by a tick. With a request in frame 100 and
// loadFrames 3, the answer is false up to frame 102 and true from 103; a model marked never does
// not become loaded this way.
void ModelLoaded() {
    ModelInfo& model = Model(U(0));
    if (model.requested && !model.never &&
        world.frameIndex >= model.requestFrame + model.loadFrames) {
        model.loaded = true;
    }
    ReturnBool(model.loaded);
}
// Clears the request too, so a later request starts the frame count afresh.
void ReleaseModel() {
    ModelInfo& model = Model(U(0));
    model.requested = false;
    model.loaded = false;
}
// The event is written before the swap and also for a missing model, in which case the player's
// ped stays as it is.
void SetPlayerModel() {
    const uint32_t model = U(1);
    std::string line = "model ";
    AppendHash32(line, model);
    TranscriptEvent(line);
    if (!Model(model).missing) ReplacePlayerPed(model);
}
void ReadCarried() {
    Ped* ped = ArgPed(0);
    ReturnInt(ped != nullptr ? static_cast<int32_t>(ped->carriedValue) : 0);
}
void ApplyCarried() {
    Ped* ped = ArgPed(0);
    if (ped != nullptr) ped->carriedValue = U(1);
}

// ---- Horse and world reactions ----

void HorseQuery(int which) {
    int32_t found = 0;
    for (const Ped& ped : world.peds) {
        if (ped.exists && ped.horseQuery == which) found = ped.handle;
    }
    ReturnInt(found);
}
void FirstHorse() { HorseQuery(1); }
void SecondHorse() { HorseQuery(2); }
void HorseSwitch() {
    std::string line = "horseswitch ";
    AppendInt(line, I(1));
    TranscriptEvent(line);
}

// ---- Input ----

PadControl PadState(uint32_t control) {
    // Uses find so that asking about a control adds no entry to the pad; an absent control reads
    // as a default PadControl.
    auto found = world.pad.find(control);
    return found != world.pad.end() ? found->second : PadControl{};
}
void ControlHeld() { ReturnBool(PadState(U(1)).held); }
void ControlPressed() { ReturnBool(PadState(U(1)).pressed); }
void KeyboardActive() { ReturnBool(world.keyboardActive); }

// ---- Water ----

void Submersion() {
    Ped* ped = ArgPed(0);
    ReturnFloat(ped != nullptr ? ped->submersion : 0.0f);
}
void InWater() {
    Ped* ped = ArgPed(0);
    ReturnBool(ped != nullptr && ped->inWater);
}
// The height goes out through the pointer in argument 4, and only when water is found; otherwise
// the caller's variable keeps its old value and the answer is 0.
void WaterProbe() {
    float height = 0;
    if (!WaterHeight(F(0), F(1), F(2), &height)) {
        ReturnInt(0);
        return;
    }
    float* out = static_cast<float*>(P(4));
    if (out != nullptr) *out = height;
    ReturnInt(1);
}

// ---- Animation dictionaries ----

void DictExists() { ReturnBool(!Dict(S(0)).missing); }
// Follows the same frame count as ModelLoaded: the dictionary turns loaded during a query, once
// loadFrames frames have passed since the first request.
void DictLoaded() {
    DictInfo& dict = Dict(S(0));
    if (dict.requested && !dict.missing && !dict.never &&
        world.frameIndex >= dict.requestFrame + dict.loadFrames) {
        dict.loaded = true;
    }
    ReturnBool(dict.loaded);
}
void DictRequest() {
    DictInfo& dict = Dict(S(0));
    if (dict.missing || dict.requested || dict.loaded) return;
    dict.requested = true;
    dict.requestFrame = world.frameIndex;
}

// ---- Screen ----

void SetMessageText() { world.pendingText = S(0); }
// Shows the text last given to SetMessageText, so that call has to come first. The pending text is
// kept, and showing again without setting a new one repeats it.
void ShowMessage() {
    world.messageUp = true;
    world.message = world.pendingText;
    world.shownMessages.push_back(world.message);
    TranscriptEvent("message \"" + world.message + "\"");
}
void ClearMessage() {
    world.messageUp = false;
    world.message.clear();
    TranscriptEvent("clear");
}
// Appends in drawing order to the frame's list, which MetersFromRects searches and the hud command
// turns into a picture. The last two arguments are accepted but not stored.
void DrawRect() {
    world.frameRects.push_back(DrawnRect{F(0), F(1), F(2), F(3), I(4), I(5), I(6), I(7)});
}

// The kinds text also fixes the argument count, so it must list every argument in order, even
// those a handler does not read: "ihi" means three, the second being a hash. The table is not
// const because BuildLookup fills in argCount.
NativeInfo kNatives[] = {
    {0x4F67E8ECA7D3F667, "", GameTimer},
    {0x096275889B8E0EE0, "", PlayerPedId},
    {0x217E9DC48139933D, "", PlayerIndex},
    {0xD42BD6EB2E0F1677, "i", EntityExists},
    {0xDA76A9F39210D365, "i", EntityModel},
    {0xA86D5F069399F44D, "iii", EntityPosition},
    {0x2412D9C05BB09B97, "i", EntityForward},
    {0xFB6BA510A533DF81, "i", EntitySpeed},
    {0x82368787EA73C0F7, "i", PedHealth},
    {0x15D757606D170C3C, "ii", PedMaxHealth},
    {0xAC2767ED8BDFAB15, "iii", SetPedHealth},
    {0xF5F6378C4F3419D3, "ii", SetPedMaxHealth},
    {0x697157CED63F18D4, "iiiii", ApplyDamage},
    {0x3317DEDB88C95038, "ii", PedDead},
    {0xB980061DA992779D, "i", PedHuman},
    {0x12534C348C6CB68B, "i", PedFlagged},
    {0x085BF80FA50A39D1, "if", SetMoveRate},
    {0xE1EF3C1216AFF2CD, "iii", StopTasks},
    {0xEA47FE3719165B94, "issffiiiiiisi", PlayAnimation},
    {0xDEE49D5CA6C49148, "issi", PlayingAnimation},
    {0xEE066C7006C49C0A, "isi", Vocalise},
    {0xC265DF9FB44A9FBD, "i", IsVocalising},
    {0x22B0D0E37CCB840D, "iifiifi", Flee},
    {0x239A3351AC1DA385, "ifffiii", PlacePed},
    {0x283978A15512B2FE, "ii", NoEffect},
    {0x1794B4FCC84D812F, "ii", NoEffect},
    {0x744B9EF44779D9AB, "i", NoEffect},
    {0xF66F820909453B8C, "iii", NoEffect},
    {0x4C9E96473D4F1A88, "ii", NoEffect},
    {0xD6F3B6D7716CFF8E, "h", ModelExists},
    {0xFA28FE3A6246FC30, "hi", RequestModel},
    {0x1283B8B89DD5D1B6, "h", ModelLoaded},
    {0x4AD96EF928BD4F9A, "h", ReleaseModel},
    {0xED40380076A31506, "ihi", SetPlayerModel},
    {0xC230DD956E2F5507, "i", ReadCarried},
    {0xCF2B9C0645C4651B, "ii", ApplyCarried},
    {0x46FA0AE18F4C7FA9, "i", FirstHorse},
    {0xB48050D326E9A2F3, "i", SecondHorse},
    {0xDF93973251FB2CA5, "ii", HorseSwitch},
    {0xF3A21BCD95725A4A, "ih", ControlHeld},
    {0x580417101DDB492F, "ih", ControlPressed},
    {0xA571D46727E2B718, "i", KeyboardActive},
    {0x4A77C3F73FD9E831, "i", Submersion},
    {0xDDE5C125AC446723, "i", InWater},
    {0x2B3451FA1E3142E2, "fffip", WaterProbe},
    {0x537F44CB0D7F150D, "s", DictExists},
    {0x27FF6FE8009B40CA, "s", DictLoaded},
    {0xA862A2AD321F94B4, "s", DictRequest},
    {0xFA233F8FE190514C, "s", SetMessageText},
    {0xE9990552DEC71600, "", ShowMessage},
    {0xDFF0D417277B41F8, "", ClearMessage},
    {0x405224591DF02025, "ffffiiiiii", DrawRect},
};
constexpr int kNativeCount = static_cast<int>(sizeof kNatives / sizeof kNatives[0]);

// Open-addressing table over the hash's low bits: the lookup runs for every
// native call, about a hundred times per frame while the panel is drawn.
constexpr int kLookupSlots = 256;  // a power of two, several times kNativeCount
// Holds pointers into kNatives, with null for a free slot. At least one slot must stay free, since
// a null is what ends the search for an unknown hash.
const NativeInfo* lookup[kLookupSlots];
bool lookupBuilt = false;

// Mixes higher bits into the low byte before masking to 0..255. For 0x20000001 the shift gives 1,
// which cancels the lowest bit, so the slot is 0 rather than 1.
int Slot(uint64_t hash) { return static_cast<int>((hash ^ (hash >> 29)) & (kLookupSlots - 1)); }

void BuildLookup() {
    for (NativeInfo& info : kNatives) {
        info.argCount = static_cast<int>(std::strlen(info.kinds));
        int slot = Slot(info.hash);
        while (lookup[slot] != nullptr) slot = (slot + 1) & (kLookupSlots - 1);
        lookup[slot] = &info;
    }
    lookupBuilt = true;
}

}  // namespace

// Must step through slots exactly as BuildLookup does. Entries are never removed, so the first
// empty slot proves that the hash is not in the table. Building on first use also means argCount
// is set before a caller sees any entry.
const NativeInfo* FindNative(uint64_t hash) {
    if (!lookupBuilt) BuildLookup();
    for (int slot = Slot(hash);; slot = (slot + 1) & (kLookupSlots - 1)) {
        const NativeInfo* info = lookup[slot];
        if (info == nullptr) return nullptr;
        if (info->hash == hash) return info;
    }
}

int KnownNativeCount() { return kNativeCount; }

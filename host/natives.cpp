// Every game native the plug-in calls: its hash and its argument encoding.
#include "host/natives.h"

// Each wrapper pushes the arguments in the native's order; results are read
// at once from the slots of the call.

static const uint64_t* Call0(uint64_t hash) {
    NativeBegin(hash);
    return NativeCall();
}

// The integer helpers take int32_t and nothing else. A float argument would be truncated and a
// pointer would lose its upper half, so natives that need those push their arguments themselves or
// go through CallText.
static const uint64_t* Call1(uint64_t hash, int32_t a) {
    NativeBegin(hash);
    NativePushInt(a);
    return NativeCall();
}

static const uint64_t* Call2(uint64_t hash, int32_t a, int32_t b) {
    NativeBegin(hash);
    NativePushInt(a);
    NativePushInt(b);
    return NativeCall();
}

static const uint64_t* Call3(uint64_t hash, int32_t a, int32_t b, int32_t c) {
    NativeBegin(hash);
    NativePushInt(a);
    NativePushInt(b);
    NativePushInt(c);
    return NativeCall();
}

// Lets unsigned hashes use the int32_t helpers without losing bits, because EncodeInt goes back
// through uint32_t: 0x80000000 turns negative here and still travels as 0x0000000080000000.
static int32_t AsInt(uint32_t value) { return static_cast<int32_t>(value); }

// Read as unsigned so that a difference such as GameTimer() - started stays right when the counter
// wraps: 5 - 0xFFFFFFFB gives 10.
uint32_t GameTimer() { return NativeResultUint(Call0(0x4F67E8ECA7D3F667)); }
// Ask again after SetPlayerModel and its wait, as both mode switches do; a handle fetched before
// the switch may no longer name the player's ped.
int32_t PlayerPed() { return NativeResultInt(Call0(0x096275889B8E0EE0)); }
int32_t PlayerIndex() { return NativeResultInt(Call0(0x217E9DC48139933D)); }

bool EntityExists(int32_t entity) {
    return NativeResultInt(Call1(0xD42BD6EB2E0F1677, entity)) != 0;
}
uint32_t EntityModel(int32_t entity) { return NativeResultUint(Call1(0xDA76A9F39210D365, entity)); }
Vector3 EntityPosition(int32_t entity) {
    return NativeResultVector(Call3(0xA86D5F069399F44D, entity, 1, 1));
}
Vector3 EntityForward(int32_t entity) {
    return NativeResultVector(Call1(0x2412D9C05BB09B97, entity));
}
float EntitySpeed(int32_t entity) { return NativeResultFloat(Call1(0xFB6BA510A533DF81, entity)); }
int32_t PedHealth(int32_t ped) { return NativeResultInt(Call1(0x82368787EA73C0F7, ped)); }
int32_t PedMaxHealth(int32_t ped) { return NativeResultInt(Call2(0x15D757606D170C3C, ped, 0)); }

void WritePedHealth(int32_t ped, int32_t health) {
    NativeBegin(0xAC2767ED8BDFAB15);
    NativePushInt(ped);
    // Keeps only the low 16 bits of the health: 600 passes unchanged, while 70000 would arrive as
    // 4464.
    NativePushUint(static_cast<uint16_t>(health));
    NativePushInt(0);
    NativeCall();
}

// Both mode switches call this before WritePedHealth, so the health is written with the new
// maximum already in place.
void SetPedMaxHealth(int32_t ped, int32_t maxHealth) { Call2(0xF5F6378C4F3419D3, ped, maxHealth); }

void SetPedMoveRate(int32_t ped, float multiplier) {
    NativeBegin(0x085BF80FA50A39D1);
    NativePushInt(ped);
    NativePushFloat(multiplier);
    NativeCall();
}

void ClearPedTasksNow(int32_t ped) { Call3(0xE1EF3C1216AFF2CD, ped, 1, 1); }
bool IsPedDead(int32_t ped) { return NativeResultInt(Call2(0x3317DEDB88C95038, ped, 1)) != 0; }
bool IsPedHuman(int32_t ped) { return NativeResultInt(Call1(0xB980061DA992779D, ped)) != 0; }
bool IsPedSkippedBySearches(int32_t ped) {
    return NativeResultInt(Call1(0x12534C348C6CB68B, ped)) != 0;
}
float PedSubmersion(int32_t ped) { return NativeResultFloat(Call1(0x4A77C3F73FD9E831, ped)); }
bool IsPedInWater(int32_t ped) { return NativeResultInt(Call1(0xDDE5C125AC446723, ped)) != 0; }

void ApplyPedDamage(int32_t target, int32_t damage, int32_t attacker) {
    NativeBegin(0x697157CED63F18D4);
    NativePushInt(target);
    NativePushInt(damage);
    NativePushInt(0);
    NativePushInt(0);
    // The attacker is the fifth argument, so the two zeros before it must stay; without one of
    // them the handle would land in the wrong slot.
    NativePushInt(attacker);
    NativeCall();
}

void GivePedFleeTask(int32_t ped, int32_t fleeFrom, float distance) {
    NativeBegin(0x22B0D0E37CCB840D);
    NativePushInt(ped);
    NativePushInt(fleeFrom);
    NativePushFloat(distance);
    NativePushInt(-1);
    NativePushInt(0);
    // This slot has to be pushed as a float. NativePushInt(3) would send the bits 0x00000003,
    // which read as a float are about 4.2e-45.
    NativePushFloat(3.0f);
    NativePushInt(0);
    NativeCall();
}

bool ModelExists(uint32_t model) {
    return NativeResultInt(Call1(0xD6F3B6D7716CFF8E, AsInt(model))) != 0;
}
// Only asks for the load and reports nothing. RequestModel then polls IsModelLoaded once per
// frame, with a time limit, before the model is used.
void RequestModelLoad(uint32_t model) { Call2(0xFA28FE3A6246FC30, AsInt(model), 1); }
bool IsModelLoaded(uint32_t model) {
    return NativeResultInt(Call1(0x1283B8B89DD5D1B6, AsInt(model))) != 0;
}
void ReleaseModel(uint32_t model) { Call1(0x4AD96EF928BD4F9A, AsInt(model)); }
// Call it only once RequestModel has returned true for the model. The mode switches then wait,
// fetch the ped again and release the model last.
void SetPlayerModel(int32_t player, uint32_t model) {
    Call3(0xED40380076A31506, player, AsInt(model), 0);
}
// The result is kept as raw bits and never interpreted. ApplyCarriedPedValue pushes the same 32
// bits back, so the value survives the trip whatever its type; converting it on either side would
// break that.
uint32_t ReadCarriedPedValue(int32_t ped) {
    return NativeResultUint(Call1(0xC230DD956E2F5507, ped));
}
void ApplyCarriedPedValue(int32_t ped, uint32_t value) {
    Call2(0xCF2B9C0645C4651B, ped, AsInt(value));
}
void PrepareSwitchedPed(int32_t ped) { Call2(0x283978A15512B2FE, ped, 1); }

void PlacePed(int32_t ped, Vector3 position) {
    NativeBegin(0x239A3351AC1DA385);
    NativePushInt(ped);
    NativePushFloat(position.x);
    NativePushFloat(position.y);
    NativePushFloat(position.z);
    NativePushInt(0);
    NativePushInt(0);
    NativePushInt(0);
    NativeCall();
}

void RestoreFixedStep1(int32_t ped) { Call2(0x1794B4FCC84D812F, ped, 1); }
void RestoreFixedStep2(int32_t ped) { Call1(0x744B9EF44779D9AB, ped); }
void RestoreFixedStep3(int32_t ped) { Call3(0xF66F820909453B8C, ped, 1, 1); }
void RestoreFixedStep4(int32_t ped) { Call2(0x4C9E96473D4F1A88, ped, 1); }

int32_t FirstHorseQuery(int32_t player) {
    return NativeResultInt(Call1(0x46FA0AE18F4C7FA9, player));
}
int32_t SecondHorseQuery(int32_t player) {
    return NativeResultInt(Call1(0xB48050D326E9A2F3, player));
}
// Wolf mode passes 0 when it starts and 1 when it ends, both under the DismissHorse setting.
void SetPlayerHorseSwitch(int32_t player, int32_t value) {
    Call2(0xDF93973251FB2CA5, player, value);
}

bool IsControlHeld(uint32_t group, uint32_t control) {
    return NativeResultInt(Call2(0xF3A21BCD95725A4A, AsInt(group), AsInt(control))) != 0;
}

bool IsControlPressed(uint32_t group, uint32_t control) {
    return NativeResultInt(Call2(0x580417101DDB492F, AsInt(group), AsInt(control))) != 0;
}

bool IsKeyboardActiveInput() { return NativeResultInt(Call1(0xA571D46727E2B718, 0)) != 0; }

// The game writes through the height pointer during the call, so it must point to a live float.
// Nothing here sets that float when the answer is false, so use it only after true.
bool ProbeWaterHeight(float x, float y, float z, float* height) {
    NativeBegin(0x2B3451FA1E3142E2);
    NativePushFloat(x);
    NativePushFloat(y);
    NativePushFloat(z);
    NativePushInt(1);
    NativePushPointer(height);
    // Only an answer of exactly 1 counts as success, unlike the yes-or-no wrappers above, which
    // accept any nonzero value.
    return NativeResultInt(NativeCall()) == 1;
}

static const uint64_t* CallText(uint64_t hash, const char* text) {
    NativeBegin(hash);
    NativePushText(text);
    return NativeCall();
}

bool AnimDictExists(const char* dictionary) {
    return NativeResultInt(CallText(0x537F44CB0D7F150D, dictionary)) != 0;
}
bool IsAnimDictLoaded(const char* dictionary) {
    return NativeResultInt(CallText(0x27FF6FE8009B40CA, dictionary)) != 0;
}
// Gives no sign of success; IsAnimDictLoaded has to be asked before the dictionary is relied on.
void RequestAnimDict(const char* dictionary) { CallText(0xA862A2AD321F94B4, dictionary); }

void StartPedAnimTask(int32_t ped, const char* dictionary, const char* animation,
                      int32_t durationMs, int32_t flags) {
    // Thirteen arguments follow, and their order and kinds are fixed by the native. The slots
    // carry no type, so a swapped or missing push goes unnoticed by the compiler and shifts the
    // meaning of the rest.
    NativeBegin(0xEA47FE3719165B94);
    NativePushInt(ped);
    NativePushText(dictionary);
    NativePushText(animation);
    NativePushFloat(4.0f);
    NativePushFloat(4.0f);
    NativePushInt(durationMs);
    NativePushInt(flags);
    NativePushInt(0);
    NativePushInt(0);
    NativePushInt(0);
    NativePushInt(0);
    NativePushText("");
    NativePushInt(0);
    NativeCall();
}

// Asks about one dictionary and animation pair, so pass the same two names that were given to
// StartPedAnimTask.
bool IsPedPlayingAnim(int32_t ped, const char* dictionary, const char* animation) {
    NativeBegin(0xDEE49D5CA6C49148);
    NativePushInt(ped);
    NativePushText(dictionary);
    NativePushText(animation);
    NativePushInt(3);
    return NativeResultInt(NativeCall()) != 0;
}

bool IsPedVocalising(int32_t ped) { return NativeResultInt(Call1(0xC265DF9FB44A9FBD, ped)) != 0; }

void StartVocalisation(int32_t ped, const char* name, int32_t flag) {
    NativeBegin(0xEE066C7006C49C0A);
    NativePushInt(ped);
    NativePushText(name);
    NativePushInt(flag);
    NativeCall();
}

// ShowMessageText takes no argument, so the text has to be handed over here first.
void SetMessageText(const char* text) { CallText(0xFA233F8FE190514C, text); }
void ShowMessageText() { Call0(0xE9990552DEC71600); }
void ClearMessageText() { Call0(0xDFF0D417277B41F8); }

// The position is the middle of the rectangle, so a bar with a fixed left edge must move its
// centre as its width changes: with the left edge at 0.10, a width of 0.20 needs centreX 0.20 and
// a width of 0.10 needs 0.15.
void DrawScreenRect(float centreX, float centreY, float width, float height, int32_t red,
                    int32_t green, int32_t blue, int32_t alpha) {
    NativeBegin(0x405224591DF02025);
    NativePushFloat(centreX);
    NativePushFloat(centreY);
    NativePushFloat(width);
    NativePushFloat(height);
    // The colour parts and alpha go out as given, with no clamping, so keeping them in range is up
    // to the caller.
    NativePushInt(red);
    NativePushInt(green);
    NativePushInt(blue);
    NativePushInt(alpha);
    NativePushInt(0);
    NativePushInt(0);
    NativeCall();
}

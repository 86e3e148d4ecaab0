// Every game native the plug-in calls: its hash and its argument encoding.
#include "game/natives.h"

// Each wrapper pushes the arguments in the native's order; results are read
// at once from the slots of the call.
//
// The comment above each wrapper is the game's name of its native, as a public
// database of the game's script natives lists it (tests/golden/game-natives.tsv
// holds the list with the parameters): a cross-reference for maintainers.

static const uint64_t* Call0(uint64_t hash) {
    // Arguments reach these helpers as finished values, so a caller may write another wrapper's
    // call as an argument: that native has completed before NativeBegin opens this one. A native
    // called between NativeBegin and NativeCall would start a new call in the middle of this one.
    NativeBegin(hash);
    return NativeCall();
}

// Suits handles, signed numbers, hashes passed through AsInt and switches given as 0 or 1. A float
// parameter would be converted to a whole number here, so wrappers with a float argument push it
// themselves with NativePushFloat.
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

// The pushes are separate statements because their order is the argument order. C++ leaves the
// evaluation order of function arguments open, so folding them into one expression could swap a
// and c.
static const uint64_t* Call3(uint64_t hash, int32_t a, int32_t b, int32_t c) {
    NativeBegin(hash);
    NativePushInt(a);
    NativePushInt(b);
    NativePushInt(c);
    return NativeCall();
}

// Lets an unsigned hash go through the int helpers with its bits unchanged. 0x80000001 becomes
// -2147483647 here, and EncodeInt turns it back into 0x0000000080000001, with no sign bits in the
// upper half of the slot.
static int32_t AsInt(uint32_t value) { return static_cast<int32_t>(value); }

// MISC::GET_GAME_TIMER
uint32_t GameTimer() { return NativeResultUint(Call0(0x4F67E8ECA7D3F667)); }
// PLAYER::PLAYER_PED_ID
int32_t PlayerPed() { return NativeResultInt(Call0(0x096275889B8E0EE0)); }
// PLAYER::PLAYER_ID
int32_t PlayerIndex() { return NativeResultInt(Call0(0x217E9DC48139933D)); }

// ENTITY::DOES_ENTITY_EXIST
bool EntityExists(int32_t entity) {
    // The test looks at the low 32 bits of slot 0, so whatever the upper half holds cannot turn a
    // false into a true.
    return NativeResultInt(Call1(0xD42BD6EB2E0F1677, entity)) != 0;
}
// ENTITY::GET_ENTITY_MODEL
uint32_t EntityModel(int32_t entity) { return NativeResultUint(Call1(0xDA76A9F39210D365, entity)); }
// ENTITY::GET_ENTITY_COORDS
Vector3 EntityPosition(int32_t entity) {
    // The three floats are copied out of the slots into the returned Vector3, so the caller may
    // keep the position across later native calls. The two 1s are fixed arguments of the native.
    return NativeResultVector(Call3(0xA86D5F069399F44D, entity, 1, 1));
}
// ENTITY::GET_ENTITY_FORWARD_VECTOR
Vector3 EntityForward(int32_t entity) {
    return NativeResultVector(Call1(0x2412D9C05BB09B97, entity));
}
// ENTITY::GET_ENTITY_SPEED
float EntitySpeed(int32_t entity) { return NativeResultFloat(Call1(0xFB6BA510A533DF81, entity)); }
// ENTITY::GET_ENTITY_HEALTH
int32_t PedHealth(int32_t ped) { return NativeResultInt(Call1(0x82368787EA73C0F7, ped)); }
// ENTITY::GET_ENTITY_MAX_HEALTH
int32_t PedMaxHealth(int32_t ped) { return NativeResultInt(Call2(0x15D757606D170C3C, ped, 0)); }

// ENTITY::SET_ENTITY_HEALTH
void WritePedHealth(int32_t ped, int32_t health) {
    // The cast keeps the low 16 bits: 70000 would arrive as 4464 and -1 as 65535, so the caller
    // must bring the health into range first. The write does not touch the answer kept by
    // FramePedHealth; ForgetFrameHealth has to follow before that is read again in the same frame.
    NativeBegin(0xAC2767ED8BDFAB15);
    NativePushInt(ped);
    NativePushUint(static_cast<uint16_t>(health));
    NativePushInt(0);
    NativeCall();
}

// PED::SET_PED_MAX_HEALTH
void SetPedMaxHealth(int32_t ped, int32_t maxHealth) { Call2(0xF5F6378C4F3419D3, ped, maxHealth); }

// PED::SET_PED_MOVE_RATE_OVERRIDE
void SetPedMoveRate(int32_t ped, float multiplier) {
    // Call2 would not do here: a multiplier of 0.5 would be cut to the integer 0. NativePushFloat
    // sends the bit pattern instead, so 1.0 travels as 0x3F800000.
    NativeBegin(0x085BF80FA50A39D1);
    NativePushInt(ped);
    NativePushFloat(multiplier);
    NativeCall();
}

// TASK::CLEAR_PED_TASKS
void ClearPedTasksNow(int32_t ped) { Call3(0xE1EF3C1216AFF2CD, ped, 1, 1); }
// PED::IS_PED_DEAD_OR_DYING
bool IsPedDead(int32_t ped) { return NativeResultInt(Call2(0x3317DEDB88C95038, ped, 1)) != 0; }
// PED::IS_PED_HUMAN
bool IsPedHuman(int32_t ped) { return NativeResultInt(Call1(0xB980061DA992779D, ped)) != 0; }
// PED::IS_PED_A_PLAYER
bool IsPedSkippedBySearches(int32_t ped) {
    return NativeResultInt(Call1(0x12534C348C6CB68B, ped)) != 0;
}
// ENTITY::GET_ENTITY_SUBMERGED_LEVEL
float PedSubmersion(int32_t ped) { return NativeResultFloat(Call1(0x4A77C3F73FD9E831, ped)); }
// ENTITY::IS_ENTITY_IN_WATER
bool IsPedInWater(int32_t ped) { return NativeResultInt(Call1(0xDDE5C125AC446723, ped)) != 0; }

// PED::APPLY_DAMAGE_TO_PED
void ApplyPedDamage(int32_t target, int32_t damage, int32_t attacker) {
    // The attacker is the fifth argument, after two fixed zeros, although it comes third in the
    // wrapper. As with WritePedHealth, a health already kept for the frame is out of date after
    // this call.
    NativeBegin(0x697157CED63F18D4);
    NativePushInt(target);
    NativePushInt(damage);
    NativePushInt(0);
    NativePushInt(0);
    NativePushInt(attacker);
    NativeCall();
}

// TASK::TASK_SMART_FLEE_PED
void GivePedFleeTask(int32_t ped, int32_t fleeFrom, float distance) {
    // Whole numbers and floats alternate, and the slot carries no type, so each push must match
    // the parameter at its position. Pushing 3 instead of 3.0f would send the bits of a tiny
    // fraction.
    NativeBegin(0x22B0D0E37CCB840D);
    NativePushInt(ped);
    NativePushInt(fleeFrom);
    NativePushFloat(distance);
    NativePushInt(-1);
    NativePushInt(0);
    NativePushFloat(3.0f);
    NativePushInt(0);
    NativeCall();
}

// STREAMING::IS_MODEL_IN_CDIMAGE
bool ModelExists(uint32_t model) {
    return NativeResultInt(Call1(0xD6F3B6D7716CFF8E, AsInt(model))) != 0;
}
// STREAMING::REQUEST_MODEL
void RequestModelLoad(uint32_t model) { Call2(0xFA28FE3A6246FC30, AsInt(model), 1); }
// STREAMING::HAS_MODEL_LOADED
bool IsModelLoaded(uint32_t model) {
    // RequestModelLoad returns nothing, so a caller learns from this query whether the model can
    // be used yet.
    return NativeResultInt(Call1(0x1283B8B89DD5D1B6, AsInt(model))) != 0;
}
// STREAMING::SET_MODEL_AS_NO_LONGER_NEEDED
void ReleaseModel(uint32_t model) { Call1(0x4AD96EF928BD4F9A, AsInt(model)); }
// PLAYER::SET_PLAYER_MODEL
void SetPlayerModel(int32_t player, uint32_t model) {
    // Takes the index from PlayerIndex, not a ped handle. The switch can leave the player with a
    // new ped, so the handle must be read again with PlayerPed and the kept answers dropped with
    // ForgetFrameAnswers.
    Call3(0xED40380076A31506, player, AsInt(model), 0);
}
// ENTITY::GET_ENTITY_HEADING
uint32_t ReadPedHeading(int32_t ped) { return NativeResultUint(Call1(0xC230DD956E2F5507, ped)); }
// ENTITY::SET_ENTITY_HEADING
void SetPedHeading(int32_t ped, uint32_t heading) {
    // ReadPedHeading took the float's bits as an unsigned number, and they go back the same way. A
    // heading of 90.0 is carried as 0x42B40000; converting that number to a float here would give
    // a wholly different heading.
    Call2(0xCF2B9C0645C4651B, ped, AsInt(heading));
}
// PED::_SET_RANDOM_OUTFIT_VARIATION
void PrepareSwitchedPed(int32_t ped) { Call2(0x283978A15512B2FE, ped, 1); }

// ENTITY::SET_ENTITY_COORDS_NO_OFFSET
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

// ENTITY::SET_ENTITY_VISIBLE
void SetPedVisible(int32_t ped) { Call2(0x1794B4FCC84D812F, ped, 1); }
// ENTITY::RESET_ENTITY_ALPHA
void ResetPedAlpha(int32_t ped) { Call1(0x744B9EF44779D9AB, ped); }
// ENTITY::SET_ENTITY_COLLISION
void EnablePedCollision(int32_t ped) { Call3(0xF66F820909453B8C, ped, 1, 1); }
// ENTITY::FORCE_ENTITY_AI_AND_ANIMATION_UPDATE
void ForcePedAiAndAnimUpdate(int32_t ped) { Call2(0x4C9E96473D4F1A88, ped, 1); }

// PLAYER::_GET_ACTIVE_HORSE_FOR_PLAYER
int32_t FirstHorseQuery(int32_t player) {
    return NativeResultInt(Call1(0x46FA0AE18F4C7FA9, player));
}
// PLAYER::_GET_SADDLE_HORSE_FOR_PLAYER
int32_t SecondHorseQuery(int32_t player) {
    return NativeResultInt(Call1(0xB48050D326E9A2F3, player));
}
// PLAYER::_SET_PLAYER_MOUNT_STATE_ACTIVE
void SetPlayerHorseSwitch(int32_t player, int32_t value) {
    Call2(0xDF93973251FB2CA5, player, value);
}

// PAD::IS_CONTROL_PRESSED
bool IsControlHeld(uint32_t group, uint32_t control) {
    // The wrapper names differ from the game's: the game's "pressed" is Held here, true for as
    // long as the control is down, while its "just pressed" is IsControlPressed below. Mixing up
    // the two hashes would make one key press act again in each frame it is held.
    return NativeResultInt(Call2(0xF3A21BCD95725A4A, AsInt(group), AsInt(control))) != 0;
}

// PAD::IS_CONTROL_JUST_PRESSED
bool IsControlPressed(uint32_t group, uint32_t control) {
    return NativeResultInt(Call2(0x580417101DDB492F, AsInt(group), AsInt(control))) != 0;
}

// PAD::IS_USING_KEYBOARD_AND_MOUSE
bool IsKeyboardActiveInput() { return NativeResultInt(Call1(0xA571D46727E2B718, 0)) != 0; }

// WATER::TEST_VERTICAL_PROBE_AGAINST_ALL_WATER
bool ProbeWaterHeight(float x, float y, float z, float* height) {
    // The height comes back through the pointer, not through the result slots, so it must point to
    // a live float during the call. Success is exactly 1, stricter than the nonzero test of the
    // yes/no wrappers; on false the caller should not rely on the height.
    NativeBegin(0x2B3451FA1E3142E2);
    NativePushFloat(x);
    NativePushFloat(y);
    NativePushFloat(z);
    NativePushInt(1);
    NativePushPointer(height);
    return NativeResultInt(NativeCall()) == 1;
}

// Just the address is pushed, without a copy, so the text must be NUL-terminated and stay alive at
// least until NativeCall returns.
static const uint64_t* CallText(uint64_t hash, const char* text) {
    NativeBegin(hash);
    NativePushText(text);
    return NativeCall();
}

// STREAMING::DOES_ANIM_DICT_EXIST
bool AnimDictExists(const char* dictionary) {
    return NativeResultInt(CallText(0x537F44CB0D7F150D, dictionary)) != 0;
}
// STREAMING::HAS_ANIM_DICT_LOADED
bool IsAnimDictLoaded(const char* dictionary) {
    // Polled after RequestAnimDict, which reports nothing back; it pairs with that request as
    // IsModelLoaded does with RequestModelLoad.
    return NativeResultInt(CallText(0x27FF6FE8009B40CA, dictionary)) != 0;
}
// STREAMING::REQUEST_ANIM_DICT
void RequestAnimDict(const char* dictionary) { CallText(0xA862A2AD321F94B4, dictionary); }

// TASK::TASK_PLAY_ANIM
void StartPedAnimTask(int32_t ped, const char* dictionary, const char* animation,
                      int32_t durationMs, int32_t flags) {
    // The native takes thirteen arguments, and the fixed ones hold their places: leaving one out
    // would shift those after it into the wrong parameters. The two 4.0f values must stay float
    // pushes.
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

// ENTITY::IS_ENTITY_PLAYING_ANIM
bool IsPedPlayingAnim(int32_t ped, const char* dictionary, const char* animation) {
    // Dictionary and animation must be the same pair that was given to StartPedAnimTask for this
    // to recognise that animation.
    NativeBegin(0xDEE49D5CA6C49148);
    NativePushInt(ped);
    NativePushText(dictionary);
    NativePushText(animation);
    NativePushInt(3);
    return NativeResultInt(NativeCall()) != 0;
}

// AUDIO::IS_ANIMAL_VOCALIZATION_PLAYING
bool IsPedVocalising(int32_t ped) { return NativeResultInt(Call1(0xC265DF9FB44A9FBD, ped)) != 0; }

// AUDIO::PLAY_ANIMAL_VOCALIZATION
void StartVocalisation(int32_t ped, const char* name, int32_t flag) {
    NativeBegin(0xEE066C7006C49C0A);
    NativePushInt(ped);
    NativePushText(name);
    NativePushInt(flag);
    NativeCall();
}

// UILOG::_UILOG_SET_CACHED_OBJECTIVE
void SetMessageText(const char* text) { CallText(0xFA233F8FE190514C, text); }
// UILOG::_UILOG_PRINT_CACHED_OBJECTIVE
void ShowMessageText() { Call0(0xE9990552DEC71600); }
// UILOG::_UILOG_CLEAR_CACHED_OBJECTIVE
void ClearMessageText() { Call0(0xDFF0D417277B41F8); }

// GRAPHICS::DRAW_RECT
void DrawScreenRect(float centreX, float centreY, float width, float height, int32_t red,
                    int32_t green, int32_t blue, int32_t alpha) {
    // The position is the centre, not a corner: a bar from 0.10 to 0.30 of the screen width needs
    // centreX 0.20 and width 0.20. To shrink a bar with its left edge fixed, centreX must move
    // along by half the change in width.
    NativeBegin(0x405224591DF02025);
    NativePushFloat(centreX);
    NativePushFloat(centreY);
    NativePushFloat(width);
    NativePushFloat(height);
    NativePushInt(red);
    NativePushInt(green);
    NativePushInt(blue);
    NativePushInt(alpha);
    NativePushInt(0);
    NativePushInt(0);
    NativeCall();
}

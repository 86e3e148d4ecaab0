// Typed wrappers of every game native the plug-in calls, one per native,
// named after its role. The hashes and the argument order live only in
// natives.cpp.
#pragma once

#include <cstdint>

#include "game/native_invoker.h"

// Time and the player.
uint32_t GameTimer();  // game timer, ms (unsigned, wraps)
int32_t PlayerPed();   // the player's ped, 0 when none
int32_t PlayerIndex();

// Entities and peds.
bool EntityExists(int32_t entity);
uint32_t EntityModel(int32_t entity);
Vector3 EntityPosition(int32_t entity);  // metres
Vector3 EntityForward(int32_t entity);   // unit forward direction
float EntitySpeed(int32_t entity);       // metres per second
int32_t PedHealth(int32_t ped);
int32_t PedMaxHealth(int32_t ped);
void WritePedHealth(int32_t ped, int32_t health);  // health passed as unsigned 16-bit
void SetPedMaxHealth(int32_t ped, int32_t maxHealth);
void SetPedMoveRate(int32_t ped, float multiplier);  // 1.0 normal, 0.0 frozen
void ClearPedTasksNow(int32_t ped);                  // stops tasks and animations at once
bool IsPedDead(int32_t ped);
bool IsPedHuman(int32_t ped);
bool IsPedSkippedBySearches(int32_t ped);  // the searches skip every ped this answers for
float PedSubmersion(int32_t ped);          // 0.0 dry .. 1.0 under water
bool IsPedInWater(int32_t ped);
void ApplyPedDamage(int32_t target, int32_t damage, int32_t attacker);
void GivePedFleeTask(int32_t ped, int32_t fleeFrom, float distance);  // metres

// Models and the model switch.
bool ModelExists(uint32_t model);
void RequestModelLoad(uint32_t model);
bool IsModelLoaded(uint32_t model);
void ReleaseModel(uint32_t model);
void SetPlayerModel(int32_t player, uint32_t model);
// The heading as the bits of the game's float: the mode switches carry it from the old
// ped to the new one unchanged and never compute with it.
uint32_t ReadPedHeading(int32_t ped);
void SetPedHeading(int32_t ped, uint32_t heading);
void PrepareSwitchedPed(int32_t ped);  // first call on a new ped after a model switch
void PlacePed(int32_t ped, Vector3 position);
// The fixed steps of the human-model restore, in the order they are made.
void SetPedVisible(int32_t ped);
void ResetPedAlpha(int32_t ped);       // the ped fully opaque again
void EnablePedCollision(int32_t ped);  // collision on, physics kept
void ForcePedAiAndAnimUpdate(int32_t ped);

// The player's horse.
int32_t FirstHorseQuery(int32_t player);
int32_t SecondHorseQuery(int32_t player);
void SetPlayerHorseSwitch(int32_t player, int32_t value);

// Controls.
bool IsControlHeld(uint32_t group, uint32_t control);
bool IsControlPressed(uint32_t group, uint32_t control);
bool IsKeyboardActiveInput();

// Water.
// True when water was found at (x, y) probed from height z; writes its height.
bool ProbeWaterHeight(float x, float y, float z, float* height);

// Animations and sounds.
bool AnimDictExists(const char* dictionary);
bool IsAnimDictLoaded(const char* dictionary);
void RequestAnimDict(const char* dictionary);
void StartPedAnimTask(int32_t ped, const char* dictionary, const char* animation,
                      int32_t durationMs, int32_t flags);
bool IsPedPlayingAnim(int32_t ped, const char* dictionary, const char* animation);
bool IsPedVocalising(int32_t ped);
void StartVocalisation(int32_t ped, const char* name, int32_t flag);

// Screen.
void SetMessageText(const char* text);
void ShowMessageText();
void ClearMessageText();
// Fills a rectangle for the current frame; centre and size in screen fractions.
void DrawScreenRect(float centreX, float centreY, float width, float height, int32_t red,
                    int32_t green, int32_t blue, int32_t alpha);

// Answers kept for the frame (frame_answers.cpp). The game answers these the same until the
// script waits, unless the plug-in changes them: each is asked once and then kept, so one
// frame does not ask twice for one answer.
int32_t FramePedHealth(int32_t ped);        // the ped's health, asked once per frame
int32_t FramePedMaxHealth(int32_t ped);     // the ped's maximum health, asked once per frame
uint32_t FrameEntityModel(int32_t entity);  // the entity's model, asked once per frame
bool FrameEntityExists(int32_t entity);     // the entity exists, asked once per frame
float FrameEntitySpeed(int32_t entity);     // metres per second, asked once per frame
bool FrameControlHeld(uint32_t group, uint32_t control);
bool FrameControlPressed(uint32_t group, uint32_t control);
bool FrameKeyboardActive();  // keyboard and mouse are the active input
// After the plug-in set or damaged a health: the next health read asks the game again.
void ForgetFrameHealth();
// After a change of any kept answer (a maximum health set, a model switch): ask again.
void ForgetFrameAnswers();
// Every wait of the script: scriptWait, after which every answer is asked again.
void WaitScript(uint32_t milliseconds);

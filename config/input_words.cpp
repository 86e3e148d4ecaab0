// The words that the keyboard callback and the controller poll share with the script: the
// key-down table, the press flags, the held words and the controller-seen flag. Kept apart
// from the input code so that the action table, which names the flags, links without the
// game's natives (the INI checker uses it).
#include "config/config.h"

std::atomic<uint32_t> KeyDown[kKeyCount];
std::atomic<uint32_t> TogglePressed;
std::atomic<uint32_t> AttackPressed;
std::atomic<uint32_t> FeedPressed;
std::atomic<uint32_t> HowlPressed;
std::atomic<uint32_t> PronePressed;
std::atomic<uint32_t> StatusPressed;
std::atomic<uint32_t> ReloadPressed;
std::atomic<uint32_t> RestorePressed;
std::atomic<uint32_t> PadFeedHeld;
std::atomic<uint32_t> PadSprintHeld;
uint8_t ControllerInputSeen;

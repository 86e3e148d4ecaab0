// Input edges: the key-down table and press latches written by the keyboard
// callback, and the once-per-iteration controller poll.
#include "config/config.h"
#include "game/natives.h"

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

namespace {

constexpr int32_t kHighestKey = kKeyCount - 1;  // virtual-key codes 1..255

// A latched keyboard binding and the flag it sets, in the order the callback
// tests them.
struct KeyLatch {
    const KeyBinding* binding;
    std::atomic<uint32_t>* flag;
};

constexpr int kKeyLatchCount = 8;

const KeyLatch kKeyLatches[kKeyLatchCount] = {
    {&settings.ToggleKey, &TogglePressed}, {&settings.AttackKey, &AttackPressed},
    {&settings.FeedKey, &FeedPressed},     {&settings.HowlKey, &HowlPressed},
    {&settings.ProneKey, &PronePressed},   {&settings.StatusKey, &StatusPressed},
    {&settings.ReloadKey, &ReloadPressed}, {&settings.RestoreKey, &RestorePressed},
};

// A controller command binding and the flag it sets, in the order the poll
// tests them.
struct PadLatch {
    const PadBinding* binding;
    std::atomic<uint32_t>* flag;
};

constexpr int kPadCommandCount = 4;

const PadLatch kPadCommands[kPadCommandCount] = {
    {&settings.ControllerToggle, &TogglePressed},
    {&settings.ControllerStatus, &StatusPressed},
    {&settings.ControllerReload, &ReloadPressed},
    {&settings.ControllerRestore, &RestorePressed},
};

constexpr int kPadActionCount = 3;

const PadLatch kPadActions[kPadActionCount] = {
    {&settings.ControllerAttack, &AttackPressed},
    {&settings.ControllerHowl, &HowlPressed},
    {&settings.ControllerProne, &PronePressed},
};

// True when the virtual-key code is a table entry (1..255) marked down.
bool KeyIsDown(int32_t key) {
    return key >= 1 && key <= kHighestKey && KeyDown[key].load(std::memory_order_relaxed) == 1;
}

void Latch(std::atomic<uint32_t>& flag) { flag.store(1, std::memory_order_relaxed); }

}  // namespace

// Tests a latch and clears it; the script side's one way to consume a press.
// A press latched between the load and the store merges with this one.
bool TakePressed(std::atomic<uint32_t>& flag) {
    if (flag.load(std::memory_order_relaxed) == 0) {
        return false;
    }
    flag.store(0, std::memory_order_relaxed);
    return true;
}

// Keyboard callback, called by the hook for every keyboard message, possibly
// on another thread than the script. Marks the key down or up, and on a fresh
// key-down latches every binding whose trigger it is and whose modifier is
// already down. Writes only KeyDown entries and sets flags to 1.
void OnKeyboardMessage(uint32_t key, uint16_t repeats, uint8_t scanCode, int32_t isExtended,
                       int32_t isWithAlt, int32_t wasDownBefore, int32_t isUpNow) {
    (void)repeats;
    (void)scanCode;
    (void)isExtended;
    (void)isWithAlt;
    if (key >= static_cast<uint32_t>(kKeyCount)) {
        return;  // not a virtual-key code of the table: neither marked nor latched
    }
    KeyDown[key].store(isUpNow == 0 ? 1u : 0u, std::memory_order_relaxed);
    if (wasDownBefore != 0 || isUpNow != 0) {
        return;
    }
    for (const KeyLatch& latch : kKeyLatches) {
        const int32_t press = latch.binding->Press.load(std::memory_order_relaxed);
        if (press == 0 || static_cast<uint32_t>(press) != key) {
            continue;
        }
        const int32_t hold = latch.binding->Hold.load(std::memory_order_relaxed);
        if (hold == 0 || KeyIsDown(hold)) {
            Latch(*latch.flag);
        }
    }
}

// True while a keyboard binding is held: its trigger key is down and its
// modifier, if any, too. Used for sprinting and feeding.
bool KeyBindingHeld(const KeyBinding& binding) {
    const int32_t press = binding.Press.load(std::memory_order_relaxed);
    const int32_t hold = binding.Hold.load(std::memory_order_relaxed);
    return KeyIsDown(press) && (hold == 0 || KeyIsDown(hold));
}

// Nonzero in the frame in which a controller binding's button was pressed
// while its modifier button, if any, is held.
uint32_t PadBindingPressed(const PadBinding& binding) {
    if (binding.PressControl == 0) {
        return 0;
    }
    if (binding.HoldControl != 0 && !FrameControlHeld(binding.HoldGroup, binding.HoldControl)) {
        return 0;
    }
    return FrameControlPressed(binding.PressGroup, binding.PressControl) ? 1u : 0u;
}

// Nonzero while a controller binding's button and its modifier, if any, are
// held.
uint32_t PadBindingHeld(const PadBinding& binding) {
    if (binding.PressControl == 0) {
        return 0;
    }
    if (binding.HoldControl != 0 && !FrameControlHeld(binding.HoldGroup, binding.HoldControl)) {
        return 0;
    }
    return FrameControlHeld(binding.PressGroup, binding.PressControl) ? 1u : 0u;
}

// Controller poll, once per main-loop iteration before the commands run. The
// first command pressed wins and ends the press tests; the wolf's actions and
// the feed and sprint held words count only while wolf mode is on.
void PollControllerBindings(bool wolfModeOn) {
    PadFeedHeld.store(0, std::memory_order_relaxed);
    PadSprintHeld.store(0, std::memory_order_relaxed);
    if (settings.Controller.Enabled == 0 || FrameKeyboardActive()) {
        return;
    }

    bool fired = false;
    for (const PadLatch& command : kPadCommands) {
        if (PadBindingPressed(*command.binding) != 0) {
            Latch(*command.flag);
            fired = true;
            break;
        }
    }
    if (!fired && wolfModeOn) {
        for (const PadLatch& action : kPadActions) {
            if (PadBindingPressed(*action.binding) != 0) {
                Latch(*action.flag);
                fired = true;
            }
        }
    }

    uint32_t feedHeld = 0;
    uint32_t sprintHeld = 0;
    if (wolfModeOn) {
        feedHeld = PadBindingHeld(settings.ControllerFeedDrink);
        sprintHeld = PadBindingHeld(settings.ControllerSprint);
        PadFeedHeld.store(feedHeld, std::memory_order_relaxed);
        PadSprintHeld.store(sprintHeld, std::memory_order_relaxed);
    }
    if (fired || feedHeld != 0 || sprintHeld != 0) {
        ControllerInputSeen = 1;
    }
}

// While wolf mode is off: drops the wolf's latched actions and the controller's held words,
// so that presses made meanwhile do not act once it is switched on.
void DropActionLatches() {
    AttackPressed.store(0, std::memory_order_relaxed);
    HowlPressed.store(0, std::memory_order_relaxed);
    PronePressed.store(0, std::memory_order_relaxed);
    FeedPressed.store(0, std::memory_order_relaxed);
    PadFeedHeld.store(0, std::memory_order_relaxed);
    PadSprintHeld.store(0, std::memory_order_relaxed);
}

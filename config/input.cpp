// Input edges: the keyboard callback, which marks keys down and latches presses,
// the held tests, and the once-per-iteration controller poll.
#include "config/actions.h"
#include "config/config.h"
#include "game/natives.h"

namespace {

constexpr int32_t kHighestKey = kKeyCount - 1;  // virtual-key codes 1..255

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
// key-down latches, in the order of the action table, every binding whose
// trigger it is and whose modifier is already down. Writes only KeyDown
// entries and sets flags to 1.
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
    for (const ActionRow& action : kActions) {
        if (action.pressed == nullptr) {
            continue;  // a key only ever read as held
        }
        const int32_t press = action.key->Press.load(std::memory_order_relaxed);
        if (press == 0 || static_cast<uint32_t>(press) != key) {
            continue;
        }
        const int32_t hold = action.key->Hold.load(std::memory_order_relaxed);
        if (hold == 0 || KeyIsDown(hold)) {
            Latch(*action.pressed);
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
// commands are tested in the order of the action table, and the first one
// pressed wins and ends the press tests; the wolf's actions and the held words
// (feed and sprint) count only while wolf mode is on.
void PollControllerBindings(bool wolfModeOn) {
    for (const ActionRow& action : kActions) {
        if (action.padUse == PadUse::Held) action.padHeld->store(0, std::memory_order_relaxed);
    }
    if (settings.Controller.Enabled == 0 || FrameKeyboardActive()) {
        return;
    }

    bool fired = false;
    for (const ActionRow& command : kActions) {
        if (command.padUse == PadUse::Command && PadBindingPressed(*command.pad) != 0) {
            Latch(*command.pressed);
            fired = true;
            break;
        }
    }
    if (!fired && wolfModeOn) {
        for (const ActionRow& action : kActions) {
            if (action.padUse == PadUse::Action && PadBindingPressed(*action.pad) != 0) {
                Latch(*action.pressed);
                fired = true;
            }
        }
    }

    bool held = false;
    if (wolfModeOn) {
        for (const ActionRow& action : kActions) {
            if (action.padUse != PadUse::Held) continue;
            const uint32_t word = PadBindingHeld(*action.pad);
            action.padHeld->store(word, std::memory_order_relaxed);
            if (word != 0) held = true;
        }
    }
    if (fired || held) {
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

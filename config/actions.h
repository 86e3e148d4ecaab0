// The nine actions the player binds, one row each: the keyboard and controller sections
// with their default keys and buttons, the settings they fill, what a press of them sets,
// and the words the player reads about them.
//
// Made from this table: the binding rows of the settings table (and so the reading of the
// bindings, the migration's default texts, the INI checker's key and button checks and
// the player's reference of the keys), the keyboard callback's latches, the controller
// poll, the checker's findings about shared bindings and the guide's list of default keys.
//
// To add an action: a KeyBinding and a PadBinding in Settings (after the others of their
// kind), its press flag or held word (declared and defined with the other shared input
// words), a row here, and the code that consumes the flag. The new sections reach old
// files through a new migration list (see kCurrentConfigVersion); make guide rewrites the
// guide's generated parts.
#pragma once

#include <atomic>
#include <cstdint>

#include "config/config.h"

// How the controller poll treats an action's binding.
enum class PadUse : uint8_t {
    Command,  // tested first, in table order; the first one pressed ends the press tests
    Action,   // a wolf's action: tested while wolf mode is on and no command fired
    Held      // read as held while wolf mode is on, into the action's held word
};

// What the player calls an action and its bindings (the INI checker's findings).
struct ActionWords {
    const char* key;     // the keyboard binding: "the toggle key"
    const char* button;  // the controller binding: "the toggle button"
    const char* action;  // "the toggle"
    const char* does;    // what one press does: "switches wolf mode"
};

struct ActionRow {
    // Keyboard: the section and its default modifier and trigger (virtual-key codes; 0: none).
    const char* keySection = nullptr;
    int32_t defaultKeyHold = 0;
    int32_t defaultKeyPress = 0;
    // Controller: the section, its default modifier and trigger buttons (names as the file
    // holds them; "NONE": none) and their control groups (0..6).
    const char* padSection = nullptr;
    const char* defaultPadHold = nullptr;
    int32_t defaultHoldGroup = 0;
    const char* defaultPadPress = nullptr;
    int32_t defaultPressGroup = 0;
    // The settings the two sections fill.
    KeyBinding* key = nullptr;
    PadBinding* pad = nullptr;
    // The flag a fresh key-down of the key latches, and the controller's press too unless
    // its binding is Held; null: the key is only ever read as held.
    std::atomic<uint32_t>* pressed = nullptr;
    PadUse padUse = PadUse::Command;
    std::atomic<uint32_t>* padHeld = nullptr;  // Held: the word every poll rewrites
    // The player's words: what the action does, as "Key to ..." and "Button to ..." in the
    // reference of the keys; its line in the guide's list of default keys; the checker's.
    const char* purpose = nullptr;
    const char* guideText = nullptr;
    ActionWords words{};
};

constexpr int kActionCount = 9;

// In the order of the INI sections, which is also the order in which the keyboard
// callback latches and the controller poll tests each use.
inline constexpr ActionRow kActions[kActionCount] = {
    {.keySection = "ToggleKey",
     .defaultKeyHold = 0,
     .defaultKeyPress = 119,  // F8
     .padSection = "ControllerToggle",
     .defaultPadHold = "LB",
     .defaultPadPress = "DPadDown",
     .key = &settings.ToggleKey,
     .pad = &settings.ControllerToggle,
     .pressed = &TogglePressed,
     .padUse = PadUse::Command,
     .purpose = "switch wolf mode on or off",
     .guideText = "Switch wolf mode on or off",
     .words = {"the toggle key", "the toggle button", "the toggle", "switches wolf mode"}},
    {.keySection = "AttackKey",
     .defaultKeyHold = 0,
     .defaultKeyPress = 70,  // F
     .padSection = "ControllerAttack",
     .defaultPadHold = "NONE",
     .defaultPadPress = "RT",
     .key = &settings.AttackKey,
     .pad = &settings.ControllerAttack,
     .pressed = &AttackPressed,
     .padUse = PadUse::Action,
     .purpose = "bite",
     .guideText = "Bite",
     .words = {"the bite key", "the bite button", "the bite", "bites"}},
    {.keySection = "FeedKey",
     .defaultKeyHold = 0,
     .defaultKeyPress = 69,  // E
     .padSection = "ControllerFeedDrink",
     .defaultPadHold = "NONE",
     .defaultPadPress = "Y",
     .key = &settings.FeedKey,
     .pad = &settings.ControllerFeedDrink,
     .pressed = &FeedPressed,
     .padUse = PadUse::Held,
     .padHeld = &PadFeedHeld,
     .purpose = "feed or drink (hold)",
     .guideText = "Feed or drink (hold)",
     .words = {"the feed key", "the feed button", "feeding and drinking", "feeds or drinks"}},
    {.keySection = "HowlKey",
     .defaultKeyHold = 0,
     .defaultKeyPress = 72,  // H
     .padSection = "ControllerHowl",
     .defaultPadHold = "NONE",
     .defaultPadPress = "DPadUp",
     .key = &settings.HowlKey,
     .pad = &settings.ControllerHowl,
     .pressed = &HowlPressed,
     .padUse = PadUse::Action,
     .purpose = "howl",
     .guideText = "Howl",
     .words = {"the howl key", "the howl button", "the howl", "howls"}},
    {.keySection = "ProneKey",
     .defaultKeyHold = 0,
     .defaultKeyPress = 90,  // Z
     .padSection = "ControllerProne",
     .defaultPadHold = "NONE",
     .defaultPadPress = "B",
     .key = &settings.ProneKey,
     .pad = &settings.ControllerProne,
     .pressed = &PronePressed,
     .padUse = PadUse::Action,
     .purpose = "enter or leave the hunting stance",
     .guideText = "Lie down / rise (hunting stance)",
     .words = {"the prone key", "the prone button", "the hunting stance", "lies down or rises"}},
    {.keySection = "SprintKey",
     .defaultKeyHold = 0,
     .defaultKeyPress = 16,  // Shift
     .padSection = "ControllerSprint",
     .defaultPadHold = "NONE",
     .defaultPadPress = "A",
     .key = &settings.SprintKey,
     .pad = &settings.ControllerSprint,
     .pressed = nullptr,  // sprinting reads the key as held
     .padUse = PadUse::Held,
     .padHeld = &PadSprintHeld,
     .purpose = "sprint (hold)",
     .guideText = "Sprint (hold)",
     .words = {"the sprint key", "the sprint button", "sprinting", "sprints"}},
    {.keySection = "StatusKey",
     .defaultKeyHold = 0,
     .defaultKeyPress = 118,  // F7
     .padSection = "ControllerStatus",
     .defaultPadHold = "LB",
     .defaultPadPress = "DPadLeft",
     .key = &settings.StatusKey,
     .pad = &settings.ControllerStatus,
     .pressed = &StatusPressed,
     .padUse = PadUse::Command,
     .purpose = "show the status line",
     .guideText = "Show the status line",
     .words = {"the status key", "the status button", "the status line", "shows the status line"}},
    {.keySection = "ReloadKey",
     .defaultKeyHold = 0,
     .defaultKeyPress = 121,  // F10
     .padSection = "ControllerReload",
     .defaultPadHold = "LB",
     .defaultPadPress = "DPadRight",
     .key = &settings.ReloadKey,
     .pad = &settings.ControllerReload,
     .pressed = &ReloadPressed,
     .padUse = PadUse::Command,
     .purpose = "reload Fenmarrow.ini",
     .guideText = "Reload Fenmarrow.ini",
     .words = {"the reload key", "the reload button", "the reload", "reloads Fenmarrow.ini"}},
    {.keySection = "RestoreKey",
     .defaultKeyHold = 0,
     .defaultKeyPress = 122,  // F11
     .padSection = "ControllerRestore",
     .defaultPadHold = "LB",
     .defaultPadPress = "DPadUp",
     .key = &settings.RestoreKey,
     .pad = &settings.ControllerRestore,
     .pressed = &RestorePressed,
     .padUse = PadUse::Command,
     .purpose = "restore the human model in an emergency",
     .guideText = "Emergency human-model restore",
     .words = {"the restore key", "the restore button", "the emergency restore",
               "restores the human model"}},
};

// Every row names its sections and default buttons and has its words: a count above the
// rows written leaves empty rows. (The flags and fields are addresses, which the
// sanitizer builds do not compare at compile time; a unit test checks them.)
constexpr bool EveryActionNamed() {
    for (const ActionRow& action : kActions) {
        if (action.keySection == nullptr || action.padSection == nullptr ||
            action.defaultPadHold == nullptr || action.defaultPadPress == nullptr ||
            action.purpose == nullptr || action.guideText == nullptr ||
            action.words.key == nullptr || action.words.button == nullptr ||
            action.words.action == nullptr || action.words.does == nullptr)
            return false;
    }
    return true;
}
static_assert(EveryActionNamed(), "kActionCount is more than the rows of the action table");

// The INI checker's findings about shared bindings: a key, key combination or controller
// button that two actions use, said with what one press of it does in the plug-in.
//
// The keyboard handler latches, on a fresh key-down, every binding whose Press is that key
// and whose Hold is none (or the Press itself) or already down; a key that is only read as
// held (sprinting's) latches nothing. The controller poll tests the commands (toggle, status,
// reload, restore) in the action table's order and stops at the first one pressed, skipping
// the wolf's actions (bite, howl, stance); the held buttons (feed, sprint) are read as held
// whatever else fires.
#include <cstdint>
#include <string>
#include <vector>

#include "checker/check_parts.h"

namespace {

// One binding of an action, keyboard or controller, as the plug-in keeps it.
struct Binding {
    const char* section;
    const ActionRow* action;
    int64_t hold;       // key code or control; 0: none
    int64_t holdGroup;  // controller only
    int64_t press;
    int64_t pressGroup;
    const FileLine* line;  // the line of its Press, else of its Hold; null when neither
    int order;             // controller commands: the poll's order of them
};

int64_t Now(const PluginReading& reading, const char* section, const char* key) {
    const int index = RowIndex(section, key);
    return index >= 0 ? reading.rows[index].now : 0;
}

const FileLine* BindingLine(const std::vector<FileLine>& lines, const char* section) {
    const FileLine* press = LineOf(lines, section, "Press");
    return press != nullptr ? press : LineOf(lines, section, "Hold");
}

// Where the other binding of a pair comes from: "([AttackKey] Press=70, line 4)".
std::string Origin(const Binding& b, const std::string& pressText) {
    return "([" + std::string(b.section) + "] Press=" + pressText +
           (b.line != nullptr ? ", line " + std::to_string(b.line->number) : ", by default") + ")";
}

// The finding goes to the later of the two bindings' lines.
const Binding& Reported(const Binding& a, const Binding& b) {
    if (a.line == nullptr) return b;
    if (b.line == nullptr) return a;
    return a.line->number > b.line->number ? a : b;
}

void Report(const Binding& at, const std::string& text, Findings* findings) {
    const std::string where = at.line != nullptr
                                  ? "line " + std::to_string(at.line->number) + ", [" + at.section +
                                        "] " + at.line->name + "=" + Shown(at.line->value) + ": "
                                  : "[" + std::string(at.section) + "]: ";
    findings->push_back({at.line != nullptr ? at.line->number : 0, where + text});
}

std::string KeyCombination(int64_t hold, int64_t press) {
    return hold != 0 ? KeyName(hold) + "+" + KeyName(press) : KeyName(press);
}

std::string ButtonCombination(int64_t hold, int64_t press) {
    return hold != 0 ? ButtonText(hold) + "+" + ButtonText(press) : ButtonText(press);
}

void CheckKeyboard(const std::vector<FileLine>& lines, const PluginReading& reading,
                   Findings* findings) {
    std::vector<Binding> keys;
    for (const ActionRow& action : kActions) {
        const char* section = action.keySection;
        Binding b{section,
                  &action,
                  Now(reading, section, "Hold"),
                  0,
                  Now(reading, section, "Press"),
                  0,
                  BindingLine(lines, section),
                  0};
        if (b.hold == b.press) b.hold = 0;  // its own key is down already: no modifier
        keys.push_back(b);
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        for (size_t j = i + 1; j < keys.size(); ++j) {
            const Binding& a = keys[i];
            const Binding& b = keys[j];
            if (a.press == 0 || a.press != b.press) continue;
            // The combination that sets both off: the same modifier, or one with none.
            int64_t hold;
            if (a.hold == b.hold || b.hold == 0) {
                hold = a.hold;
            } else if (a.hold == 0) {
                hold = b.hold;
            } else {
                continue;  // two different modifiers: each combination sets off one
            }
            const Binding& at = Reported(a, b);
            const Binding& other = &at == &a ? b : a;
            const std::string combination = KeyCombination(hold, a.press);
            Report(at,
                   combination + " is also " + other.action->words.key + " " +
                       Origin(other, std::to_string(other.press)) + ", so one press of " +
                       combination + " " + a.action->words.does + " and " + b.action->words.does +
                       " at once.",
                   findings);
        }
    }
    // A modifier that is another binding's key: holding it down sets that binding off (a
    // key that is only read as held, such as sprinting's, acts only while it is held, which
    // a combination leaves be).
    for (const Binding& a : keys) {
        if (a.hold == 0 || a.press == 0) continue;
        for (const Binding& b : keys) {
            if (&b == &a || b.press != a.hold || b.hold != 0) continue;
            if (b.action->pressed == nullptr) continue;
            Binding at = a;
            at.line = LineOf(lines, a.section, "Hold") != nullptr ? LineOf(lines, a.section, "Hold")
                                                                  : a.line;
            Report(at,
                   KeyName(a.hold) + " is also " + b.action->words.key + " " +
                       Origin(b, std::to_string(b.press)) + ", so " +
                       KeyCombination(a.hold, a.press) + " " + b.action->words.does + " as " +
                       KeyName(a.hold) + " goes down, and " + a.action->words.does + ".",
                   findings);
        }
    }
}

// True when binding x takes part when its press button goes down with hold held (0: none).
bool Eligible(const Binding& x, int64_t hold, int64_t holdGroup) {
    return x.hold == 0 || (x.hold == hold && x.holdGroup == holdGroup);
}

// Whether x happens when the pair's shared button is pressed with hold held: the held
// buttons always; a command unless the pair's other, earlier command takes the press; an
// action unless the pair's other binding is a command that takes it.
bool Happens(const Binding& x, const Binding& other, int64_t hold, int64_t holdGroup) {
    if (!Eligible(x, hold, holdGroup)) return false;
    if (x.action->padUse == PadUse::Held) return true;
    const bool otherTakes =
        Eligible(other, hold, holdGroup) && other.action->padUse == PadUse::Command;
    if (x.action->padUse == PadUse::Command) return !(otherTakes && other.order < x.order);
    return !otherTakes;
}

void CheckController(const std::vector<FileLine>& lines, const PluginReading& reading,
                     Findings* findings) {
    if (!reading.controllerOn) return;
    // The commands first, in the poll's order, then the wolf's actions, then the held ones.
    std::vector<Binding> pads;
    int commands = 0;
    for (PadUse use : {PadUse::Command, PadUse::Action, PadUse::Held}) {
        for (const ActionRow& action : kActions) {
            if (action.padUse != use) continue;
            const char* section = action.padSection;
            pads.push_back(Binding{
                section, &action, Now(reading, section, "Hold"), Now(reading, section, "HoldGroup"),
                Now(reading, section, "Press"), Now(reading, section, "PressGroup"),
                BindingLine(lines, section), use == PadUse::Command ? commands++ : 0});
        }
    }
    for (size_t i = 0; i < pads.size(); ++i) {
        for (size_t j = i + 1; j < pads.size(); ++j) {
            const Binding& a = pads[i];
            const Binding& b = pads[j];
            if (a.press == 0 || a.press != b.press || a.pressGroup != b.pressGroup) continue;
            const Binding& at = Reported(a, b);
            const Binding& other = &at == &a ? b : a;
            bool reported = false;
            // One press that does both.
            for (const Binding* with : {&a, &b}) {
                if (reported) break;
                if (Happens(a, b, with->hold, with->holdGroup) &&
                    Happens(b, a, with->hold, with->holdGroup)) {
                    const std::string combination = ButtonCombination(with->hold, a.press);
                    Report(at,
                           combination + " is also " + other.action->words.button + " " +
                               Origin(other, ButtonText(other.press)) + ", so one press of " +
                               combination + " " + a.action->words.does + " and " +
                               b.action->words.does + " at once.",
                           findings);
                    reported = true;
                }
            }
            // A binding whose own combination always goes to the other.
            for (const Binding* lost : {&a, &b}) {
                if (reported) break;
                const Binding& taker = lost == &a ? b : a;
                if (!Happens(*lost, taker, lost->hold, lost->holdGroup) &&
                    Happens(taker, *lost, lost->hold, lost->holdGroup)) {
                    const std::string combination = ButtonCombination(lost->hold, lost->press);
                    const bool atTakes = &at == &taker;
                    Report(at,
                           combination + " is also " + other.action->words.button + " " +
                               Origin(other, ButtonText(other.press)) +
                               (atTakes ? ", and the plug-in tests this one first"
                                        : ", which the plug-in tests first") +
                               ", so one press of " + combination + " " + taker.action->words.does +
                               " and " + lost->action->words.action + " never happens.",
                           findings);
                    reported = true;
                }
            }
        }
    }
}

}  // namespace

void CheckBindings(const std::vector<FileLine>& lines, const PluginReading& reading,
                   Findings* findings) {
    CheckKeyboard(lines, reading, findings);
    CheckController(lines, reading, findings);
}

// The INI checker's findings about values: each key whose value the plug-in's own load keeps
// other than the file plainly says, or that its update changes, and when that takes effect.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "checker/check_parts.h"
#include "checker/key_names.h"

namespace {

// Compares the value text of each INI key with what the plug-in's load made of it, and words a
// finding wherever the two differ or an update changes the value. A value is followed through up
// to five stages: the file's text, the raw integer read from it, that integer after its limits,
// the value used now and the value used from the next start. The number, key and button checks
// each explain the steps where two stages disagree, and stay silent when there is nothing to
// explain. CheckValues picks the check by the row's stored form and appends to a shared findings
// list. CheckVersion searches that list for update wording, so it has to run after CheckValues on
// the same list.
constexpr uint32_t kNoMatch = 0xFFFFFFFFu;  // a fallback that no name resolves to
constexpr size_t kReadNameCharacters = kControlNameCapacity - 1;  // the binding reader's cut
// This string is built during static initialisation, so initialisers in other source files must
// not call the checks: the order between files is not fixed.
const std::string kCurrent = std::to_string(kCurrentConfigVersion);

// How a value's text reads as a number.
enum class NumberText {
    Plain,     // an optional '-' and digits, within 32 bits
    Blank,     // nothing: the reader gives the key's default
    Trailing,  // a plain number followed by other text that the reader ignores
    Other,     // anything else
};

// Classifies text (as the profile layer read it) against the integer the reader made of it;
// *leading is the number a Trailing text starts with.
NumberText ClassifyNumber(const std::string& text, int32_t raw, std::string* leading) {
    if (text.empty()) return NumberText::Blank;
    // Only a minus sign is accepted in front. A text such as "+5" or " 5" has no digit at the
    // first position and ends up as Other.
    size_t i = text[0] == '-' ? 1 : 0;
    const size_t first = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - first < 11) ++i;
    // Covers a lone "-" as well as words, and keeps std::stoll from being given a text without
    // digits, on which it would throw.
    if (i == first) return NumberText::Other;
    const std::string number = text.substr(0, i);
    // The scan stops after 11 digits, so the number fits a long long and std::stoll cannot throw
    // for overflow.
    const long long value = std::stoll(number);
    // The digits must give the same integer the reader got; otherwise the text is not called
    // plain, however it looks. With "119" and a raw value of 119 the scan goes on; with any other
    // raw value the result is Other.
    if (value < INT32_MIN || value > INT32_MAX || value != raw) return NumberText::Other;
    if (i == text.size()) return NumberText::Plain;
    // A digit here means the scan hit its 11-digit cap, not the end of the number. Twelve zeros
    // with a raw value of 0 pass the comparison above and are sorted out only here; without this
    // they would count as Trailing.
    if (text[i] >= '0' && text[i] <= '9') return NumberText::Other;
    *leading = number;
    return NumberText::Trailing;
}

// Separates a binding's modifier from its trigger. Code 0 means "no modifier needed" for the first
// but "binding off" for the second, so the wording functions ask this before they look at the
// value.
bool IsHold(const SettingRow& row) { return std::strcmp(row.key, "Hold") == 0; }

std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? "" : ", ") + part;
    return out;
}

// ---- Numbers ----------------------------------------------------------------

std::string NumberUse(const SettingRow& row, int64_t value) {
    // Any nonzero value counts as on, so a stored 5 is still worded as "1 (on)".
    if (row.form == StoredForm::Flag) return value != 0 ? "1 (on)" : "0 (off)";
    return std::to_string(value);
}

// The two loss rates that a minutes key replaces.
struct DerivedRate {
    const char* rateKey;
    const char* minutesKey;
};
// Both names of a pair must match the settings table exactly. CheckNumber uses the row index of
// the minutes key without testing it, and RowIndex returns -1 for a name it does not find.
constexpr DerivedRate kDerivedRates[] = {
    {"HungerLossPerMinuteX100", "HungerMinutesFromFullToEmpty"},
    {"ThirstLossPerMinuteX100", "ThirstMinutesFromFullToEmpty"},
};

const DerivedRate* DerivedRateOf(const SettingRow& row) {
    for (const DerivedRate& rate : kDerivedRates) {
        if (std::strcmp(row.section, "Survival") == 0 && std::strcmp(row.key, rate.rateKey) == 0)
            return &rate;
    }
    return nullptr;
}

// The default the update writes, as the file will hold it.
std::string DefaultText(const SettingRow& row) {
    // A control's default is kept as a name and the other forms' defaults as numbers, so the two
    // take different fields of the row.
    if (row.form == StoredForm::ControlName) return PadNameSpelling(row.defaultText);
    return std::to_string(row.defaultValue);
}

// CheckVersion recognises update findings by the words "update to layout". Keep that phrase here
// and in the reasons that the checks write themselves, or the version finding is no longer made.
std::string UpdateWords(const SettingRow& row) {
    return "the plug-in's update to layout " + kCurrent + " writes the default " +
           DefaultText(row) + " over it";
}

// Collects reasons in the order the value was processed: how the text was read, then the limits,
// then whatever replaced the limited value. The reasons explain the value in use now; a change at
// the next start is worded separately.
void CheckNumber(const SettingRow& row, const FileLine* line, const RowReading& r,
                 const PluginReading& reading, Findings* findings) {
    std::string leading;
    const NumberText kind = ClassifyNumber(r.text, r.raw, &leading);
    std::vector<std::string> reasons;
    if (kind == NumberText::Blank)
        reasons.push_back("blank, read as its default " + std::to_string(r.raw));
    if (kind == NumberText::Trailing)
        reasons.push_back("the text after " + leading + " is ignored");
    if (kind == NumberText::Other)
        reasons.push_back("not a plain number, read as " + std::to_string(r.raw));
    int64_t limited = StoredValue(row, r.raw);
    // The stored form of these amounts is a hundred times the file's number. Dividing brings it
    // back to the file's unit: a stored 2500 compares as 25 with a raw 25, and no false limit
    // reason appears.
    if (row.form == StoredForm::NeedAmount) limited /= 100;
    if (row.form == StoredForm::Flag) {
        // Only a plain number gets this reason, because blank, trailing and unreadable texts have
        // already given one above.
        if (kind == NumberText::Plain && r.raw != 0 && r.raw != 1)
            reasons.push_back("a switch is 1 (on) or 0 (off)");
    } else if (limited != r.raw && row.form != StoredForm::None) {
        // The limited value differs from the raw one, so one bound was crossed. Being under the
        // minimum decides which; with a range of 1 to 60, a raw 0 names the lowest value 1 and a
        // raw 90 the highest value 60.
        reasons.push_back(r.raw < row.minimum
                              ? "below the lowest allowed value " + std::to_string(row.minimum)
                              : "above the highest allowed value " + std::to_string(row.maximum));
    }
    const DerivedRate* derived = DerivedRateOf(row);
    bool derivedNow = false;
    // The limits alone do not explain the value in use. For a loss rate the minutes key is named
    // as the cause, for the other rows the update.
    if (r.now != limited && row.form != StoredForm::None) {
        if (derived != nullptr) {
            const int minutes = RowIndex("Survival", derived->minutesKey);
            reasons.clear();  // the rate read from the file is not used at all
            reasons.push_back("not used while " + std::string(derived->minutesKey) + " is " +
                              std::to_string(reading.rows[minutes].now));
            derivedNow = true;
        } else {
            reasons.push_back("the plug-in's update to layout " + kCurrent +
                              " changes it at once, in the start that updates the file");
        }
    }
    // The value now and the value from the next start are compared apart from the reasons, so a
    // key that was read exactly as written is still reported when the update will overwrite it.
    const bool changesLater = r.next != r.now;
    if (reasons.empty() && !changesLater) return;
    // Quotes the file's own line when there is one. Without a line it falls back to the text the
    // load read, and the finding then carries line number 0.
    std::string out = Where(line, row, line != nullptr ? line->value : r.text);
    if (!reasons.empty()) {
        out += Join(reasons) + ", so the plug-in uses " + NumberUse(row, r.now);
        if (derivedNow) {
            const int minutes = RowIndex("Survival", derived->minutesKey);
            out += " (hundredths a minute: a full meter empties in " +
                   std::to_string(reading.rows[minutes].now) + " minutes)";
        }
        if (changesLater)
            out += "; " + UpdateWords(row) + ", so from the next start (or a reload) it uses " +
                   NumberUse(row, r.next);
    } else {
        out += UpdateWords(row) + ", so this start still uses " + NumberUse(row, r.now) +
               " and from the next start (or a reload) the plug-in uses " + NumberUse(row, r.next);
    }
    // The hint about the minutes key is given only if the value stays the same at the next start.
    // If it changes then, the key's meaning is printed instead.
    if (derivedNow && !changesLater) {
        out += ". Set " + std::string(derived->minutesKey) + "=0 to use this rate.";
    } else {
        out += " (" + MeaningClause(row) + ").";
    }
    findings->push_back({line != nullptr ? line->number : 0, out});
}

// ---- Keys -------------------------------------------------------------------

// What a key code means for its binding: "the toggle key is F8 (119)".
std::string KeyUse(const SettingRow& row, int64_t code) {
    // Null for a section outside the action table, in which case the neutral "this binding" stands
    // in.
    const BindingWords* words = WordsFor(row.section);
    const std::string binding = words != nullptr ? words->key : "this binding";
    if (IsHold(row)) {
        return code == 0 ? binding + " needs no held key"
                         : binding + " needs " + KeyText(code) + " held";
    }
    return code == 0 ? binding + " is off" : binding + " is " + KeyText(code);
}

// Codes that the keyboard handler never receives: the mouse buttons, and 7, which no key has.
bool NeverSent(int64_t code) { return code == 1 || code == 2 || (code >= 4 && code <= 7); }

// Works like the number check, with two additions: a key name written instead of a code is looked
// up, and codes the keyboard handler never gets are reported even if they were read exactly as
// written.
void CheckKeyCode(const SettingRow& row, const FileLine* line, const RowReading& r,
                  Findings* findings) {
    std::string leading;
    const NumberText kind = ClassifyNumber(r.text, r.raw, &leading);
    std::vector<std::string> reasons;
    std::string advice;
    if (kind == NumberText::Blank)
        reasons.push_back("blank, read as its default " + std::to_string(r.raw));
    if (kind == NumberText::Trailing)
        reasons.push_back("the text after " + leading + " is ignored");
    if (kind == NumberText::Other) {
        reasons.push_back("not a key code, read as " + std::to_string(r.raw));
        // A negative result means the text is no known key name. For a text like F8, which
        // resolves to 119, the advice gives the number to write; otherwise it points to the guide.
        const int32_t named = VirtualKeyFromName(r.text.c_str());
        advice = named >= 0 ? " " + Shown(r.text) + " is " + std::to_string(named) + "."
                            : " Keys are written as numbers; the guide lists them.";
    }
    const int64_t limited = StoredValue(row, r.raw);
    if (limited != r.raw) reasons.push_back("outside 0 to 255, used as " + std::to_string(limited));
    if (r.now != limited)
        reasons.push_back("the plug-in's update to layout " + kCurrent +
                          " changes it at once, in the start that updates the file");
    // Judges the code in use now, not the one in the file, so a code that came from a default, a
    // limit or the update is tested too.
    const bool never = NeverSent(r.now);
    const bool changesLater = r.next != r.now;
    if (reasons.empty() && !never && !changesLater) return;
    std::string out = Where(line, row, line != nullptr ? line->value : r.text);
    std::string use;
    if (never) {
        const BindingWords* words = WordsFor(row.section);
        // This always adds a reason, so a code that is never sent takes the branch below that
        // prints the prepared wording.
        reasons.push_back(r.now == 7
                              ? "code 7 is no key"
                              : "code " + std::to_string(r.now) +
                                    " is a mouse button, and the plug-in hears only the keyboard");
        use = std::string(words != nullptr ? words->key : "this binding") +
              (IsHold(row) ? " can never be used" : " never fires");
        // Someone who writes 4 may mean the digit key. Digit key codes start at 0x30, which is 48,
        // so the advice names 48 + 4 = 52. It is given only when the file holds a plain number.
        if (r.now <= 9 && kind == NumberText::Plain)
            advice = " The digit key " + std::to_string(r.now) + " is " +
                     std::to_string(0x30 + r.now) + ".";
    } else {
        use = KeyUse(row, r.now);
    }
    if (!reasons.empty()) {
        out += Join(reasons) + ", so " + use;
        if (changesLater)
            out += "; " + UpdateWords(row) + ", so from the next start (or a reload) " +
                   KeyUse(row, r.next);
    } else {
        out += UpdateWords(row) +
               ", so this start still uses it, and from the next start (or a reload) " +
               KeyUse(row, r.next);
    }
    // Each advice text begins with a space because it follows the full stop added here; an empty
    // one leaves the sentence as it is.
    findings->push_back({line != nullptr ? line->number : 0, out + "." + advice});
}

// ---- Buttons ----------------------------------------------------------------

// What a control means for its binding: "the bite is on RT", "the toggle needs LB held".
std::string ButtonUse(const SettingRow& row, int64_t control) {
    const BindingWords* words = WordsFor(row.section);
    const std::string action = words != nullptr ? words->action : "this binding";
    if (IsHold(row)) {
        return control == 0 ? action + " needs no held button"
                            : action + " needs " + ButtonText(control) + " held";
    }
    return control == 0 ? action + " has no button" : action + " is on " + ButtonText(control);
}

// What a binding falls back to: "the bite keeps its default button, RT".
std::string FallbackUse(const SettingRow& row, int64_t control) {
    const BindingWords* words = WordsFor(row.section);
    const std::string action = words != nullptr ? words->action : "this binding";
    // A trigger's default is worded as a button even when it is 0, where ButtonText gives NONE;
    // only the held button has a wording of its own for 0.
    if (!IsHold(row)) return action + " keeps its default button, " + ButtonText(control);
    if (control == 0) return action + " keeps its default, no held button (NONE)";
    return action + " keeps its default held button, " + ButtonText(control);
}

void CheckControlName(const SettingRow& row, const FileLine* line, const RowReading& r,
                      Findings* findings) {
    // The row's default as a control number. Comparing it with the value in use shows whether the
    // load fell back to the default.
    const uint32_t fallback = ControlFromName(row.defaultText, 0);
    const bool asksDefault = NamesEqual(r.text.c_str(), "DEFAULT");
    // Resolves the whole text, uncut, to what the player meant. Unknown names need a marker of
    // their own, since 0 already stands for NONE, a valid choice.
    const uint32_t meant = asksDefault ? fallback : ControlFromName(r.text.c_str(), kNoMatch);
    std::string reason;
    std::string use;
    std::string advice;
    // The branches go from the most specific cause to the most general, so their order matters:
    // the last one would also catch unknown and overlong names and give them a less helpful
    // reason.
    if (r.text.empty()) {
        reason = "blank";
        use = FallbackUse(row, r.now);
        // A blank may be meant to remove the button, yet one is still in use; the advice names the
        // text that really removes it.
        if (r.now != 0)
            advice = IsHold(row) ? " Write NONE for no held button." : " Write NONE for no button.";
    } else if (meant == kNoMatch && r.now == fallback) {
        reason = "not a button name or number";
        use = FallbackUse(row, r.now);
        // Nearest allows one edit for names of up to four letters and two for longer ones, a swap
        // of neighbours counting as one. "DPadDwon" is one edit from "DPadDown"; a text too far
        // from every name gets no suggestion.
        const std::string nearest = Nearest(r.text, ButtonNames());
        if (!nearest.empty()) advice = " Did you mean " + nearest + "?";
    } else if (meant != r.now && r.now == fallback &&
               (line != nullptr ? line->value.size() : r.text.size()) > kReadNameCharacters) {
        // The full text names a control, but the load kept the default and the written value
        // exceeds the reader's length. The file line's length is preferred for that test because
        // quotes use up characters too.
        reason =
            "longer than the " + std::to_string(kReadNameCharacters) +
            " characters that the plug-in reads (quotes included), and cut to them it names no "
            "button";
        use = FallbackUse(row, r.now);
    } else if (meant != r.now) {
        // Whatever is left: the control in use is neither the one the text names nor explained by
        // a fallback, so the finding just states which one is used.
        reason = "read as " + ButtonText(r.now);
        use = ButtonUse(row, r.now);
    }
    const bool changesLater = r.next != r.now;
    if (reason.empty() && !changesLater) return;
    std::string out = Where(line, row, line != nullptr ? line->value : r.text);
    if (!reason.empty()) {
        out += reason + ", so " + use;
        if (changesLater)
            out += "; " + UpdateWords(row) + ", so from the next start (or a reload) " +
                   ButtonUse(row, r.next);
    } else {
        out += UpdateWords(row) +
               ", so this start still uses it, and from the next start (or a reload) " +
               ButtonUse(row, r.next);
    }
    findings->push_back({line != nullptr ? line->number : 0, out + "." + advice});
}

}  // namespace

// ---------------------------------------------------------------------------
// Every key that the file gives a value: what the plug-in's load kept of it and what its
// update writes over it. Keys the file lacks take their defaults and are not named.
void CheckValues(const std::vector<FileLine>& lines, const PluginReading& reading,
                 Findings* findings) {
    // Findings follow the order of the settings table, not the order of lines in the file.
    for (const SettingRow& row : kSettingRows) {
        // The reading holds its rows in the same order as the settings table, so one index serves
        // both.
        const RowReading& r = reading.rows[RowIndex(row)];
        if (!r.present) continue;
        if (row.form == StoredForm::None) continue;  // the version and ControlMode
        // May be null although the load found a value; the checks called below allow for that.
        const FileLine* line = LineOf(lines, row.section, row.key);
        switch (row.form) {
            case StoredForm::KeyCode:
                CheckKeyCode(row, line, r, findings);
                break;
            case StoredForm::ControlName:
                CheckControlName(row, line, r, findings);
                break;
            // Takes flags, need amounts and the other numeric forms. A new stored form lands here
            // too unless it gets a case of its own.
            default:
                CheckNumber(row, line, r, reading, findings);
                break;
        }
    }
}

// ---------------------------------------------------------------------------
// An older layout: the update the next start writes into the file. Named only when it
// changes a value of the file (the value findings then name each key).
void CheckVersion(const std::vector<FileLine>& lines, const PluginReading& reading,
                  Findings* findings) {
    if (!reading.updatesFile) return;
    bool changes = false;
    for (const Finding& finding : *findings) {
        // Matches the wording itself, as a finding carries no separate mark for its cause.
        if (finding.text.find("update to layout") != std::string::npos) changes = true;
    }
    // An update that alters no value the file gives is not worth a finding, even if the file's
    // layout is old.
    if (!changes) return;
    const FileLine* versionLine = LineOf(lines, "General", "ConfigVersion");
    if (versionLine == nullptr) {
        findings->push_back(
            {0,
             "[General] ConfigVersion is missing, so the plug-in takes this for a file of an "
             "old version and, at its next start, updates the keys named below. Add "
             "ConfigVersion=" +
                 kCurrent + " under [General] to keep them."});
    } else {
        findings->push_back(
            {versionLine->number,
             LineWords(versionLine) + "[General] ConfigVersion=" + Shown(versionLine->value) +
                 ": older than " + kCurrent +
                 ", so at its next start the plug-in updates the file and the keys named below. "
                 "Set it to " +
                 kCurrent + " to keep them."});
    }
}

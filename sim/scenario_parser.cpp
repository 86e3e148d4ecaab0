// Reads a scenario file into a list of commands; rejects what it cannot read.
#include "sim/scenario_parser.h"

#include <set>

#include "platform/sim_os.h"
#include "sim/transcript.h"

namespace {

// Turns scenario text into commands line by line and stops at the first line it cannot read. A
// line loses its comment and is split into words; the first two pick a CommandForm, whose function
// fills a Command from the rest, while `ini` and `save` take whole lines up to `end`. The helpers
// throw this struct, and ParseScenarioText catches it and adds the line number. The set of
// declared ped names is carried from line to line, so a ped must be declared before it is used.
// The tables also supply the word list of ScenarioWords.
struct ParseError {
    std::string reason;
};

// Carriage return counts as blank, so a stray one never becomes part of a word.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Folds only A to Z, independent of the locale; other bytes, such as those of UTF-8 letters, pass
// unchanged.
std::string Lower(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Integer: optional sign, decimal digits or 0x and hex digits.
bool ParseInteger(const std::string& text, int64_t* value) {
    // On failure *value is left untouched. On success it lies between -4294967295 and 4294967295,
    // so callers that need a narrower range must test for it themselves.
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size()) return false;
    uint64_t result = 0;
    // More than two characters must remain, so a bare `0x` goes to the decimal branch and is
    // refused at the x.
    if (text.size() - i > 2 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        i += 2;
        // Sixteen hex digits just fill 64 bits, so the sum cannot overflow before the range test
        // below.
        if (text.size() - i > 16) return false;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return false;
            result = result * 16 + static_cast<uint64_t>(digit);
        }
    } else {
        // Eighteen decimal digits stay under 10^18 and fit 64 bits, for the same reason as the
        // limit on hex digits.
        if (text.size() - i > 18) return false;
        for (; i < text.size(); ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            result = result * 10 + static_cast<uint64_t>(text[i] - '0');
        }
    }
    if (result > 0xFFFFFFFFull) return false;  // every number of a scenario fits 32 bits
    *value = negative ? -static_cast<int64_t>(result) : static_cast<int64_t>(result);
    return true;
}

// Decimal number with an optional fraction, parsed exactly so that every
// build gets the same value; integers may also be hex.
bool ParseReal(const std::string& text, double* value) {
    // Whole numbers take this path first, which is what admits hex. One too large for 32 bits,
    // such as 5000000000, fails here and is then read as a decimal number below.
    int64_t integer;
    if (ParseInteger(text, &integer)) {
        *value = static_cast<double>(integer);
        return true;
    }
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // The digits are gathered as one whole number and the point is only counted: 2.5E-2 becomes
    // mantissa 25 with one fraction digit and exponent -2, so the power is -3 and the result 25 /
    // 1000 = 0.025.
    uint64_t mantissa = 0;
    int digits = 0, fractionDigits = 0;
    bool point = false;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return false;
        // Seventeen digits, leading zeros included, keep the mantissa well inside 64 bits.
        if (digits >= 17) return false;
        mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
        ++digits;
        if (point) ++fractionDigits;
    }
    // Refuses a text without digits before the exponent, such as `.`, `-` or `e5`.
    if (digits == 0) return false;
    // An exponent: "1e3", "2.5E-2".
    int exponent = 0;
    if (i < text.size()) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        if (i >= text.size()) return false;
        for (; i < text.size(); ++i) {
            // Tested before the digit is added, so an exponent of up to 100 may take one more
            // digit and the value stays below 1010. This bounds both the integer and the scaling
            // loop.
            if (text[i] < '0' || text[i] > '9' || exponent > 100) return false;
            exponent = exponent * 10 + (text[i] - '0');
        }
        if (negativeExponent) exponent = -exponent;
    }
    const int power = exponent - fractionDigits;
    // Powers of ten up to 10^22 are exact in a double, so for ordinary inputs the scale adds no
    // error and only the single division or multiplication rounds.
    double scale = 1;
    for (int k = 0; k < (power < 0 ? -power : power); ++k) scale *= 10;
    const double result =
        power < 0 ? static_cast<double>(mantissa) / scale : static_cast<double>(mantissa) * scale;
    *value = negative ? -result : result;
    return true;
}

// Turns a failed parse into a ParseError; `what` is the name the user reads in the message.
int64_t NeedInteger(const std::string& text, const char* what) {
    int64_t value;
    if (!ParseInteger(text, &value))
        throw ParseError{std::string("bad number for ") + what + ": " + text};
    return value;
}

// A hash: unsigned, or signed 32-bit decimal as the game's tools print it
// (-1143398950 is 0xBBD91DDA).
uint32_t NeedHash(const std::string& text) {
    int64_t value = NeedInteger(text, "model hash");
    // The upper end needs no test, as ParseInteger stops at 0xFFFFFFFF. Negative values wrap in
    // the cast below, so -1 becomes 0xFFFFFFFF.
    if (value < INT32_MIN) throw ParseError{"bad model hash: " + text};
    return static_cast<uint32_t>(value);
}

float NeedReal(const std::string& text, const char* what) {
    double value;
    if (!ParseReal(text, &value))
        throw ParseError{std::string("bad number for ") + what + ": " + text};
    return static_cast<float>(value);
}

// ParseInteger lets through values up to 4294967295, so the signed range is tested here:
// 3000000000 is refused instead of turning negative in the cast.
int32_t NeedCount(const std::string& text, const char* what) {
    const int64_t value = NeedInteger(text, what);
    if (value < INT32_MIN || value > INT32_MAX)
        throw ParseError{std::string("number out of range for ") + what};
    return static_cast<int32_t>(value);
}

// Removes a comment: '#' outside double quotes.
std::string StripComment(const std::string& line) {
    // A backslash inside quotes shields the next character, so an escaped quote does not end the
    // text. In `expect shown "a \" # b" # note` the first # is kept and the line is cut at the
    // second.
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && quoted && i + 1 < line.size()) {
            ++i;
            continue;
        }
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted) return line.substr(0, i);
    }
    return line;
}

// Quotes have no meaning here: `"two words"` gives two words with their quotes attached. That is
// why commands with a quoted text go back to the raw line. A blank line gives an empty list.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The text between the first double quote after `from` and the last double
// quote of the line (so quotes inside the text need no escape); \" \\ \n \r
// \t are escapes. rest receives what follows the closing quote.
std::string QuotedText(const std::string& line, size_t from, std::string* rest) {
    // The closing quote is sought from the end of the whole line, so what follows the text cannot
    // itself hold a quote. `"say "hi"" max 5s` yields `say "hi"` and the rest ` max 5s`.
    const size_t open = line.find('"', from);
    const size_t close = line.rfind('"');
    if (open == std::string::npos || close == open) throw ParseError{"missing quoted text"};
    std::string out;
    for (size_t i = open + 1; i < close; ++i) {
        char c = line[i];
        // A backslash directly before the closing quote has nothing left to escape and stands for
        // itself.
        if (c == '\\' && i + 1 < close) {
            const char next = line[++i];
            switch (next) {
                case 'n':
                    c = '\n';
                    break;
                case 'r':
                    c = '\r';
                    break;
                case 't':
                    c = '\t';
                    break;
                default:
                    c = next;
                    break;
            }
        }
        out.push_back(c);
    }
    if (rest != nullptr) *rest = line.substr(close + 1);
    return out;
}

// Returns the offset just behind the given number of words, or the line's length when there are
// fewer. For `expect shown "x"` and 2 that is 12, the blank before the quote, so the search for
// the opening quote starts past the command words.
size_t AfterWords(const std::string& line, int count) {
    size_t i = 0;
    for (int w = 0; w < count; ++w) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
    }
    return i;
}

// The text must be longer than the suffix, so a word that is only a unit, such as `s`, is not
// split into an empty number and a unit.
bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() > suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A time: "5s", "2.5s", "500ms", "10 frames", "10frames", "2 s"; a bare number is ms.
TimeSpan ParseTime(const std::vector<std::string>& words, size_t* index) {
    if (*index >= words.size()) throw ParseError{"missing time"};
    std::string word = Lower(words[*index]);
    ++*index;
    std::string unit;
    // Longer units stand before the shorter ones they end in: tried first, `s` would match
    // `10frames` and `500ms` and leave `10frame` and `500m` as the number.
    for (const char* suffix : {"frames", "frame", "ms", "s"}) {
        if (EndsWith(word, suffix)) {
            unit = suffix;
            word = word.substr(0, word.size() - unit.size());
            break;
        }
    }
    // A separate unit is looked for only when none was attached. Any other word is left in place,
    // with *index on it, for the caller to read or refuse.
    if (unit.empty() && *index < words.size()) {
        const std::string next = Lower(words[*index]);
        if (next == "frames" || next == "frame" || next == "ms" || next == "s") {
            unit = next;
            ++*index;
        }
    }
    double amount;
    if (!ParseReal(word, &amount) || amount < 0) throw ParseError{"bad time: " + words[*index - 1]};
    TimeSpan span;
    // The limits below are written as negated comparisons so that infinity and NaN fail them as
    // well; an exponent as large as that of `1e400` makes the amount infinite.
    if (unit == "frames" || unit == "frame") {
        // Above 2^53 a double holds no fraction, and the count would not fit the cast.
        if (!(amount <= 9007199254740992.0) ||
            amount != static_cast<double>(static_cast<int64_t>(amount)))
            throw ParseError{"frames must be whole"};
        span.frames = true;
        span.amount = amount;
    } else {
        // From here on a time is in milliseconds, so `2.5s` is stored as 2500; a number without a
        // unit already is.
        span.amount = unit == "s" ? amount * 1000.0 : amount;
        // Longer than 2^53 ms no run can mean, and the frame count would not fit its cast.
        if (!(span.amount <= 9007199254740992.0)) throw ParseError{"time too long"};
    }
    return span;
}

// Turns leftover words into an error, so that a misspelt or misplaced word is reported instead of
// being silently ignored.
void NeedEnd(const std::vector<std::string>& words, size_t index) {
    if (index < words.size()) throw ParseError{"unexpected word: " + words[index]};
}

// Holds the bounds check for reading a word, so the parse functions can ask for a fixed position
// without looking at the line's length first.
std::string NeedWord(const std::vector<std::string>& words, size_t index, const char* what) {
    if (index >= words.size()) throw ParseError{std::string("missing ") + what};
    return words[index];
}

// ---- The options of model, player, ped and horse lines ---------------------

// The lines that take an option: every one of the four, horse lines only, model lines only.
enum class OptionLines { Every, Horse, Model };

// One option: its word, the lines that take it, and what reads its values from
// words[*index] on (advancing *index past them).
struct PedOption {
    const char* word;
    OptionLines lines;
    void (*read)(const std::vector<std::string>& words, size_t* index, Command& command);
};

void ReadHuman(const std::vector<std::string>&, size_t*, Command& command) { command.human = true; }

// Takes exactly three words. The index moves on before each one is read, so a line that ends early
// reports a missing position.
void ReadPosition(const std::vector<std::string>& words, size_t* index, Command& command) {
    for (int k = 0; k < 3; ++k)
        command.position[k] = NeedReal(NeedWord(words, (*index)++, "position"), "position");
}

void ReadHeading(const std::vector<std::string>& words, size_t* index, Command& command) {
    command.heading = NeedReal(NeedWord(words, (*index)++, "heading"), "heading");
}

// The flag tells a given health from an absent one. The value alone could not, because 0 is a
// valid health that makes the ped dead.
void ReadHealth(const std::vector<std::string>& words, size_t* index, Command& command) {
    command.hasHealth = true;
    command.health = NeedCount(NeedWord(words, (*index)++, "health"), "health");
}

// As with health, the flag records that a maximum was given, and the runner falls back on the
// model's health without it.
void ReadMax(const std::vector<std::string>& words, size_t* index, Command& command) {
    command.hasMax = true;
    command.maxHealth = NeedCount(NeedWord(words, (*index)++, "max"), "max");
}

void ReadDead(const std::vector<std::string>&, size_t*, Command& command) { command.dead = true; }

void ReadFlagged(const std::vector<std::string>&, size_t*, Command& command) {
    command.flagged = true;
}

void ReadSpeed(const std::vector<std::string>& words, size_t* index, Command& command) {
    command.speed = NeedReal(NeedWord(words, (*index)++, "speed"), "speed");
}

void ReadSecond(const std::vector<std::string>&, size_t*, Command& command) {
    command.second = true;
}

void ReadMissing(const std::vector<std::string>&, size_t*, Command& command) {
    command.missing = true;
}

// The word after `loads` (of a model or a dictionary): a number of frames, or never.
void ReadLoadsValue(const std::string& word, Command& command) {
    const std::string when = Lower(word);
    // Marks the loading behaviour as given, so the runner overwrites what an earlier line set only
    // when this one mentions `loads`.
    command.hasLoads = true;
    if (when == "never") {
        command.never = true;
    } else {
        const int64_t frames = NeedInteger(when, "loads");
        // Refused before the cast to unsigned, which would turn -1 into a wait of about four
        // billion frames.
        if (frames < 0) throw ParseError{"bad number for loads: " + when};
        command.loads = static_cast<uint32_t>(frames);
    }
}

void ReadLoads(const std::vector<std::string>& words, size_t* index, Command& command) {
    ReadLoadsValue(NeedWord(words, (*index)++, "loads value"), command);
}

// The words must be in lower case, because the word from the line is lowered before the
// comparison. A new option needs only a row here and its read function; ScenarioWords lists it
// from the same table.
const PedOption kPedOptions[] = {
    {"human", OptionLines::Every, ReadHuman},     {"at", OptionLines::Every, ReadPosition},
    {"heading", OptionLines::Every, ReadHeading}, {"health", OptionLines::Every, ReadHealth},
    {"max", OptionLines::Every, ReadMax},         {"dead", OptionLines::Every, ReadDead},
    {"flagged", OptionLines::Every, ReadFlagged}, {"speed", OptionLines::Every, ReadSpeed},
    {"second", OptionLines::Horse, ReadSecond},   {"missing", OptionLines::Model, ReadMissing},
    {"loads", OptionLines::Model, ReadLoads},
};

// The options of a model, player, ped or horse line (command.kind says which), from
// words[index] on.
void ParsePedOptions(const std::vector<std::string>& words, size_t index, Command& command) {
    // Options may come in any order, and one given twice simply overwrites its earlier value. The
    // index is already past the option's word when its read function is called, and that function
    // moves it past the values.
    while (index < words.size()) {
        const std::string word = Lower(words[index++]);
        const PedOption* found = nullptr;
        for (const PedOption& option : kPedOptions) {
            if (word == option.word) {
                found = &option;
                break;
            }
        }
        // A known option on the wrong kind of line is refused just like an unknown word: `loads`
        // is taken on a model line but not on a ped line. This is why command.kind must be set
        // before the options are read.
        const bool taken =
            found != nullptr &&
            (found->lines == OptionLines::Every ||
             (found->lines == OptionLines::Horse && command.kind == CommandKind::Horse) ||
             (found->lines == OptionLines::Model && command.kind == CommandKind::Model));
        if (!taken) throw ParseError{"unexpected word: " + words[index - 1]};
        found->read(words, &index, command);
    }
}

// ---- The properties of `set` -----------------------------------------------

// What follows a property's word: three decimals, one decimal, an integer, nothing, 0 or 1.
enum class PropertyValue { Position, Decimal, Count, None, Flag };

// Ties a word to the property it changes and to the shape of its value, so that one switch in
// ParseSetChanges can read them all.
struct SetProperty {
    const char* word;
    PedProperty property;
    PropertyValue value;
};

const SetProperty kSetProperties[] = {
    {"at", PedProperty::At, PropertyValue::Position},
    {"heading", PedProperty::Heading, PropertyValue::Decimal},
    {"speed", PedProperty::Speed, PropertyValue::Decimal},
    {"submerged", PedProperty::Submerged, PropertyValue::Decimal},
    {"health", PedProperty::Health, PropertyValue::Count},
    {"max", PedProperty::Max, PropertyValue::Count},
    {"dead", PedProperty::Dead, PropertyValue::None},
    {"alive", PedProperty::Alive, PropertyValue::None},
    {"inwater", PedProperty::InWater, PropertyValue::Flag},
    {"flagged", PedProperty::Flagged, PropertyValue::Flag},
};

// Needs at least one property. Changes are stored in the order written, repeated ones included,
// because ChangePed applies them one after the other.
void ParseSetChanges(const std::vector<std::string>& words, size_t index, Command& command) {
    if (index >= words.size()) throw ParseError{"missing property"};
    while (index < words.size()) {
        const std::string word = Lower(words[index++]);
        const SetProperty* found = nullptr;
        for (const SetProperty& property : kSetProperties) {
            if (word == property.word) {
                found = &property;
                break;
            }
        }
        if (found == nullptr) throw ParseError{"unknown property: " + words[index - 1]};
        PropertyChange change;
        change.property = found->property;
        switch (found->value) {
            case PropertyValue::Position:
                for (int k = 0; k < 3; ++k)
                    change.values[k] = NeedReal(NeedWord(words, index++, "position"), "position");
                break;
            case PropertyValue::Decimal:
                change.values[0] = NeedReal(NeedWord(words, index++, found->word), found->word);
                break;
            case PropertyValue::Count:
                change.number = NeedCount(NeedWord(words, index++, found->word), found->word);
                break;
            // Takes no word, so whatever follows `dead` or `alive` is read as the next property.
            case PropertyValue::None:
                break;
            case PropertyValue::Flag: {
                const int64_t flag =
                    NeedInteger(NeedWord(words, index++, found->word), found->word);
                // A strict test: a value such as 2 is an error here, although the runner would
                // treat any number but 0 as set.
                if (flag != 0 && flag != 1) throw ParseError{word + " takes 0 or 1"};
                change.number = static_cast<int32_t>(flag);
                break;
            }
        }
        command.changes.push_back(change);
    }
}

// ---- Commands --------------------------------------------------------------

// What a command's parse function reads: the line without its comment, its words,
// the first two words in lower case (second is empty on a line of one word), and the
// ped names that earlier lines declared.
struct ScenarioLine {
    // The fields are references to locals of ParseScenarioText, so a ScenarioLine is valid only
    // during the parse call and must not be kept.
    const std::string& raw;
    const std::vector<std::string>& words;
    const std::string& verb;
    const std::string& second;
    // The one member that parse functions change, through DeclarePed. It outlives the line and
    // carries the names on to later ones.
    std::set<std::string>& pedNames;
};

// The ped a command names: a declared name, or the player (`player` in any case).
std::string NeedPed(const ScenarioLine& line, const std::string& name) {
    // Returns `player` in lower case whatever the spelling, because NamedOrPlayer in the runner
    // compares it exactly. Other names are case-sensitive: a ped declared as Bob is not found as
    // bob.
    if (Lower(name) == "player") return "player";
    if (line.pedNames.count(name) == 0) throw ParseError{"unknown ped: " + name};
    return name;
}

// Ped and horse lines share one set of names, so a horse cannot take the name of a ped. insert
// reports through its second member whether the name was new.
void DeclarePed(const ScenarioLine& line, const std::string& name) {
    if (Lower(name) == "player") throw ParseError{"\"player\" is not a ped name"};
    if (!line.pedNames.insert(name).second) throw ParseError{"ped name used twice: " + name};
}

// Each parse function reads the words after those that chose its form; command.kind is
// already the form's.

void ParseTimerSetting(const ScenarioLine& line, Command& c) {
    const std::vector<std::string>& w = line.words;
    // The verb serves as the name in the error message, so `clock` and `frame` can share this
    // function.
    c.number = NeedInteger(NeedWord(w, 1, "number"), line.verb.c_str());
    // The timer is unsigned 32-bit: "clock -16" is 16 ms before it wraps.
    const int64_t lowest = c.kind == CommandKind::Clock ? INT32_MIN : 0;
    if (c.number < lowest) throw ParseError{"bad number for " + line.verb + ": " + w[1]};
    // Brings a negative clock into the unsigned range: `clock -16` is stored as 4294967280, and
    // the clock reaches 0 after 16 ms.
    c.number = static_cast<int64_t>(static_cast<uint32_t>(c.number));
    NeedEnd(w, 2);
}

// model HASH and player HASH, each with its options.
void ParseModelOrPlayer(const ScenarioLine& line, Command& c) {
    // Both verbs share this function; the kind that was set earlier lets ParsePedOptions accept
    // `missing` and `loads` on model lines only.
    c.hash = NeedHash(NeedWord(line.words, 1, "model hash"));
    ParsePedOptions(line.words, 2, c);
}

void ParsePed(const ScenarioLine& line, Command& c) {
    c.name = NeedWord(line.words, 1, "ped name");
    c.hash = NeedHash(NeedWord(line.words, 2, "model hash"));
    ParsePedOptions(line.words, 3, c);
    DeclarePed(line, c.name);
}

// A horse line has no model hash, since the runner creates every horse with kHorseModel. Its
// options therefore start one word earlier than those of a ped line.
void ParseHorse(const ScenarioLine& line, Command& c) {
    c.name = NeedWord(line.words, 1, "horse name");
    ParsePedOptions(line.words, 2, c);
    DeclarePed(line, c.name);
}

void ParseWater(const ScenarioLine& line, Command& c) {
    const std::vector<std::string>& w = line.words;
    // The first four slots hold two opposite corners as x, y, x, y in any order, which the runner
    // sorts; slot 4 holds the height read below.
    for (int k = 0; k < 4; ++k) c.water[k] = NeedReal(NeedWord(w, 1 + k, "corner"), "water corner");
    if (Lower(NeedWord(w, 5, "height")) != "height") throw ParseError{"expected height"};
    c.water[4] = NeedReal(NeedWord(w, 6, "height"), "height");
    NeedEnd(w, 7);
}

void ParseSet(const ScenarioLine& line, Command& c) {
    c.name = NeedPed(line, NeedWord(line.words, 1, "ped name"));
    ParseSetChanges(line.words, 2, c);
}

void ParseRemove(const ScenarioLine& line, Command& c) {
    c.name = NeedPed(line, NeedWord(line.words, 1, "ped name"));
    NeedEnd(line.words, 2);
}

// A command of one word (`load`), or of two that its form names (`respawn player`).
void EndAfterVerb(const ScenarioLine& line, Command&) { NeedEnd(line.words, 1); }
void EndAfterSecond(const ScenarioLine& line, Command&) { NeedEnd(line.words, 2); }

// Reached when the second word is not `player`. The NeedWord call is there for its error alone: a
// bare `respawn` then reports a missing player rather than a wrong one.
void RejectRespawn(const ScenarioLine& line, Command&) {
    NeedWord(line.words, 1, "player");
    throw ParseError{"only the player respawns"};
}

void ParseSetModel(const ScenarioLine& line, Command& c) {
    c.hash = NeedHash(NeedWord(line.words, 2, "model hash"));
    NeedEnd(line.words, 3);
}

// Like RejectRespawn, tells a missing second word apart from a wrong one.
void RejectSetModel(const ScenarioLine& line, Command&) {
    NeedWord(line.words, 1, "player");
    throw ParseError{"setmodel takes player"};
}

// The dictionary name keeps its case, while the keywords do not depend on it. One line holds
// either `missing` or `loads`; as the runner copies the missing flag from every dict line, a later
// `loads` line also clears an earlier `missing`.
void ParseDict(const ScenarioLine& line, Command& c) {
    const std::vector<std::string>& w = line.words;
    c.name = NeedWord(w, 1, "dictionary name");
    const std::string what = Lower(NeedWord(w, 2, "missing or loads"));
    if (what == "missing") {
        c.missing = true;
        NeedEnd(w, 3);
    } else if (what == "loads") {
        ReadLoadsValue(NeedWord(w, 3, "loads value"), c);
        NeedEnd(w, 4);
    } else {
        throw ParseError{"expected missing or loads"};
    }
}

void ParseVocalIgnore(const ScenarioLine& line, Command& c) {
    c.number = NeedCount(NeedWord(line.words, 2, "count"), "vocal ignore");
    // NeedCount accepts the whole signed range, so negative counts have to be refused here.
    // ParsePedListCount makes no such test and lets a negative count through.
    if (c.number < 0) throw ParseError{"bad number for vocal ignore"};
    NeedEnd(line.words, 3);
}

void RejectVocal(const ScenarioLine&, Command&) { throw ParseError{"expected vocal ignore N"}; }

void ParsePedListCount(const ScenarioLine& line, Command& c) {
    c.number = NeedCount(NeedWord(line.words, 2, "count"), "pedlist count");
    NeedEnd(line.words, 3);
}

void RejectPedList(const ScenarioLine&, Command&) { throw ParseError{"expected pedlist count N"}; }

// Reads lines such as `run until message "Ready" max 5s`. The text comes from the raw line to keep
// its blanks, and what follows the closing quote is split into words again for the time limit.
// That limit is required.
void ParseRunUntil(const ScenarioLine& line, Command& c) {
    if (Lower(NeedWord(line.words, 2, "message")) != "message")
        throw ParseError{"expected run until message"};
    std::string rest;
    c.text = QuotedText(line.raw, AfterWords(line.raw, 3), &rest);
    const std::vector<std::string> tail = Words(rest);
    if (tail.empty() || Lower(tail[0]) != "max") throw ParseError{"expected max T"};
    // Index 0 is `max`, so the time starts at 1, and ParseTime leaves t behind the last word it
    // used.
    size_t t = 1;
    c.time = ParseTime(tail, &t);
    NeedEnd(tail, t);
}

void ParseRun(const ScenarioLine& line, Command& c) {
    // A time takes one or two words (`5s` or `10 frames`), so the end of the line is checked at
    // the index ParseTime returns rather than at a fixed position.
    size_t i = 1;
    c.time = ParseTime(line.words, &i);
    NeedEnd(line.words, i);
}

// The key code goes into the command's hash field, from which the runner queues it.
void NeedKey(const std::string& keyName, Command& c) {
    if (!KeyCodeFromName(keyName, &c.hash)) throw ParseError{"unknown key: " + keyName};
}

void ParseKeyChange(const ScenarioLine& line, Command& c) {
    const std::string keyName = NeedWord(line.words, 2, "key name");
    // Extra words are refused before the name is looked up, so `key down foo bar` complains about
    // bar and not about foo.
    NeedEnd(line.words, 3);
    NeedKey(keyName, c);
}

void ParseKey(const ScenarioLine& line, Command& c) {
    const std::string keyName = NeedWord(line.words, 1, "key name");
    NeedEnd(line.words, 2);
    NeedKey(keyName, c);
}

// The controller name is the rest of the line, so that it may hold blanks.
void ParsePadChange(const ScenarioLine& line, Command& c) {
    const std::vector<std::string>& w = line.words;
    std::string name;
    // The words are joined by single blanks however they were spaced. PadControlFromName ignores
    // blanks in names, so `pad press left stick` finds LEFTSTICK.
    for (size_t k = 2; k < w.size(); ++k) name += (k > 2 ? " " : "") + w[k];
    if (name.empty()) throw ParseError{"missing controller name"};
    if (!PadControlFromName(name, &c.hash)) throw ParseError{"unknown controller name: " + name};
}

void RejectPad(const ScenarioLine&, Command&) {
    throw ParseError{"expected pad press, hold or release"};
}

void ParseInput(const ScenarioLine& line, Command& c) {
    // Only `keyboard` and `pad` lead here, as any other second word goes to RejectInput; so not
    // keyboard means pad.
    c.keyboard = line.second == "keyboard";
    NeedEnd(line.words, 2);
}

void RejectInput(const ScenarioLine&, Command&) {
    throw ParseError{"expected input keyboard or input pad"};
}

// expect message, shown, transcript and notranscript: a quoted text and nothing after it.
void ParseExpectText(const ScenarioLine& line, Command& c) {
    std::string rest;
    // The search for the opening quote starts after the two command words. Since the text runs to
    // the last quote of the line, only unquoted leftovers can reach the check below.
    c.text = QuotedText(line.raw, AfterWords(line.raw, 2), &rest);
    NeedEnd(Words(rest), 0);
}

void ParseExpectLog(const ScenarioLine& line, Command& c) {
    const std::vector<std::string>& w = line.words;
    c.name = NeedWord(w, 2, "event name");
    for (size_t k = 3; k < w.size(); ++k) {
        // `nolog` shares this function but takes no values, so reaching a fourth word at all is an
        // error for it.
        if (c.kind == CommandKind::ExpectNoLog)
            throw ParseError{"expect nolog takes only the event"};
        const std::string& item = w[k];
        // Maps the letter before the equals sign to a slot: `b=7` gives 1. Other letters fall
        // outside 0 to 2 and are refused, capitals included, and `a=` with no value is too short
        // to pass.
        const int slot = item.size() > 2 && item[1] == '=' ? item[0] - 'a' : -1;
        if (slot < 0 || slot > 2) throw ParseError{"expected a=N, b=N or c=N: " + item};
        // Separates a value given as 0 from one the line does not mention.
        c.hasValue[slot] = true;
        c.value[slot] = NeedInteger(item.substr(2), "log value");
    }
}

void ParseExpectModel(const ScenarioLine& line, Command& c) {
    c.hash = NeedHash(NeedWord(line.words, 2, "model hash"));
    NeedEnd(line.words, 3);
}

void ParseExpectHealth(const ScenarioLine& line, Command& c) {
    const std::vector<std::string>& w = line.words;
    c.name = NeedPed(line, NeedWord(w, 2, "ped name"));
    // The comparison must be a word of its own: `expect health player >= 50` is read, whereas
    // `>=50` written together is an unknown comparison.
    const std::string op = NeedWord(w, 3, "comparison");
    if (op == "=" || op == "==")
        c.op = CompareOp::Equal;
    else if (op == "<")
        c.op = CompareOp::Less;
    else if (op == ">")
        c.op = CompareOp::Greater;
    else if (op == "<=")
        c.op = CompareOp::LessEqual;
    else if (op == ">=")
        c.op = CompareOp::GreaterEqual;
    else
        throw ParseError{"unknown comparison: " + op};
    c.number = NeedInteger(NeedWord(w, 4, "health"), "health");
    NeedEnd(w, 5);
}

void ParseExpectFile(const ScenarioLine& line, Command& c) {
    // The file name is a single word and cannot hold blanks. Four words, up to and including
    // `contains`, are skipped before the quoted text is sought.
    c.name = NeedWord(line.words, 2, "file name");
    if (Lower(NeedWord(line.words, 3, "contains")) != "contains")
        throw ParseError{"expected contains"};
    std::string rest;
    c.text = QuotedText(line.raw, AfterWords(line.raw, 4), &rest);
    NeedEnd(Words(rest), 0);
}

// A bare `expect` reports that something is missing; otherwise the message repeats the second word
// as it was typed.
void RejectExpect(const ScenarioLine& line, Command&) {
    NeedWord(line.words, 1, "what to expect");
    throw ParseError{"unknown expect: " + line.words[1]};
}

// One form of a command: its first word; the second word that chooses it, or null for
// the form a line takes when no other form of its verb matches (for some verbs that
// form only rejects the line, and carries the verb's kind); the command it makes; the
// function that reads the rest of the line; and the fixed words that function looks
// for further on (space-separated), listed for the reference's check.
struct CommandForm {
    const char* verb;
    const char* second;
    CommandKind kind;
    void (*parse)(const ScenarioLine& line, Command& command);
    const char* laterWords;
};

// Verbs and second words must be in lower case, as the line's words are lowered before the lookup.
// Rows of one verb have to stay together, because ScenarioWords compares a verb only with the row
// before it. Each verb has one row with a null second word, so FindForm returns null only for an
// unknown verb.
const CommandForm kCommandForms[] = {
    {"clock", nullptr, CommandKind::Clock, ParseTimerSetting, ""},
    {"frame", nullptr, CommandKind::Frame, ParseTimerSetting, ""},
    {"model", nullptr, CommandKind::Model, ParseModelOrPlayer, "never"},
    {"player", nullptr, CommandKind::Player, ParseModelOrPlayer, ""},
    {"ped", nullptr, CommandKind::Ped, ParsePed, ""},
    {"horse", nullptr, CommandKind::Horse, ParseHorse, ""},
    {"water", nullptr, CommandKind::Water, ParseWater, "height"},
    {"set", nullptr, CommandKind::Set, ParseSet, ""},
    {"remove", nullptr, CommandKind::Remove, ParseRemove, ""},
    {"respawn", "player", CommandKind::Respawn, EndAfterSecond, ""},
    {"respawn", nullptr, CommandKind::Respawn, RejectRespawn, ""},
    {"setmodel", "player", CommandKind::SetModel, ParseSetModel, ""},
    {"setmodel", nullptr, CommandKind::SetModel, RejectSetModel, ""},
    {"dict", nullptr, CommandKind::Dict, ParseDict, "missing loads never"},
    {"vocal", "ignore", CommandKind::VocalIgnore, ParseVocalIgnore, ""},
    {"vocal", nullptr, CommandKind::VocalIgnore, RejectVocal, ""},
    {"pedlist", "count", CommandKind::PedList, ParsePedListCount, ""},
    {"pedlist", nullptr, CommandKind::PedList, RejectPedList, ""},
    {"load", nullptr, CommandKind::Load, EndAfterVerb, ""},
    {"unload", nullptr, CommandKind::Unload, EndAfterVerb, ""},
    {"run", "until", CommandKind::RunUntilMessage, ParseRunUntil, "message max"},
    {"run", nullptr, CommandKind::Run, ParseRun, ""},
    {"key", "down", CommandKind::KeyDown, ParseKeyChange, ""},
    {"key", "up", CommandKind::KeyUp, ParseKeyChange, ""},
    {"key", "repeat", CommandKind::KeyRepeat, ParseKeyChange, ""},
    {"key", nullptr, CommandKind::Key, ParseKey, ""},
    {"pad", "press", CommandKind::PadPress, ParsePadChange, ""},
    {"pad", "hold", CommandKind::PadHold, ParsePadChange, ""},
    {"pad", "release", CommandKind::PadRelease, ParsePadChange, ""},
    {"pad", nullptr, CommandKind::PadPress, RejectPad, ""},
    {"input", "keyboard", CommandKind::Input, ParseInput, ""},
    {"input", "pad", CommandKind::Input, ParseInput, ""},
    {"input", nullptr, CommandKind::Input, RejectInput, ""},
    {"expect", "message", CommandKind::ExpectMessage, ParseExpectText, ""},
    {"expect", "shown", CommandKind::ExpectShown, ParseExpectText, ""},
    {"expect", "transcript", CommandKind::ExpectTranscript, ParseExpectText, ""},
    {"expect", "notranscript", CommandKind::ExpectNoTranscript, ParseExpectText, ""},
    {"expect", "nomessage", CommandKind::ExpectNoMessage, EndAfterSecond, ""},
    {"expect", "log", CommandKind::ExpectLog, ParseExpectLog, ""},
    {"expect", "nolog", CommandKind::ExpectNoLog, ParseExpectLog, ""},
    {"expect", "model", CommandKind::ExpectModel, ParseExpectModel, ""},
    {"expect", "health", CommandKind::ExpectHealth, ParseExpectHealth, ""},
    {"expect", "file", CommandKind::ExpectFile, ParseExpectFile, "contains"},
    {"expect", nullptr, CommandKind::ExpectMessage, RejectExpect, ""},
};

// The form of a line whose first two words (in lower case) are verb and second; null
// when no command starts with verb.
const CommandForm* FindForm(const std::string& verb, const std::string& second) {
    // Remembers the row without a second word and keeps looking, so a matching second word wins
    // wherever it stands in the table. `run until` finds its own row, while `run 5s` falls back to
    // the plain run.
    const CommandForm* otherwise = nullptr;
    for (const CommandForm& form : kCommandForms) {
        if (verb != form.verb) continue;
        if (form.second == nullptr)
            otherwise = &form;
        else if (second == form.second)
            return &form;
    }
    return otherwise;
}

// Commands whose content is the lines after them, up to a line holding only the word
// kBlockEnd. They are read before the line parser, which sees one line at a time; a
// block's word opens one only when it stands alone, so "ini x" is no command at all.
struct BlockCommand {
    const char* word;
    CommandKind kind;
};
const BlockCommand kBlockCommands[] = {{"ini", CommandKind::IniFile},
                                       {"save", CommandKind::SaveFile}};
const char kBlockEnd[] = "end";

// The caller asks only for lines of a single word, which is what keeps `ini x` from opening a
// block.
const BlockCommand* FindBlock(const std::string& verb) {
    for (const BlockCommand& block : kBlockCommands) {
        if (verb == block.word) return &block;
    }
    return nullptr;
}

// ---- Key and controller names ----------------------------------------------

struct KeyName {
    // Several names may share one code, as ctrl and control do. They are in lower case to match
    // the folded input of KeyCodeFromName.
    const char* name;
    uint32_t code;
};
// Besides these: a to z, 0 to 9, f1 to f12, and virtual-key codes as numbers.
const KeyName kKeyNames[] = {{"shift", 0x10},  {"ctrl", 0x11},  {"control", 0x11},  {"alt", 0x12},
                             {"space", 0x20},  {"enter", 0x0D}, {"return", 0x0D},   {"esc", 0x1B},
                             {"escape", 0x1B}, {"tab", 0x09},   {"backspace", 0x08}};

// The plug-in's controller name table, copied on purpose rather than shared: a scenario
// names the game's buttons as the scenario language fixes them, so that a scenario keeps
// its meaning whatever later changes the plug-in's table, and a wrong name or control in
// that table is caught by the scenarios instead of being read back the same way. It has
// no "DEFAULT": that is an INI word for a binding, not a button one can press.
struct PadControlNames {
    // Up to three spellings for one control, with null in unused places. They are in upper case
    // and without separators, the form into which PadControlFromName folds its input.
    const char* names[3];
    uint32_t control;
};
const PadControlNames kPadControls[] = {
    {{"NONE", "OFF", nullptr}, 0},
    {{"A", "CROSS", nullptr}, 0x5734A944},
    {{"B", "CIRCLE", nullptr}, 0x5B48F938},
    {{"X", "SQUARE", nullptr}, 0x6DB8C62F},
    {{"Y", "TRIANGLE", nullptr}, 0x7C0162C0},
    {{"DPADUP", "UP", nullptr}, 0x6319DB71},
    {{"DPADDOWN", "DOWN", nullptr}, 0x05CA7C52},
    {{"DPADLEFT", "LEFT", nullptr}, 0xA65EBAB4},
    {{"DPADRIGHT", "RIGHT", nullptr}, 0xDEB34313},
    {{"LB", "L1", nullptr}, 0xE885EF16},
    {{"RB", "R1", nullptr}, 0x17BEC168},
    {{"LT", "L2", nullptr}, 0x51104035},
    {{"RT", "R2", nullptr}, 0x6FED71BC},
    {{"LS", "L3", "LEFTSTICK"}, 0x43CDA5B0},
    {{"RS", "R3", "RIGHTSTICK"}, 0x7DA48D2A},
    {{"START", "MENU", "OPTIONS"}, 0xD82E0BD2},
    {{"SELECT", "BACK", "VIEW"}, 0x171910DC},
};

}  // namespace

// Makes ParseReal available to other files; it reports failure by its result and throws nothing.
bool ParseDecimal(const std::string& text, double* value) { return ParseReal(text, value); }

bool KeyCodeFromName(const std::string& name, uint32_t* code) {
    const std::string key = Lower(name);
    // Tested before the numbers, so a single digit means the key with that digit: `5` gives 0x35,
    // not code 5. Letters give the code of their capital, so both `a` and `A` are 0x41.
    if (key.size() == 1 && ((key[0] >= 'a' && key[0] <= 'z') || (key[0] >= '0' && key[0] <= '9'))) {
        *code = static_cast<uint32_t>(key[0] >= 'a' ? key[0] - 'a' + 'A' : key[0]);
        return true;
    }
    // f1 to f12 map to 0x70 to 0x7B by adding the number to 0x6F. The tests refuse a leading zero
    // and hex digits, so `f01` is no key; `f13` falls through, matches nothing below and is
    // refused as well.
    if (key.size() >= 2 && key[0] == 'f' && key[1] != '0') {
        int64_t n;
        if (ParseInteger(key.substr(1), &n) && key.substr(1).find('x') == std::string::npos &&
            n >= 1 && n <= 12) {
            *code = static_cast<uint32_t>(0x6F + n);
            return true;
        }
    }
    for (const KeyName& entry : kKeyNames) {
        if (key == entry.name) {
            *code = entry.code;
            return true;
        }
    }
    int64_t number;
    // The last resort, for codes given as numbers: `13` and `0x0D` both mean Enter. On failure
    // *code is left untouched.
    if (ParseInteger(key, &number) && number >= 0) {
        *code = static_cast<uint32_t>(number);
        return true;
    }
    return false;
}

bool PadControlFromName(const std::string& name, uint32_t* control) {
    // Drops blanks, hyphens and underscores and raises letters to capitals, so `d-pad up`,
    // `DPAD_UP` and `dpadup` all become DPADUP.
    std::string folded;
    for (char c : name) {
        if (c == ' ' || c == '\t' || c == '-' || c == '_') continue;
        folded.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    for (const PadControlNames& row : kPadControls) {
        for (const char* candidate : row.names) {
            if (candidate != nullptr && folded == candidate) {
                *control = row.control;
                return true;
            }
        }
    }
    int64_t number;
    // Parses the name as given, not the folded form: folding drops the hyphen, and `-5` would then
    // pass as 5 instead of being refused.
    if (ParseInteger(name, &number) && number >= 0) {
        *control = static_cast<uint32_t>(number);
        return true;
    }
    return false;
}

// Lists the words of the scenario language from the tables the parser itself uses, one per line
// behind its category, as in `command run` and `form run until`.
std::string ScenarioWords() {
    std::string out;
    for (const BlockCommand& block : kBlockCommands) out = out + "command " + block.word + "\n";
    out = out + "keyword " + kBlockEnd + "\n";
    std::string previous;
    for (const CommandForm& form : kCommandForms) {
        // Prints a verb once for its run of rows; this works only while the rows of a verb stand
        // next to each other in the table.
        if (previous != form.verb) out = out + "command " + form.verb + "\n";
        previous = form.verb;
        if (form.second != nullptr) out = out + "form " + form.verb + " " + form.second + "\n";
        // Splits the space-separated list; an empty one adds nothing. A word that several forms
        // use is printed for each of them, as `never` is for model and dict.
        for (const std::string& word : Words(form.laterWords)) out += "keyword " + word + "\n";
    }
    for (const PedOption& option : kPedOptions) out = out + "option " + option.word + "\n";
    for (const SetProperty& property : kSetProperties)
        out = out + "property " + property.word + "\n";
    for (const KeyName& key : kKeyNames) out = out + "key " + key.name + "\n";
    for (const PadControlNames& row : kPadControls) {
        for (const char* name : row.names) {
            if (name != nullptr) out = out + "pad " + name + "\n";
        }
    }
    return out;
}

// Appends to *commands without clearing it. On failure it returns false with the reason in *error,
// and the commands of the lines before the bad one remain in the list.
bool ParseScenarioText(const std::string& content, std::vector<Command>* commands,
                       std::string* error) {
    std::set<std::string> pedNames;  // declared by the lines read so far
    std::vector<std::string> lines;
    // A UTF-8 byte order mark, as some editors write, is not part of the first line.
    size_t start = content.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    // The `<=` makes the loop take the piece after the last line break too, which is how a final
    // line without one is read. Text that does end in a break leaves an empty extra piece, removed
    // after the loop: `a\nb\n` gives a, b and an empty line that is dropped.
    while (start <= content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        // Removes the carriage return of a Windows line ending, so the lines of ini and save
        // blocks are stored with plain line feeds.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    if (!content.empty() && content.back() == '\n') lines.pop_back();

    for (size_t n = 0; n < lines.size(); ++n) {
        const int lineNumber = static_cast<int>(n + 1);
        const std::string raw = StripComment(lines[n]);
        const std::vector<std::string> w = Words(raw);
        if (w.empty()) continue;
        Command command;
        command.line = lineNumber;
        // Keeps the line as written, comment included, whereas the parsing works on the stripped
        // copy.
        command.source = lines[n];
        try {
            const std::string verb = Lower(w[0]);
            const BlockCommand* block = w.size() == 1 ? FindBlock(verb) : nullptr;
            if (block != nullptr) {
                command.kind = block->kind;
                size_t k = n + 1;
                for (; k < lines.size(); ++k) {
                    // The comment is stripped only to recognise the end line, so `END # done`
                    // closes the block as well.
                    const std::vector<std::string> inner = Words(StripComment(lines[k]));
                    if (inner.size() == 1 && Lower(inner[0]) == kBlockEnd) break;
                    // Content lines are added unstripped, because a # in them belongs to the file
                    // being written. Each line gets a line feed, the last one too.
                    command.text += lines[k];
                    command.text.push_back('\n');
                }
                // Thrown while lineNumber still belongs to the opening line, so the error points
                // at the block's start and not at the end of the scenario.
                if (k == lines.size()) throw ParseError{verb + " without end"};
                // Moves to the end line; the loop's own increment then goes past it, so the
                // block's content is never parsed as commands.
                n = k;
            } else {
                const std::string second = w.size() > 1 ? Lower(w[1]) : std::string();
                const CommandForm* form = FindForm(verb, second);
                if (form == nullptr) throw ParseError{"unknown command: " + w[0]};
                // Must come before the parse call, since ParseTimerSetting, ParsePedOptions and
                // ParseExpectLog decide by the kind what they accept.
                command.kind = form->kind;
                form->parse(ScenarioLine{raw, w, verb, second, pedNames}, command);
            }
        } catch (const ParseError& failure) {
            std::string message = "line ";
            AppendInt(message, lineNumber);
            *error = message + ": " + failure.reason;
            return false;
        }
        commands->push_back(command);
    }
    return true;
}

bool ParseScenarioFile(const char* path, std::vector<Command>* commands, std::string* error) {
    const int64_t size = SimFileSize(path);
    // A negative size is taken as a file that cannot be read. Zero is valid: an empty scenario
    // skips the read below and parses to no commands.
    if (size < 0) {
        *error = std::string("cannot read scenario ") + path;
        return false;
    }
    std::string content(static_cast<size_t>(size), '\0');
    size_t length = 0;
    if (size > 0 && !SimReadFile(path, &content[0], content.size(), &length)) {
        *error = std::string("cannot read scenario ") + path;
        return false;
    }
    // Cuts the buffer to the bytes that were read, so no zero bytes are left at its end if there
    // were fewer than the size promised.
    content.resize(length);
    return ParseScenarioText(content, commands, error);
}

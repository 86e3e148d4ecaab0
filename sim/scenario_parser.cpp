// Reads a scenario file into a list of commands; rejects what it cannot read.
#include "sim/scenario_parser.h"

#include <set>

#include "platform/sim_os.h"
#include "sim/transcript.h"

namespace {

struct ParseError {
    std::string reason;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string Lower(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Integer: optional sign, decimal digits or 0x and hex digits.
bool ParseInteger(const std::string& text, int64_t* value) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size()) return false;
    uint64_t result = 0;
    if (text.size() - i > 2 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        i += 2;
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
        if (digits >= 17) return false;
        mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
        ++digits;
        if (point) ++fractionDigits;
    }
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
            if (text[i] < '0' || text[i] > '9' || exponent > 100) return false;
            exponent = exponent * 10 + (text[i] - '0');
        }
        if (negativeExponent) exponent = -exponent;
    }
    const int power = exponent - fractionDigits;
    double scale = 1;
    for (int k = 0; k < (power < 0 ? -power : power); ++k) scale *= 10;
    const double result =
        power < 0 ? static_cast<double>(mantissa) / scale : static_cast<double>(mantissa) * scale;
    *value = negative ? -result : result;
    return true;
}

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
    if (value < INT32_MIN) throw ParseError{"bad model hash: " + text};
    return static_cast<uint32_t>(value);
}

float NeedReal(const std::string& text, const char* what) {
    double value;
    if (!ParseReal(text, &value))
        throw ParseError{std::string("bad number for ") + what + ": " + text};
    return static_cast<float>(value);
}

int32_t NeedCount(const std::string& text, const char* what) {
    const int64_t value = NeedInteger(text, what);
    if (value < INT32_MIN || value > INT32_MAX)
        throw ParseError{std::string("number out of range for ") + what};
    return static_cast<int32_t>(value);
}

// Removes a comment: '#' outside double quotes.
std::string StripComment(const std::string& line) {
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
    const size_t open = line.find('"', from);
    const size_t close = line.rfind('"');
    if (open == std::string::npos || close == open) throw ParseError{"missing quoted text"};
    std::string out;
    for (size_t i = open + 1; i < close; ++i) {
        char c = line[i];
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

size_t AfterWords(const std::string& line, int count) {
    size_t i = 0;
    for (int w = 0; w < count; ++w) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
    }
    return i;
}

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
    for (const char* suffix : {"frames", "frame", "ms", "s"}) {
        if (EndsWith(word, suffix)) {
            unit = suffix;
            word = word.substr(0, word.size() - unit.size());
            break;
        }
    }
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
    if (unit == "frames" || unit == "frame") {
        // Above 2^53 a double holds no fraction, and the count would not fit the cast.
        if (!(amount <= 9007199254740992.0) ||
            amount != static_cast<double>(static_cast<int64_t>(amount)))
            throw ParseError{"frames must be whole"};
        span.frames = true;
        span.amount = amount;
    } else {
        span.amount = unit == "s" ? amount * 1000.0 : amount;
        // Longer than 2^53 ms no run can mean, and the frame count would not fit its cast.
        if (!(span.amount <= 9007199254740992.0)) throw ParseError{"time too long"};
    }
    return span;
}

void NeedEnd(const std::vector<std::string>& words, size_t index) {
    if (index < words.size()) throw ParseError{"unexpected word: " + words[index]};
}

std::string NeedWord(const std::vector<std::string>& words, size_t index, const char* what) {
    if (index >= words.size()) throw ParseError{std::string("missing ") + what};
    return words[index];
}

// The options of model, player, ped and horse lines, from words[index] on.
void ParsePedOptions(const std::vector<std::string>& words, size_t index, Command& command,
                     bool allowModelOptions) {
    while (index < words.size()) {
        const std::string word = Lower(words[index++]);
        if (word == "human") {
            command.human = true;
        } else if (word == "at") {
            for (int k = 0; k < 3; ++k)
                command.position[k] = NeedReal(NeedWord(words, index++, "position"), "position");
        } else if (word == "heading") {
            command.heading = NeedReal(NeedWord(words, index++, "heading"), "heading");
        } else if (word == "health") {
            command.hasHealth = true;
            command.health = NeedCount(NeedWord(words, index++, "health"), "health");
        } else if (word == "max") {
            command.hasMax = true;
            command.maxHealth = NeedCount(NeedWord(words, index++, "max"), "max");
        } else if (word == "dead") {
            command.dead = true;
        } else if (word == "flagged") {
            command.flagged = true;
        } else if (word == "speed") {
            command.speed = NeedReal(NeedWord(words, index++, "speed"), "speed");
        } else if (word == "second" && command.kind == CommandKind::Horse) {
            command.second = true;
        } else if (word == "missing" && allowModelOptions) {
            command.missing = true;
        } else if (word == "loads" && allowModelOptions) {
            const std::string when = Lower(NeedWord(words, index++, "loads value"));
            command.hasLoads = true;
            if (when == "never") {
                command.never = true;
            } else {
                const int64_t frames = NeedInteger(when, "loads");
                if (frames < 0) throw ParseError{"bad number for loads: " + when};
                command.loads = static_cast<uint32_t>(frames);
            }
        } else {
            throw ParseError{"unexpected word: " + words[index - 1]};
        }
    }
}

void ParseSetChanges(const std::vector<std::string>& words, size_t index, Command& command) {
    if (index >= words.size()) throw ParseError{"missing property"};
    while (index < words.size()) {
        const std::string word = Lower(words[index++]);
        PropertyChange change;
        if (word == "at") {
            change.property = PedProperty::At;
            for (int k = 0; k < 3; ++k)
                change.values[k] = NeedReal(NeedWord(words, index++, "position"), "position");
        } else if (word == "heading" || word == "speed" || word == "submerged") {
            change.property = word == "heading" ? PedProperty::Heading
                              : word == "speed" ? PedProperty::Speed
                                                : PedProperty::Submerged;
            change.values[0] = NeedReal(NeedWord(words, index++, word.c_str()), word.c_str());
        } else if (word == "health" || word == "max") {
            change.property = word == "health" ? PedProperty::Health : PedProperty::Max;
            change.number = NeedCount(NeedWord(words, index++, word.c_str()), word.c_str());
        } else if (word == "dead" || word == "alive") {
            change.property = word == "dead" ? PedProperty::Dead : PedProperty::Alive;
        } else if (word == "inwater" || word == "flagged") {
            change.property = word == "inwater" ? PedProperty::InWater : PedProperty::Flagged;
            const int64_t flag = NeedInteger(NeedWord(words, index++, word.c_str()), word.c_str());
            if (flag != 0 && flag != 1) throw ParseError{word + " takes 0 or 1"};
            change.number = static_cast<int32_t>(flag);
        } else {
            throw ParseError{"unknown property: " + words[index - 1]};
        }
        command.changes.push_back(change);
    }
}

class Parser {
public:
    std::vector<Command>* commands;
    std::set<std::string> names;

    // The ped a command names: a declared name, or the player (`player` in any case).
    std::string NeedPed(const std::string& name) {
        if (Lower(name) == "player") return "player";
        if (names.count(name) == 0) throw ParseError{"unknown ped: " + name};
        return name;
    }

    void DeclarePed(const std::string& name) {
        if (Lower(name) == "player") throw ParseError{"\"player\" is not a ped name"};
        if (!names.insert(name).second) throw ParseError{"ped name used twice: " + name};
    }

    void Line(const std::string& raw, const std::vector<std::string>& w, Command& c) {
        const std::string verb = Lower(w[0]);
        const std::string second = w.size() > 1 ? Lower(w[1]) : std::string();
        size_t i = 1;
        if (verb == "clock" || verb == "frame") {
            c.kind = verb == "clock" ? CommandKind::Clock : CommandKind::Frame;
            c.number = NeedInteger(NeedWord(w, 1, "number"), verb.c_str());
            // The timer is unsigned 32-bit: "clock -16" is 16 ms before it wraps.
            const int64_t lowest = c.kind == CommandKind::Clock ? INT32_MIN : 0;
            if (c.number < lowest) throw ParseError{"bad number for " + verb + ": " + w[1]};
            c.number = static_cast<int64_t>(static_cast<uint32_t>(c.number));
            NeedEnd(w, 2);
        } else if (verb == "model") {
            c.kind = CommandKind::Model;
            c.hash = NeedHash(NeedWord(w, 1, "model hash"));
            ParsePedOptions(w, 2, c, true);
        } else if (verb == "player") {
            c.kind = CommandKind::Player;
            c.hash = NeedHash(NeedWord(w, 1, "model hash"));
            ParsePedOptions(w, 2, c, false);
        } else if (verb == "ped") {
            c.kind = CommandKind::Ped;
            c.name = NeedWord(w, 1, "ped name");
            c.hash = NeedHash(NeedWord(w, 2, "model hash"));
            ParsePedOptions(w, 3, c, false);
            DeclarePed(c.name);
        } else if (verb == "horse") {
            c.kind = CommandKind::Horse;
            c.name = NeedWord(w, 1, "horse name");
            ParsePedOptions(w, 2, c, false);
            DeclarePed(c.name);
        } else if (verb == "water") {
            c.kind = CommandKind::Water;
            for (int k = 0; k < 4; ++k)
                c.water[k] = NeedReal(NeedWord(w, 1 + k, "corner"), "water corner");
            if (Lower(NeedWord(w, 5, "height")) != "height") throw ParseError{"expected height"};
            c.water[4] = NeedReal(NeedWord(w, 6, "height"), "height");
            NeedEnd(w, 7);
        } else if (verb == "set") {
            c.kind = CommandKind::Set;
            c.name = NeedPed(NeedWord(w, 1, "ped name"));
            ParseSetChanges(w, 2, c);
        } else if (verb == "remove") {
            c.kind = CommandKind::Remove;
            c.name = NeedPed(NeedWord(w, 1, "ped name"));
            NeedEnd(w, 2);
        } else if (verb == "respawn") {
            c.kind = CommandKind::Respawn;
            if (Lower(NeedWord(w, 1, "player")) != "player")
                throw ParseError{"only the player respawns"};
            NeedEnd(w, 2);
        } else if (verb == "setmodel") {
            c.kind = CommandKind::SetModel;
            if (Lower(NeedWord(w, 1, "player")) != "player")
                throw ParseError{"setmodel takes player"};
            c.hash = NeedHash(NeedWord(w, 2, "model hash"));
            NeedEnd(w, 3);
        } else if (verb == "dict") {
            c.kind = CommandKind::Dict;
            c.name = NeedWord(w, 1, "dictionary name");
            const std::string what = Lower(NeedWord(w, 2, "missing or loads"));
            if (what == "missing") {
                c.missing = true;
                NeedEnd(w, 3);
            } else if (what == "loads") {
                const std::string when = Lower(NeedWord(w, 3, "loads value"));
                c.hasLoads = true;
                if (when == "never") {
                    c.never = true;
                } else {
                    const int64_t frames = NeedInteger(when, "loads");
                    if (frames < 0) throw ParseError{"bad number for loads: " + when};
                    c.loads = static_cast<uint32_t>(frames);
                }
                NeedEnd(w, 4);
            } else {
                throw ParseError{"expected missing or loads"};
            }
        } else if (verb == "vocal") {
            c.kind = CommandKind::VocalIgnore;
            if (second != "ignore") throw ParseError{"expected vocal ignore N"};
            c.number = NeedCount(NeedWord(w, 2, "count"), "vocal ignore");
            if (c.number < 0) throw ParseError{"bad number for vocal ignore"};
            NeedEnd(w, 3);
        } else if (verb == "pedlist") {
            c.kind = CommandKind::PedList;
            if (second != "count") throw ParseError{"expected pedlist count N"};
            c.number = NeedCount(NeedWord(w, 2, "count"), "pedlist count");
            NeedEnd(w, 3);
        } else if (verb == "load" || verb == "unload") {
            c.kind = verb == "load" ? CommandKind::Load : CommandKind::Unload;
            NeedEnd(w, 1);
        } else if (verb == "run") {
            if (second == "until") {
                c.kind = CommandKind::RunUntilMessage;
                if (Lower(NeedWord(w, 2, "message")) != "message")
                    throw ParseError{"expected run until message"};
                std::string rest;
                c.text = QuotedText(raw, AfterWords(raw, 3), &rest);
                const std::vector<std::string> tail = Words(rest);
                if (tail.empty() || Lower(tail[0]) != "max") throw ParseError{"expected max T"};
                size_t t = 1;
                c.time = ParseTime(tail, &t);
                NeedEnd(tail, t);
            } else {
                c.kind = CommandKind::Run;
                c.time = ParseTime(w, &i);
                NeedEnd(w, i);
            }
        } else if (verb == "key") {
            std::string keyName;
            if (second == "down" || second == "up" || second == "repeat") {
                c.kind = second == "down" ? CommandKind::KeyDown
                         : second == "up" ? CommandKind::KeyUp
                                          : CommandKind::KeyRepeat;
                keyName = NeedWord(w, 2, "key name");
                NeedEnd(w, 3);
            } else {
                c.kind = CommandKind::Key;
                keyName = NeedWord(w, 1, "key name");
                NeedEnd(w, 2);
            }
            if (!KeyCodeFromName(keyName, &c.hash)) throw ParseError{"unknown key: " + keyName};
        } else if (verb == "pad") {
            if (second == "press")
                c.kind = CommandKind::PadPress;
            else if (second == "hold")
                c.kind = CommandKind::PadHold;
            else if (second == "release")
                c.kind = CommandKind::PadRelease;
            else
                throw ParseError{"expected pad press, hold or release"};
            std::string name;
            for (size_t k = 2; k < w.size(); ++k) name += (k > 2 ? " " : "") + w[k];
            if (name.empty()) throw ParseError{"missing controller name"};
            if (!PadControlFromName(name, &c.hash))
                throw ParseError{"unknown controller name: " + name};
        } else if (verb == "input") {
            c.kind = CommandKind::Input;
            if (second == "keyboard")
                c.keyboard = true;
            else if (second == "pad")
                c.keyboard = false;
            else
                throw ParseError{"expected input keyboard or input pad"};
            NeedEnd(w, 2);
        } else if (verb == "expect") {
            Expect(raw, w, c);
        } else {
            throw ParseError{"unknown command: " + w[0]};
        }
    }

    void Expect(const std::string& raw, const std::vector<std::string>& w, Command& c) {
        const std::string what = Lower(NeedWord(w, 1, "what to expect"));
        if (what == "message" || what == "shown" || what == "transcript" ||
            what == "notranscript") {
            c.kind = what == "message"      ? CommandKind::ExpectMessage
                     : what == "shown"      ? CommandKind::ExpectShown
                     : what == "transcript" ? CommandKind::ExpectTranscript
                                            : CommandKind::ExpectNoTranscript;
            std::string rest;
            c.text = QuotedText(raw, AfterWords(raw, 2), &rest);
            NeedEnd(Words(rest), 0);
        } else if (what == "nomessage") {
            c.kind = CommandKind::ExpectNoMessage;
            NeedEnd(w, 2);
        } else if (what == "log" || what == "nolog") {
            c.kind = what == "log" ? CommandKind::ExpectLog : CommandKind::ExpectNoLog;
            c.name = NeedWord(w, 2, "event name");
            for (size_t k = 3; k < w.size(); ++k) {
                if (c.kind == CommandKind::ExpectNoLog)
                    throw ParseError{"expect nolog takes only the event"};
                const std::string& item = w[k];
                const int slot = item.size() > 2 && item[1] == '=' ? item[0] - 'a' : -1;
                if (slot < 0 || slot > 2) throw ParseError{"expected a=N, b=N or c=N: " + item};
                c.hasValue[slot] = true;
                c.value[slot] = NeedInteger(item.substr(2), "log value");
            }
        } else if (what == "model") {
            c.kind = CommandKind::ExpectModel;
            c.hash = NeedHash(NeedWord(w, 2, "model hash"));
            NeedEnd(w, 3);
        } else if (what == "health") {
            c.kind = CommandKind::ExpectHealth;
            c.name = NeedPed(NeedWord(w, 2, "ped name"));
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
        } else if (what == "file") {
            c.kind = CommandKind::ExpectFile;
            c.name = NeedWord(w, 2, "file name");
            if (Lower(NeedWord(w, 3, "contains")) != "contains")
                throw ParseError{"expected contains"};
            std::string rest;
            c.text = QuotedText(raw, AfterWords(raw, 4), &rest);
            NeedEnd(Words(rest), 0);
        } else {
            throw ParseError{"unknown expect: " + w[1]};
        }
    }
};

}  // namespace

bool ParseDecimal(const std::string& text, double* value) { return ParseReal(text, value); }

bool KeyCodeFromName(const std::string& name, uint32_t* code) {
    const std::string key = Lower(name);
    if (key.size() == 1 && ((key[0] >= 'a' && key[0] <= 'z') || (key[0] >= '0' && key[0] <= '9'))) {
        *code = static_cast<uint32_t>(key[0] >= 'a' ? key[0] - 'a' + 'A' : key[0]);
        return true;
    }
    if (key.size() >= 2 && key[0] == 'f' && key[1] != '0') {
        int64_t n;
        if (ParseInteger(key.substr(1), &n) && key.substr(1).find('x') == std::string::npos &&
            n >= 1 && n <= 12) {
            *code = static_cast<uint32_t>(0x6F + n);
            return true;
        }
    }
    static const struct {
        const char* name;
        uint32_t code;
    } kNamed[] = {{"shift", 0x10},  {"ctrl", 0x11},  {"control", 0x11},  {"alt", 0x12},
                  {"space", 0x20},  {"enter", 0x0D}, {"return", 0x0D},   {"esc", 0x1B},
                  {"escape", 0x1B}, {"tab", 0x09},   {"backspace", 0x08}};
    for (const auto& entry : kNamed) {
        if (key == entry.name) {
            *code = entry.code;
            return true;
        }
    }
    int64_t number;
    if (ParseInteger(key, &number) && number >= 0) {
        *code = static_cast<uint32_t>(number);
        return true;
    }
    return false;
}

bool PadControlFromName(const std::string& name, uint32_t* control) {
    std::string folded;
    for (char c : name) {
        if (c == ' ' || c == '\t' || c == '-' || c == '_') continue;
        folded.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    static const struct {
        const char* names[3];
        uint32_t control;
    } kControls[] = {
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
    for (const auto& row : kControls) {
        for (const char* candidate : row.names) {
            if (candidate != nullptr && folded == candidate) {
                *control = row.control;
                return true;
            }
        }
    }
    int64_t number;
    if (ParseInteger(name, &number) && number >= 0) {
        *control = static_cast<uint32_t>(number);
        return true;
    }
    return false;
}

bool ParseScenarioText(const std::string& content, std::vector<Command>* commands,
                       std::string* error) {
    Parser parser;
    parser.commands = commands;
    std::vector<std::string> lines;
    // A UTF-8 byte order mark, as some editors write, is not part of the first line.
    size_t start = content.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (start <= content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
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
        command.source = lines[n];
        try {
            const std::string verb = Lower(w[0]);
            if ((verb == "ini" || verb == "save") && w.size() == 1) {
                command.kind = verb == "ini" ? CommandKind::IniFile : CommandKind::SaveFile;
                size_t k = n + 1;
                for (; k < lines.size(); ++k) {
                    const std::vector<std::string> inner = Words(StripComment(lines[k]));
                    if (inner.size() == 1 && Lower(inner[0]) == "end") break;
                    command.text += lines[k];
                    command.text.push_back('\n');
                }
                if (k == lines.size()) throw ParseError{verb + " without end"};
                n = k;
            } else {
                parser.Line(raw, w, command);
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
    content.resize(length);
    return ParseScenarioText(content, commands, error);
}

// The scenario's checks: each compares the world, the log, a file or the transcript.
//
// `expect shown` looks at the messages shown since the previous `expect shown`;
// `expect log` and `expect transcript` search from just after the line that the
// previous matching check of their kind found, so a row of them checks an order.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/sim_os.h"
#include "sim/game_world.h"
#include "sim/runner.h"
#include "sim/transcript.h"

namespace {

constexpr size_t kShownInReport = 5;  // messages listed when `expect shown` fails

// A negative size counts as failure, while an empty file succeeds with empty content and without a
// read. Use content only when this returns true.
bool ReadWholeFile(const std::string& path, std::string* content) {
    const int64_t size = SimFileSize(path.c_str());
    if (size < 0) return false;
    content->assign(static_cast<size_t>(size), '\0');
    size_t length = 0;
    if (size > 0 && !SimReadFile(path.c_str(), &(*content)[0], content->size(), &length))
        return false;
    // Keeps just the bytes the read reported, so no zero padding from the assign above is left to
    // be searched or quoted.
    content->resize(length);
    return true;
}

// One parsed log line. text is kept whole for failure reports; hasValue tells a field that is
// absent from one that holds 0.
struct LogLine {
    std::string text;
    std::string event;
    bool hasValue[3] = {false, false, false};
    int64_t value[3] = {0, 0, 0};
};

// Reads an optional minus and the digits from at, stopping at the first other character, so "12
// b=3" gives 12. Without a digit it returns false and leaves *value alone.
bool ReadNumber(const std::string& text, size_t at, int64_t* value) {
    size_t i = at;
    bool negative = false;
    if (i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
    int64_t result = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        result = result * 10 + (text[i] - '0');
    *value = negative ? -result : result;
    return true;
}

// Parses the whole log afresh on each call. Lines stay in file order and blank ones are kept,
// because runner.logCursor is an index into this list. A log that can't be read gives an empty
// list, the same as a log with no lines.
std::vector<LogLine> ReadLog() {
    std::vector<LogLine> lines;
    std::string content;
    if (!ReadWholeFile(runner.dir + "/Fenmarrow.log", &content)) return lines;
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        // The last line may lack a newline; it then runs to the end of the content.
        if (end == std::string::npos) end = content.size();
        LogLine line;
        line.text = content.substr(start, end - start);
        // Drops the carriage return of a CRLF ending, which would otherwise become part of the
        // event name on a line without values.
        if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
        const size_t event = line.text.find(" event=");
        if (event != std::string::npos) {
            // 7 is the length of " event=". The name runs up to " a=" or the end of the line, so
            // it may contain spaces. A line without " event=" is still stored, with an empty
            // event.
            const size_t nameStart = event + 7;
            size_t nameEnd = line.text.find(" a=", nameStart);
            if (nameEnd == std::string::npos) nameEnd = line.text.size();
            line.event = line.text.substr(nameStart, nameEnd - nameStart);
            const char* keys[3] = {" a=", " b=", " c="};
            size_t from = nameEnd;
            // The fields are looked for in the order a, b, c, each after the one before, and the
            // search stops at the first that is absent. For example, " event=hit a=5 b=-2" gives
            // the event "hit" with values 5 and -2, and hasValue[2] stays false.
            for (int k = 0; k < 3; ++k) {
                const size_t at = line.text.find(keys[k], from);
                if (at == std::string::npos) break;
                line.hasValue[k] = ReadNumber(line.text, at + 3, &line.value[k]);
                from = at + 3;
            }
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The event name must be equal, but only the values the command gives are compared; the others are
// left open. A command with a=5 matches a line with a=5 b=9, and does not match a line that has no
// a.
bool LogMatches(const LogLine& line, const Command& c) {
    if (line.event != c.name) return false;
    for (int k = 0; k < 3; ++k) {
        if (c.hasValue[k] && (!line.hasValue[k] || line.value[k] != c.value[k])) return false;
    }
    return true;
}

// The quotes make empty text and leading or trailing spaces visible in a report. Quotes inside the
// text are not escaped.
std::string Quoted(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    out += text;
    out.push_back('"');
    return out;
}

// "player" goes through the current handle, so it follows the player to a new ped after a
// replacement or respawn. Other names go through PedByName, which also returns peds that are gone,
// hence the exists test here.
Ped* ExpectedPed(const Command& c) {
    if (c.name == "player") return FindPed(world.playerPed);
    Ped* ped = PedByName(c.name);
    return ped != nullptr && ped->exists ? ped : nullptr;
}

// left is the value found in the world and right the one from the scenario, so Less means that the
// world's value is below the scenario's.
bool Compare(int64_t left, CompareOp op, int64_t right) {
    switch (op) {
        case CompareOp::Equal:
            return left == right;
        case CompareOp::Less:
            return left < right;
        case CompareOp::Greater:
            return left > right;
        case CompareOp::LessEqual:
            return left <= right;
        case CompareOp::GreaterEqual:
            return left >= right;
    }
    return false;
}

// Handles both log checks. The positive one moves the cursor just past its match, and a failed one
// leaves it where it was, so the next check searches the same lines again.
void ExpectLog(const Command& c) {
    const std::vector<LogLine> lines = ReadLog();
    // Clamped because the log can hold fewer lines than the cursor has passed, for instance when
    // it can't be read. The subtraction in the report below would otherwise wrap.
    const size_t from = runner.logCursor < lines.size() ? runner.logCursor : lines.size();
    if (c.kind == CommandKind::ExpectLog) {
        std::string sameEvent;
        for (size_t i = from; i < lines.size(); ++i) {
            if (LogMatches(lines[i], c)) {
                runner.logCursor = i + 1;
                return;
            }
            // Remembers the latest line with the right event but other values, which tells more in
            // the report than the last line of the log.
            if (lines[i].event == c.name) sameEvent = lines[i].text;
        }
        if (!sameEvent.empty()) {
            ReportFailure(c, "the last " + c.name + " line since the previous match: " + sameEvent);
        } else {
            std::string seen = "no " + c.name + " line since the previous match (";
            AppendUint(seen, lines.size() - from);
            seen += " newer lines";
            if (lines.size() > from) seen += "; last: " + lines.back().text;
            ReportFailure(c, seen + ")");
        }
        return;
    }
    // The negative check goes by the event name alone, reports the first hit and leaves the
    // cursor, so it covers everything since the last positive match.
    for (size_t i = from; i < lines.size(); ++i) {
        if (lines[i].event == c.name) {
            ReportFailure(c, "found: " + lines[i].text);
            return;
        }
    }
}

// Works like ExpectLog, on the transcript lines in memory, but looks for c.text anywhere within a
// line instead of comparing fields.
void ExpectTranscript(const Command& c) {
    const std::vector<std::string>& events = transcript.events;
    const size_t from =
        runner.transcriptCursor < events.size() ? runner.transcriptCursor : events.size();
    for (size_t i = from; i < events.size(); ++i) {
        if (events[i].find(c.text) == std::string::npos) continue;
        if (c.kind == CommandKind::ExpectTranscript) {
            // Only a positive match moves the cursor. If the match is at index 4, the next search
            // starts at 5, so one line can't satisfy two checks in a row.
            runner.transcriptCursor = i + 1;
        } else {
            ReportFailure(c, "found: " + events[i]);
        }
        return;
    }
    if (c.kind == CommandKind::ExpectTranscript) {
        std::string seen = "no such line since the previous match (";
        AppendUint(seen, events.size() - from);
        seen += " newer lines";
        if (events.size() > from) seen += "; last: " + events.back();
        ReportFailure(c, seen + ")");
    }
}

}  // namespace

// Writes one line with the scenario line, its source without indentation, the game clock and what
// was seen. It then returns normally, so a failure is counted in runner.failures and does not
// itself stop the run.
void ReportFailure(const Command& command, const std::string& seen) {
    std::string line = "line ";
    AppendInt(line, command.line);
    std::string source = command.source;
    while (!source.empty() && (source[0] == ' ' || source[0] == '\t')) source.erase(0, 1);
    line += ": " + source + ": failed at t=";
    AppendUint(line, world.clock);
    line += ": " + seen + "\n";
    std::fputs(line.c_str(), stderr);
    ++runner.failures;
}

// Puts the cursor after the last line present now, so that later log checks see only what is added
// from here on.
void SkipExistingLogLines() { runner.logCursor = ReadLog().size(); }

// A check that holds prints nothing; one that fails calls ReportFailure once. Kinds that are not
// checks fall through to the default and do nothing.
void RunExpect(const Command& c) {
    switch (c.kind) {
        case CommandKind::ExpectMessage:
            // Compares the whole text of the message on screen now, unlike `expect shown`, which
            // also finds messages that have since gone.
            if (!world.messageUp || world.message != c.text) {
                ReportFailure(c, world.messageUp ? "on screen: " + Quoted(world.message)
                                                 : "nothing on screen");
            }
            break;
        case CommandKind::ExpectShown: {
            const size_t from = runner.shownCursor;
            // Moved before the search, so this check uses up the new messages whether it passes or
            // fails, and their order among themselves is not tested.
            runner.shownCursor = world.shownMessages.size();
            for (size_t i = from; i < world.shownMessages.size(); ++i) {
                if (world.shownMessages[i] == c.text) return;
            }
            std::string seen = "shown since the previous expect shown:";
            if (from == world.shownMessages.size()) seen += " nothing";
            // Lists at most the last kShownInReport messages. With from at 2 and 10 messages in
            // all, 8 are new, so first becomes 5 and " ..." stands for the three left out.
            size_t first = world.shownMessages.size() - from > kShownInReport
                               ? world.shownMessages.size() - kShownInReport
                               : from;
            if (first > from) seen += " ...";
            for (size_t i = first; i < world.shownMessages.size(); ++i) {
                seen.push_back(' ');
                seen += Quoted(world.shownMessages[i]);
            }
            ReportFailure(c, seen);
            break;
        }
        case CommandKind::ExpectNoMessage:
            if (world.messageUp) ReportFailure(c, "on screen: " + Quoted(world.message));
            break;
        case CommandKind::ExpectLog:
        case CommandKind::ExpectNoLog:
            ExpectLog(c);
            break;
        case CommandKind::ExpectModel: {
            const Ped* ped = FindPed(world.playerPed);
            if (ped == nullptr) {
                ReportFailure(c, "the player has no ped");
            } else if (ped->model != c.hash) {
                std::string seen = "model ";
                AppendHash32(seen, ped->model);
                ReportFailure(c, seen);
            }
            break;
        }
        case CommandKind::ExpectHealth: {
            const Ped* ped = ExpectedPed(c);
            if (ped == nullptr) {
                ReportFailure(c, c.name + " has no ped");
            } else if (!Compare(ped->health, c.op, c.number)) {
                std::string seen = "health ";
                AppendInt(seen, ped->health);
                ReportFailure(c, seen);
            }
            break;
        }
        case CommandKind::ExpectFile: {
            std::string content;
            // transcript.txt is written at the end of the run; until then it is what
            // the run has written so far.
            const bool transcriptFile = c.name == "transcript.txt";
            if (transcriptFile) content = transcript.text;
            // Other names are read from the run's directory at this moment. The text may stand
            // anywhere in the file, across line breaks too.
            if (!transcriptFile && !ReadWholeFile(runner.dir + "/" + c.name, &content)) {
                ReportFailure(c, "no such file");
            } else if (content.find(c.text) == std::string::npos) {
                // Long content is cut to its first 400 bytes to keep the report readable.
                ReportFailure(
                    c, "the file holds " +
                           Quoted(content.size() > 400 ? content.substr(0, 400) + "..." : content));
            }
            break;
        }
        case CommandKind::ExpectTranscript:
        case CommandKind::ExpectNoTranscript:
            ExpectTranscript(c);
            break;
        default:
            break;
    }
}

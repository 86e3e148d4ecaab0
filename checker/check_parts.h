// The INI checker's parts and what they share: the file's lines, the plug-in's reading of
// the file, the findings, and the words the findings are written in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/actions.h"
#include "config/config.h"
#include "config/settings_table.h"
#include "present/present.h"

// ---- The file's lines -------------------------------------------------------

// One line of the file that is not blank, split by the profile reader's rules.
struct FileLine {
    bool isSection;
    bool hasEquals;
    std::string name;   // the section's or key's name, blanks around it dropped
    std::string value;  // the text after '=', blanks around it dropped
    int number;         // 1-based line number in the file
};

// The file's bytes as text: a UTF-8 mark is dropped, UTF-16 (with its mark) becomes UTF-8,
// anything else is kept byte for byte.
std::string DecodedText(const char* bytes, size_t count);

// True when the text holds characters that no INI file has (NUL and other control
// characters but tab, line ends, vertical tab, form feed and 0x1A).
bool HoldsBinary(const std::string& text);

// Splits the text into header and key lines by the profile reader's rules (a line ends at
// CR or LF; blanks around names and values are dropped; a header runs to the last ']').
std::vector<FileLine> SplitLines(const std::string& text);

// The line that the reader takes a key's value from: the first key of that name in the
// first section of that name (names compared with ASCII case folded); null when none.
const FileLine* LineOf(const std::vector<FileLine>& lines, const char* section, const char* key);

// True for a comment line (';' or '#' first), which no lookup of the plug-in ever names.
bool IsCommentLine(const FileLine& line);

// ---- The plug-in's reading --------------------------------------------------

// One key of the settings table as the plug-in's own load of the file left it.
struct RowReading {
    bool present;      // the file gives the key a value
    std::string text;  // that value as the profile layer reads it (quotes removed)
    int32_t raw;       // the profile layer's integer read of it
    int64_t now;       // kept at the plug-in's next start, in the file's units
    int64_t next;      // kept from the start after that, once its update is in the file
};

struct PluginReading {
    RowReading rows[kSettingRowCount];
    int32_t version;         // ConfigVersion as read
    bool updatesFile;        // the next start writes into the file
    bool hudEnabled;         // HUD.Enabled at the next start
    bool showLabels;         // HUD.ShowLabels at the next start
    float barWidth;          // HUD.Width1000 as a screen fraction
    float barHeight;         // HUD.Height1000 as a screen fraction
    bool controllerOn;       // Controller.Enabled at the next start
    NeedsPanelLayout panel;  // the needs panel as the next start lays it out
};

// Loads a copy of the file's bytes with the plug-in's own settings load, records the
// update it writes, applies that to the copy and loads again. False when no copy could be
// made. Leaves the plug-in's settings as the second load left them.
bool ReadAsPlugin(const char* bytes, size_t count, PluginReading* reading);

// The index of a row of the settings table.
int RowIndex(const SettingRow& row);
int RowIndex(const char* section, const char* key);

// ---- Findings ---------------------------------------------------------------

struct Finding {
    int line;  // 0: about the whole file
    std::string text;
};
using Findings = std::vector<Finding>;

void CheckValues(const std::vector<FileLine>& lines, const PluginReading& reading,
                 Findings* findings);
void CheckVersion(const std::vector<FileLine>& lines, const PluginReading& reading,
                  Findings* findings);
void CheckBindings(const std::vector<FileLine>& lines, const PluginReading& reading,
                   Findings* findings);
void CheckPanel(const std::vector<FileLine>& lines, const PluginReading& reading,
                Findings* findings);
void CheckLines(const std::vector<FileLine>& lines, Findings* findings);

// ---- Words ------------------------------------------------------------------

// File text as it may be shown: printable characters only (others become '?'), at most
// `most` of them, kShownCharacters unless told ("..." marks a cut).
constexpr size_t kShownCharacters = 60;
std::string Shown(const std::string& text, size_t most = kShownCharacters);

// "line 6, " (or "" for no line).
std::string LineWords(const FileLine* line);
// "line 6, [ToggleKey] Press=F9: " (without the line when there is none).
std::string Where(const FileLine* line, const SettingRow& row, const std::string& written);

// What a binding section is called in play: its action's words in the action table.
using BindingWords = ActionWords;
const BindingWords* WordsFor(const char* section);

// "F8 (119)", "key code 255".
std::string KeyText(int64_t code);
// "F8", "key code 255" (for combinations: "Shift+F8").
std::string KeyName(int64_t code);
// A control as a player writes it: "RT", "NONE", "0x07CE1E61".
std::string ButtonText(int64_t control);

// The row's meaning as a clause: first letter lower-cased, final full stop dropped.
std::string MeaningClause(const SettingRow& row);

// Names that Nearest chooses among, each kept with its folded form (ASCII capitals, without
// blanks, hyphens and underscores), so that a list made once serves every lookup.
struct NameChoices {
    std::vector<std::string> names;
    std::vector<std::string> folded;  // at most the first 43 characters of each folded name
    std::vector<size_t> lengths;      // each folded name's whole length
    void Add(const std::string& name);
};

// The candidate nearest to text when it is near enough to be a slip of the keyboard.
std::string Nearest(const std::string& text, const NameChoices& choices);
const NameChoices& ButtonNames();
bool SameName(const std::string& a, const char* b);

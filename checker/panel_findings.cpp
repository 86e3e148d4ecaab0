// The INI checker's findings about the needs panel, from the panel's own layout for the
// settings the plug-in loaded: a panel partly off the screen, and labels that do not fit.
#include <cstdio>
#include <string>
#include <vector>

#include "checker/check_parts.h"

namespace {

// The first of the keys that the file gives a line, for a finding about them together.
const FileLine* FirstLine(const std::vector<FileLine>& lines,
                          std::initializer_list<const char*> keys, const char** key) {
    // The order of the list is the order of preference, not the order of lines in the file: the
    // first key that has a line under [HUD] wins.
    for (const char* name : keys) {
        const FileLine* line = LineOf(lines, "HUD", name);
        if (line != nullptr) {
            *key = name;
            return line;
        }
    }
    // The caller's key is left untouched here, which is why callers set it to "" beforehand.
    return nullptr;
}

// The opening words of a finding. Without a line there is no key or value to quote, so only the
// section is named and key is not read.
std::string Place(const FileLine* line, const char* key) {
    if (line == nullptr) return "[HUD]: ";
    return LineWords(line) + "[HUD] " + key + "=" + Shown(line->value) + ": ";
}

// For the message only; the edge tests compare the unrounded values.
std::string Fraction(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
    return text;
}

// Joins with commas and puts "and" before the last item: three items read "left, top and bottom",
// two read "left and top", one stands alone.
std::string Listed(const std::vector<std::string>& items) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += i + 1 == items.size() ? " and " : ", ";
        out += items[i];
    }
    return out;
}

// Builds one box around all the panel's rectangles and bar tracks, then reports every crossed edge
// in a single finding.
void CheckScreenEdges(const std::vector<FileLine>& lines, const PluginReading& reading,
                      Findings* findings) {
    const NeedsPanelLayout& panel = reading.panel;
    // The starting values lie on the screen's own edges, so they cannot count as a crossing by
    // themselves.
    float left = 1.0f, right = 0.0f, top = 1.0f, bottom = 0.0f;
    auto take = [&](float x, float y, float w, float h) {
        // x and y are the centre of a rectangle: x 0.9 with w 0.3 spans 0.75 to 1.05 and so passes
        // the right edge.
        if (x - 0.5f * w < left) left = x - 0.5f * w;
        if (x + 0.5f * w > right) right = x + 0.5f * w;
        if (y - 0.5f * h < top) top = y - 0.5f * h;
        if (y + 0.5f * h > bottom) bottom = y + 0.5f * h;
    };
    for (int i = 0; i < panel.count; ++i)
        take(panel.rects[i].x, panel.rects[i].y, panel.rects[i].w, panel.rects[i].h);
    // A fill gives its left end, not its centre, so half the track is added first: start 0.2 with
    // track 0.1 is passed as centre 0.25, which take turns back into 0.2 to 0.3.
    for (const NeedFill& fill : panel.fills)
        take(fill.start + 0.5f * fill.track, fill.y, fill.track, fill.height);
    std::vector<std::string> edges;
    // The comparisons are strict, so a panel that ends exactly on 0 or 1 is not reported.
    if (left < 0.0f) edges.push_back("left");
    if (right > 1.0f) edges.push_back("right");
    if (top < 0.0f) edges.push_back("top");
    if (bottom > 1.0f) edges.push_back("bottom");
    if (edges.empty()) return;
    const bool across = left < 0.0f || right > 1.0f;
    const char* key = "";
    // The finding points at the key likeliest to matter for the direction crossed. If the panel
    // crosses both ways, the horizontal order is used. With only Gap1000 and Height1000 in the
    // file, a crossing to the right is placed at Height1000.
    const FileLine* line =
        across ? FirstLine(lines, {"X1000", "Width1000", "Y1000", "Height1000", "Gap1000"}, &key)
               : FirstLine(lines, {"Y1000", "Gap1000", "Height1000", "X1000", "Width1000"}, &key);
    findings->push_back({line != nullptr ? line->number : 0,
                         Place(line, key) + "the needs panel reaches past the " + Listed(edges) +
                             " edge" + (edges.size() > 1 ? "s" : "") + " of the screen (it spans " +
                             Fraction(left) + " to " + Fraction(right) + " across and " +
                             Fraction(top) + " to " + Fraction(bottom) +
                             " down, the screen 0 to 1), so part of it cannot be seen."});
}

// Makes up to two findings from one pass over the bars: labels wider than their box, and boxes
// that had to grow and so push the fills out of line.
void CheckLabels(const std::vector<FileLine>& lines, const PluginReading& reading,
                 Findings* findings) {
    if (!reading.showLabels) return;
    std::vector<std::string> cramped;
    std::vector<std::string> widened;
    // The first bar's start is the reference; one bar that differs from it is enough to set
    // starts.
    float firstStart = reading.panel.fills[0].start;
    bool starts = false;
    for (int bar = 0; bar < kNeedBars; ++bar) {
        const NeedLabelBox box =
            NeedBarLabelBox(reading.barWidth, reading.barHeight, kNeedBarLabels[bar]);
        if (box.textWidth > box.width) cramped.push_back(kNeedBarLabels[bar]);
        // The box came out wider than the percentage alone would make it.
        if (box.width > box.percentWidth) widened.push_back(kNeedBarLabels[bar]);
        if (reading.panel.fills[bar].start != firstStart) starts = true;
    }
    if (!cramped.empty()) {
        const char* key = "";
        const FileLine* line = FirstLine(lines, {"Height1000", "Width1000"}, &key);
        findings->push_back(
            {line != nullptr ? line->number : 0,
             Place(line, key) + "the label" + (cramped.size() > 1 ? "s " : " ") + Listed(cramped) +
                 (cramped.size() > 1 ? " do" : " does") +
                 " not fit the label box, which takes at most 60 percent of a bar, so the letters "
                 "are squeezed. Make the bars wider (Width1000) or lower (Height1000)."});
    }
    // Both conditions are needed: if all boxes grew by the same amount, the fills still start in
    // line and there is nothing to report.
    if (starts && !widened.empty()) {
        const char* key = "";
        const FileLine* line =
            FirstLine(lines, {"LabelPanelPercent", "Height1000", "Width1000"}, &key);
        // The percentage quoted is the value the plug-in kept, so it is right even when the file
        // has no such key or the finding points at another one.
        findings->push_back(
            {line != nullptr ? line->number : 0,
             Place(line, key) + "the label" + (widened.size() > 1 ? "s " : " ") + Listed(widened) +
                 (widened.size() > 1 ? " need" : " needs") +
                 " a wider box than LabelPanelPercent=" +
                 std::to_string(
                     static_cast<int>(reading.rows[RowIndex("HUD", "LabelPanelPercent")].now)) +
                 " gives, so the fills of the four bars do not start in line. A larger "
                 "LabelPanelPercent lines them up."});
    }
}

}  // namespace

void CheckPanel(const std::vector<FileLine>& lines, const PluginReading& reading,
                Findings* findings) {
    // With the HUD switched off no panel finding is made, whatever the layout says.
    if (!reading.hudEnabled) return;
    CheckScreenEdges(lines, reading, findings);
    CheckLabels(lines, reading, findings);
}

// The meters trace: the needs panel's four fractions recovered from each frame's rectangles.
#include "sim/meters_trace.h"

#include <cmath>

#include "platform/sim_os.h"
#include "sim/transcript.h"

namespace {

// Works backwards from the rectangles drawn in a frame to the meter values they show, and collects
// them as lines of text. MetersTraceStart resets the shared trace, MetersTraceFrame adds at most
// one line per frame, and MetersTraceFinish writes the whole text at once, so nothing reaches the
// file before then. Bars are told apart by exact fill colour, so these colours and the background
// test must match what the panel draws.
struct BarColour {
    int32_t r, g, b;
};
// Fill colours, top to bottom: health, stamina, hunger, thirst.
constexpr BarColour kFillColours[4] = {
    {190, 40, 40}, {220, 175, 35}, {55, 175, 70}, {45, 130, 215}};

// lastFrameHadPanel and anyLine together decide on the blank line between runs: however many
// frames lack the panel, one blank line is written, and none before the first run.
struct MetersTrace {
    bool started = false;
    bool lastFrameHadPanel = false;
    bool anyLine = false;
    std::string path;
    std::string text;
};
MetersTrace trace;

bool IsBackground(const DrawnRect& rect) {
    return rect.r == 0 && rect.g == 0 && rect.b == 0 && rect.a == 190;
}

}  // namespace

// The first rectangle with a bar's colour is taken as its fill. When a later bar is not found the
// result is false, but the earlier entries of fractions have already been overwritten.
bool MetersFromRects(const std::vector<DrawnRect>& rects, double fractions[4]) {
    for (int bar = 0; bar < 4; ++bar) {
        const BarColour& colour = kFillColours[bar];
        const DrawnRect* fill = nullptr;
        for (const DrawnRect& rect : rects) {
            if (rect.r == colour.r && rect.g == colour.g && rect.b == colour.b) {
                fill = &rect;
                break;
            }
        }
        if (fill == nullptr) return false;
        // The bar's background is the one centred nearest to the fill's height.
        const DrawnRect* background = nullptr;
        for (const DrawnRect& rect : rects) {
            if (!IsBackground(rect)) continue;
            if (background == nullptr ||
                std::fabs(rect.y - fill->y) < std::fabs(background->y - fill->y)) {
                background = &rect;
            }
        }
        if (background == nullptr) return false;
        // Rectangles are given by centre and size. A background centred at 0.10 and 0.12 wide ends
        // at 0.16; a fill centred at 0.07 and 0.02 wide starts at 0.06; the track is then 0.10
        // long and the fraction 0.2.
        const double trackRight = static_cast<double>(background->x) + 0.5 * background->w;
        const double fillLeft = static_cast<double>(fill->x) - 0.5 * fill->w;
        const double length = trackRight - fillLeft;
        fractions[bar] = length > 0 ? fill->w / length : 0.0;
    }
    return true;
}

void MetersTraceStart(const std::string& path) {
    trace = MetersTrace{};
    trace.started = true;
    trace.path = path;
    trace.text = "# game_ms health stamina hunger thirst (fractions of full)\n";
}

void MetersTraceFrame(uint32_t clock, const std::vector<DrawnRect>& rects) {
    if (!trace.started) return;
    double fractions[4];
    if (rects.empty() || !MetersFromRects(rects, fractions)) {
        trace.lastFrameHadPanel = false;
        return;
    }
    // A blank line between runs, so a plot does not join them across a gap.
    if (!trace.lastFrameHadPanel && trace.anyLine) trace.text += "\n";
    AppendUint(trace.text, clock);
    for (double fraction : fractions) {
        trace.text += ' ';
        AppendFloat4(trace.text, fraction);
    }
    trace.text += '\n';
    trace.lastFrameHadPanel = true;
    trace.anyLine = true;
}

bool MetersTraceFinish() {
    if (!trace.started) return true;
    // Cleared before writing, so a second call returns true without writing again, even if this
    // write fails.
    trace.started = false;
    return SimWriteFile(trace.path.c_str(), trace.text.data(), trace.text.size());
}

// The 3x5 pixel font and the text layout into rectangles, one per run of lit pixels.
#include "present/present.h"

// Glyphs of A to Y; the bits from 14 down to 0 are the five rows top to
// bottom, each read left to right. Letters the panel never uses are empty.
constexpr uint16_t PixelFont[kPixelFontGlyphs] = {
    0x2BED,  // A  010 101 111 101 101
    0x6BAE,  // B  110 101 110 101 110
    0x0000,  // C
    0x6B6E,  // D  110 101 101 101 110
    0x79A7,  // E  111 100 110 100 111
    0x0000,  // F
    0x796F,  // G  111 100 101 101 111
    0x5BED,  // H  101 101 111 101 101
    0x7497,  // I  111 010 010 010 111
    0x0000,  // J
    0x0000,  // K
    0x4927,  // L  100 100 100 100 111
    0x5FED,  // M  101 111 111 101 101
    0x5FFD,  // N  101 111 111 111 101
    0x7B6F,  // O  111 101 101 101 111
    0x0000,  // P
    0x0000,  // Q
    0x6BAD,  // R  110 101 110 101 101
    0x79CF,  // S  111 100 111 001 111
    0x7492,  // T  111 010 010 010 010
    0x5B6F,  // U  101 101 101 101 111
    0x0000,  // V
    0x0000,  // W
    0x0000,  // X
    0x5A92,  // Y  101 101 010 010 010
};

namespace {

constexpr int kGlyphColumns = 3;
constexpr int kGlyphRows = 5;
constexpr int kGlyphAdvance = 4;           // 3 columns and one empty column
constexpr float kRowsPerBoxHeight = 6.5f;  // a box is 6.5 pixel rows high
constexpr float kColumnPerRow = 0.78f;     // widest column, in row heights
constexpr float kRunWidthInset = 0.26f;    // columns left out of each run's width
constexpr float kRunHeightShare = 0.74f;   // share of a row a run is high
constexpr int kLetterRed = 245;
constexpr int kLetterGreen = 245;
constexpr int kLetterBlue = 235;

constexpr bool PixelLit(uint16_t glyph, int row, int column) {
    const int bit = 14 - kGlyphColumns * row - column;
    return ((glyph >> bit) & 1u) != 0u;
}

// One horizontal run of lit pixels: its row, its first column and its length in pixels.
struct GlyphRun {
    int row;
    int column;
    int length;
};

// A glyph's runs, rows from top to bottom, each row from left to right. A row of three
// columns holds at most two runs (101).
struct GlyphRuns {
    int count;
    GlyphRun runs[kGlyphRows * 2];
};

// Scans a glyph for its maximal runs of lit pixels: a row such as 101 gives two runs, 111 one.
constexpr GlyphRuns RunsOf(uint16_t glyph) {
    GlyphRuns result = {};
    for (int r = 0; r < kGlyphRows; ++r) {
        int k = 0;
        while (k < kGlyphColumns) {
            if (!PixelLit(glyph, r, k)) {
                ++k;
                continue;
            }
            int m = 1;
            while (k + m < kGlyphColumns && PixelLit(glyph, r, k + m)) {
                ++m;
            }
            result.runs[result.count] = GlyphRun{r, k, m};
            ++result.count;
            k += m;
        }
    }
    return result;
}

struct RunTable {
    GlyphRuns glyphs[kPixelFontGlyphs];
};

constexpr RunTable MakeRunTable() {
    RunTable table = {};
    for (int g = 0; g < kPixelFontGlyphs; ++g) {
        table.glyphs[g] = RunsOf(PixelFont[g]);
    }
    return table;
}

// Every glyph's runs, computed by the compiler from PixelFont.
constexpr RunTable kRunTable = MakeRunTable();
static_assert(kRunTable.glyphs['A' - 'A'].count == 8);  // 010 101 111 101 101
static_assert(kRunTable.glyphs['T' - 'A'].count == 5);  // 111 010 010 010 010
static_assert(kRunTable.glyphs['C' - 'A'].count == 0);  // empty

// The runs of one character; none outside A to Y.
const GlyphRuns* RunsOfCharacter(char character) {
    if (character < 'A' || character >= 'A' + kPixelFontGlyphs) {
        return nullptr;
    }
    return &kRunTable.glyphs[character - 'A'];
}

}  // namespace

void PutRect(RectSink* sink, float centreX, float centreY, float width, float height, int32_t red,
             int32_t green, int32_t blue, int32_t alpha) {
    const PanelRect rect = PanelRect{centreX, centreY, width, height, red, green, blue, alpha};
    if (sink->drawNow != nullptr) {
        sink->drawNow(rect);
        return;
    }
    if (sink->count < sink->capacity) {
        sink->rects[sink->count] = rect;
        ++sink->count;
    }
}

// Puts text in the pixel font, centred across the box that starts at left and is boxWidth
// wide, its five rows centred on centreY: one rectangle per horizontal run of lit pixels.
void PutPixelText(RectSink* sink, const char* text, float left, float centreY, float boxWidth,
                  float boxHeight, int32_t alpha) {
    if (text == nullptr || boxHeight <= 0.0f || boxWidth <= 0.0f || text[0] == '\0') {
        return;
    }
    int characters = 0;
    while (text[characters] != '\0') {
        ++characters;
    }
    const int n = kGlyphAdvance * characters - 1;  // columns, without the last gap
    const float p = boxHeight / kRowsPerBoxHeight;
    float u = kColumnPerRow * p;
    const float fitted = boxWidth / static_cast<float>(n);
    if (fitted < u) {
        u = fitted;  // a narrow box shrinks the letters instead of overflowing
    }
    const float firstColumn = left + (boxWidth - static_cast<float>(n) * u) / 2.0f + 0.5f * u;
    float rowCentres[kGlyphRows];
    for (int r = 0; r < kGlyphRows; ++r) {
        rowCentres[r] = centreY - 2.0f * p + static_cast<float>(r) * p;
    }
    const float runHeight = kRunHeightShare * p;

    for (int j = 0; j < characters; ++j) {
        const GlyphRuns* glyph = RunsOfCharacter(text[j]);
        if (glyph == nullptr) {
            continue;
        }
        for (int i = 0; i < glyph->count; ++i) {
            const GlyphRun& run = glyph->runs[i];
            const float centreX = firstColumn +
                                  static_cast<float>(kGlyphAdvance * j + run.column) * u +
                                  static_cast<float>(run.length - 1) * u / 2.0f;
            PutRect(sink, centreX, rowCentres[run.row],
                    (static_cast<float>(run.length) - kRunWidthInset) * u, runHeight, kLetterRed,
                    kLetterGreen, kLetterBlue, alpha);
        }
    }
}

// The 3x5 pixel font and the text drawing built on the rectangle native.
#include "host/natives.h"
#include "present/present.h"

// Glyphs of A to Y; the bits from 14 down to 0 are the five rows top to
// bottom, each read left to right. Letters the panel never uses are empty.
const uint16_t PixelFont[kPixelFontGlyphs] = {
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

// The glyph of one character; 0 (nothing lit) outside A to Y.
uint16_t GlyphOf(char character) {
    if (character < 'A' || character >= 'A' + kPixelFontGlyphs) {
        return 0;
    }
    return PixelFont[character - 'A'];
}

bool PixelLit(uint16_t glyph, int row, int column) {
    const int bit = 14 - kGlyphColumns * row - column;
    return ((glyph >> bit) & 1u) != 0u;
}

}  // namespace

// Draws text in the pixel font, centred across the box that starts at left
// and is boxWidth wide, its five rows centred on centreY: one rectangle per
// horizontal run of lit pixels. Called for the panel's labels and title.
void DrawPixelText(const char* text, float left, float centreY, float boxWidth, float boxHeight,
                   int32_t alpha) {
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

    for (int j = 0; j < characters; ++j) {
        const uint16_t glyph = GlyphOf(text[j]);
        if (glyph == 0) {
            continue;
        }
        for (int r = 0; r < kGlyphRows; ++r) {
            const float rowCentre = centreY - 2.0f * p + static_cast<float>(r) * p;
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
                const float centreX = firstColumn + static_cast<float>(kGlyphAdvance * j + k) * u +
                                      static_cast<float>(m - 1) * u / 2.0f;
                DrawScreenRect(centreX, rowCentre, (static_cast<float>(m) - kRunWidthInset) * u,
                               kRunHeightShare * p, kLetterRed, kLetterGreen, kLetterBlue, alpha);
                k += m;
            }
        }
    }
}

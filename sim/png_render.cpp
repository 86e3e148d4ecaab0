// Renders drawn rectangles into a PNG picture of the screen.
//
// A rectangle covers the pixels whose index lies in [round(left), round(right))
// across and [round(top), round(bottom)) down, edges in pixels from the screen
// fractions, rounding half up. Colours blend as (src*a + dst*(255-a) + 127) / 255.
#include "sim/png_render.h"

#include <cstdint>

#include "platform/sim_os.h"
#include "sim/stb_png.h"

namespace {

// Paints the rectangles one after another into an in-memory RGB buffer, three bytes per pixel from
// the top row down, then hands the finished buffer to the stb PNG encoder. The encoder passes its
// output through AppendBytes into a byte vector, which SimWriteFile stores once encoding has
// succeeded. Edge, RoundHalfUp and Clamp turn screen fractions into pixel indexes that stay inside
// the buffer.
constexpr uint8_t kBackground[3] = {18, 20, 24};
constexpr int kPngCompressionLevel = 8;

// The cast truncates toward zero, so a negative value with a fraction needs one more step down.
// -1.2 shifts to -0.7, truncates to 0 and gives -1; -1.5 shifts to exactly -1.0 and stays -1.
int RoundHalfUp(double value) {
    const double shifted = value + 0.5;
    if (shifted >= 0) return static_cast<int>(static_cast<int64_t>(shifted));
    const int64_t truncated = static_cast<int64_t>(shifted);
    return static_cast<int>(static_cast<double>(truncated) == shifted ? truncated : truncated - 1);
}

int Clamp(int value, int low, int high) {
    return value < low ? low : (value > high ? high : value);
}

double Edge(double value, int size) {
    const double pixels = value * size;
    if (pixels < -1.0e6) return -1.0e6;  // keeps far-off rectangles inside int range
    if (pixels > 1.0e6) return 1.0e6;
    return pixels;
}

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

bool WriteRectsPng(const std::vector<DrawnRect>& rects, const std::string& path, int width,
                   int height) {
    if (width < 1 || height < 1 || width > kMaxScreenSide || height > kMaxScreenSide) return false;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = kBackground[0];
        pixels[i + 1] = kBackground[1];
        pixels[i + 2] = kBackground[2];
    }
    for (const DrawnRect& rect : rects) {
        // The negated comparisons also skip a NaN size, which `rect.w <= 0` would let through.
        if (!(rect.w > 0) || !(rect.h > 0)) continue;
        // x and y are the rectangle's centre: x 0.5 with w 0.25 on 1280 pixels covers columns 480
        // to 799.
        const int x0 =
            Clamp(RoundHalfUp(Edge(static_cast<double>(rect.x) - 0.5 * rect.w, width)), 0, width);
        const int x1 =
            Clamp(RoundHalfUp(Edge(static_cast<double>(rect.x) + 0.5 * rect.w, width)), 0, width);
        const int y0 =
            Clamp(RoundHalfUp(Edge(static_cast<double>(rect.y) - 0.5 * rect.h, height)), 0, height);
        const int y1 =
            Clamp(RoundHalfUp(Edge(static_cast<double>(rect.y) + 0.5 * rect.h, height)), 0, height);
        const int alpha = Clamp(rect.a, 0, 255);
        const int colour[3] = {Clamp(rect.r, 0, 255), Clamp(rect.g, 0, 255), Clamp(rect.b, 0, 255)};
        for (int y = y0; y < y1; ++y) {
            uint8_t* row = &pixels[(static_cast<size_t>(y) * width) * 3];
            for (int x = x0; x < x1; ++x) {
                for (int k = 0; k < 3; ++k) {
                    uint8_t& channel = row[x * 3 + k];
                    // Colour 200 at alpha 128 over 18 gives (25600 + 2286 + 127) / 255 = 109.
                    // Alpha 255 yields the colour exactly and alpha 0 leaves the pixel as it was.
                    channel = static_cast<uint8_t>(
                        (colour[k] * alpha + channel * (255 - alpha) + 127) / 255);
                }
            }
        }
    }
    std::vector<uint8_t> png;
    stbi_write_png_compression_level = kPngCompressionLevel;
    if (!stbi_write_png_to_func(AppendBytes, &png, width, height, 3, pixels.data(), width * 3)) {
        return false;
    }
    return SimWriteFile(path.c_str(), png.data(), png.size());
}

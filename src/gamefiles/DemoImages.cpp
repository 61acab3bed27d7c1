#include "veltrano/gamefiles/DemoImages.h"

#include "veltrano/core/Defaults2001.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vt {

namespace {
struct Colour {
    int r, g, b;
};

Colour shade(Colour c, double f) {
    auto ch = [f](int v) { return std::clamp(static_cast<int>(v * f), 0, 255); };
    return {ch(c.r), ch(c.g), ch(c.b)};
}
Colour mix(Colour a, Colour b, double t) {
    auto ch = [t](int x, int y) { return static_cast<int>(x + (y - x) * t); };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b)};
}
// A colour that stands out against c.
Colour contrast(Colour c) {
    int lum = (c.r * 3 + c.g * 6 + c.b) / 10;
    return lum > 128 ? Colour{20, 20, 24} : Colour{245, 245, 240};
}

class Canvas {
public:
    Canvas(int w, int h) { img_.width = w; img_.height = h; img_.rgb.assign(static_cast<std::size_t>(w) * h * 3, 0); }
    void set(int x, int y, Colour c) {
        if (x < 0 || y < 0 || x >= img_.width || y >= img_.height) return;
        auto* p = &img_.rgb[(static_cast<std::size_t>(y) * img_.width + x) * 3];
        p[0] = static_cast<std::uint8_t>(c.r);
        p[1] = static_cast<std::uint8_t>(c.g);
        p[2] = static_cast<std::uint8_t>(c.b);
    }
    void rect(int x0, int y0, int x1, int y1, Colour c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) set(x, y, c);
    }
    void ellipse(double cx, double cy, double rx, double ry, Colour c) {
        for (int y = static_cast<int>(cy - ry); y <= static_cast<int>(cy + ry); ++y)
            for (int x = static_cast<int>(cx - rx); x <= static_cast<int>(cx + rx); ++x) {
                double dx = (x - cx) / rx, dy = (y - cy) / ry;
                if (dx * dx + dy * dy <= 1.0) set(x, y, c);
            }
    }
    // A number in seven-segment digits; h is the digit height.
    void number(int value, int x, int y, int h, Colour c) {
        static const int kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
        std::string s = std::to_string(value);
        int w = h / 2, t = std::max(2, h / 8);
        for (char ch : s) {
            int m = kSegments[ch - '0'];
            int mid = y + h / 2;
            if (m & 0x01) rect(x, y, x + w, y + t, c);                    // a
            if (m & 0x02) rect(x + w - t, y, x + w, mid, c);              // b
            if (m & 0x04) rect(x + w - t, mid, x + w, y + h, c);          // c
            if (m & 0x08) rect(x, y + h - t, x + w, y + h, c);            // d
            if (m & 0x10) rect(x, mid, x + t, y + h, c);                  // e
            if (m & 0x20) rect(x, y, x + t, mid, c);                      // f
            if (m & 0x40) rect(x, mid - t / 2, x + w, mid + t - t / 2, c); // g
            x += w + t * 2;
        }
    }
    RgbImage take() { return std::move(img_); }

private:
    RgbImage img_;
};

Colour teamArm(int t) {
    auto c = defaults2001::kArmColours[t];
    return {c.r, c.g, c.b};
}
Colour teamRim(int t) {
    auto c = defaults2001::kRimColours[t];
    return {c.r, c.g, c.b};
}
} // namespace

RgbImage demoDriverImage(int d) {
    int t = d / 2;
    bool second = d % 2 == 1;
    Colour arm = teamArm(t), rim = teamRim(t);
    Canvas c(256, 256);
    // Background: the team colour fading down, darker for the second driver.
    for (int y = 0; y < 256; ++y) c.rect(0, y, 256, y + 1, shade(arm, (second ? 0.55 : 0.8) + 0.35 * (255 - y) / 255.0));
    // Shoulders in the rim colour, helmet in the team colour with a stripe.
    Colour suit = mix(rim, arm, 0.25);
    c.ellipse(128, 250, 118, 70, suit);
    Colour helmet = mix(arm, Colour{255, 255, 255}, second ? 0.15 : 0.45);
    c.ellipse(128, 118, 74, 82, helmet);
    Colour stripe = mix(rim, contrast(helmet), 0.5);
    for (int y = 40; y < 200; ++y)
        for (int x = 54; x < 202; ++x) {
            // First drivers wear a diagonal stripe, second drivers two bands.
            bool on = second ? ((y / 12) % 4 == 0 && y < 100) : std::abs((x - 128) - (y - 118) / 2) < 9;
            double dx = (x - 128) / 74.0, dy = (y - 118) / 82.0;
            if (on && dx * dx + dy * dy <= 1.0) c.set(x, y, stripe);
        }
    c.rect(70, 110, 186, 140, Colour{24, 26, 32}); // visor
    c.rect(74, 114, 120, 120, Colour{90, 100, 120});
    // The race number, bottom right, in a plate.
    int number = defaults2001::kDriverData[d].number;
    Colour plate = contrast(suit);
    int width = number >= 10 ? 66 : 34;
    c.rect(248 - width - 12, 196, 248, 250, plate);
    c.number(number, 248 - width - 4, 202, 42, contrast(plate));
    return c.take();
}

RgbImage demoGridImage(int t) {
    Colour arm = teamArm(t), rim = teamRim(t);
    Canvas c(200, 49);
    for (int y = 0; y < 49; ++y) c.rect(0, y, 200, y + 1, shade(Colour{96, 98, 104}, 0.6 + 0.4 * y / 48.0));
    c.rect(0, 44, 200, 46, Colour{230, 230, 230}); // grid line
    // Body, nose, wings.
    c.rect(30, 24, 170, 36, arm);
    for (int x = 10; x < 30; ++x) c.rect(x, 30 - (x - 10) / 4, x + 1, 36, arm);
    c.rect(80, 16, 130, 24, shade(arm, 0.8));   // sidepod and cockpit
    c.ellipse(104, 15, 8, 6, mix(rim, Colour{255, 255, 255}, 0.3)); // helmet
    c.rect(166, 8, 190, 14, rim);               // rear wing
    c.rect(176, 14, 180, 26, shade(rim, 0.7));
    c.rect(4, 34, 26, 37, rim);                 // front wing
    for (int x : {44, 150}) {
        c.ellipse(x, 35, 10, 10, Colour{22, 22, 22});
        c.ellipse(x, 35, 4, 4, rim);
    }
    c.number(t + 1, 58, 25, 10, contrast(arm));
    return c.take();
}

} // namespace vt

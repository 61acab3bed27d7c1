// The conversions between the game's raw values and the numbers shown.
#include "veltrano/core/Error.h"
#include "veltrano/core/NumberText.h"
#include "veltrano/gamefiles/Conversions.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

// Display conversions use integer division, which truncates toward zero; the raw conversions wrap
// their results to 16 bits.
TEST(Conversions, IntegerFieldsTruncateAndWrap) {
    struct Case {
        const char* what;
        int shown;
        int expected;
    };
    const Case cases[] = {
        {"T-cam raw Y 161", tcamYDisplay(161), 0},
        {"T-cam raw Y 159", tcamYDisplay(159), 0},
        {"T-cam raw Y 100", tcamYDisplay(100), -30},
        {"T-cam raw Z -123", tcamZDisplay(-123), 0},
        {"T-cam raw Z -125", tcamZDisplay(-125), -1},
        {"camera raw X -3", cameraDisplay(0, -3), -1},
        {"camera raw direction 16384", cameraDisplay(3, 16384), 90},
        {"camera raw pitch -1820", cameraDisplay(4, -1820), -10},
        {"camera detail raw 3", cameraDisplay(7, 3), 3},
        {"power raw 0", powerDisplay(0), -32817},
        {"power raw 33617", powerDisplay(33617), 800},
    };
    // Division truncates toward zero: raw T-cam Y 159 gives 0 rather than -1, and 100 gives (100 -
    // 160) / 2 = -30.
    for (const auto& c : cases) EXPECT_EQ(c.shown, c.expected) << c.what;

    // These are the reverse conversions. Direction uses 182 raw units per degree: 90 gives 16380,
    // and 200 gives 36400, which wraps to 36400 - 65536 = -29136.
    const Case raws[] = {
        {"direction 90 back", cameraRaw(3, 90), 16380},
        {"direction 200 wraps", cameraRaw(3, 200), -29136},
        {"camera X 20000 wraps", cameraRaw(1, 20000), -25536},
        {"detail 65537 wraps", cameraRaw(9, 65537), 1},
        {"T-cam Y 0", tcamYRaw(0), 160},
        {"T-cam Z 0", tcamZRaw(0), -122},
        {"T-cam Y 20000 wraps", tcamYRaw(20000), static_cast<std::int16_t>(40160 - 65536)},
        {"power 800", powerRaw(800), 33617},
        {"power 0", powerRaw(0), 32817},
        {"power -32817", powerRaw(-32817), 0},
        {"power 32719", powerRaw(32719), 0},
    };
    // Power is shown as the raw value less 32817, so 800 maps to 33617. The value 32719 gives
    // 65536, which wraps to 0.
    for (const auto& c : raws) EXPECT_EQ(c.shown, c.expected) << c.what;
}

// Each tie value here is exact in binary, such as 0.0625 or 0.125, so the cases test real ties
// after scaling: 6.25 rounds to 6.2 and 12.5 rounds to 12.
TEST(Conversions, FloatFieldsRoundHalfToEvenAfterScaling) {
    struct Case {
        const char* what;
        std::string shown;
        const char* expected;
    };
    const Case cases[] = {
        {"wheel X", cockpitDisplay(0, -0.006f), "-0.6"},
        {"wheel Y adds 90 after rounding", cockpitDisplay(1, -0.45f), "45"},
        {"wheel Z", cockpitDisplay(2, 0.03f), "3"},
        {"dash X adds 0.6 before rounding", cockpitDisplay(3, -0.006f), "-0.6"},
        {"dash Y adds 63 after rounding", cockpitDisplay(4, -0.005f), "62.5"},
        {"dash Z adds 3 after rounding", cockpitDisplay(5, 0.05f), "13"},
        {"wheel X half to even (6.25 -> 6.2)", cockpitDisplay(0, 0.0625f), "6.2"},
        {"wheel X half to even (18.75 -> 18.8)", cockpitDisplay(0, 0.1875f), "18.8"},
        {"helmet to integer", helmetDisplay(-0.15f), "-15"},
        {"helmet half to even (12.5 -> 12)", helmetDisplay(0.125f), "12"},
        {"helmet half to even (37.5 -> 38)", helmetDisplay(0.375f), "38"},
        {"external wheel one decimal", extWheelDisplay(-0.022f), "-4.4"},
        {"external wheel zero", extWheelDisplay(-0.0f), "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shown, c.expected) << c.what;

    // Back into float32, and the display of the stored float is the text.
    const char* texts[6] = {"-0.6", "45", "3", "-0.6", "62.5", "13"};
    // Each text is parsed, stored as float32 and shown again, and must come back as the same text.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(cockpitDisplay(i, cockpitRaw(i, parseFloat(texts[i]))), texts[i]) << i;
    // Wheel Y subtracts the offset of 90 before scaling down: 91 becomes 1, which becomes 0.01.
    EXPECT_EQ(cockpitRaw(1, 91), 0.01f);
    EXPECT_EQ(extWheelDisplay(extWheelRaw(-4.4L)), "-4.4");
    EXPECT_EQ(helmetRaw(-15), -0.15f);

    // Values float32 cannot hold are refused, not stored as infinity.
    EXPECT_THROW(helmetRaw(1e41L), ConversionError);
    EXPECT_THROW(extWheelRaw(-1e41L), ConversionError);
    EXPECT_THROW(cockpitRaw(3, 1e4000L), ConversionError);
    // 6e40 divided by 200 is 3e38, which fits in float32 and is stored.
    EXPECT_EQ(extWheelRaw(6e40L), 3e38f);
}

TEST(Conversions, ColourByteOrders) {
    // A swatch of red 238, green 41, blue 36.
    std::uint32_t swatch = 238 + 256 * 41 + 65536 * 36;
    // The swatch keeps red in the low byte. Both raw forms swap red and blue, and the second flag
    // puts 0xFF in the top byte.
    std::uint32_t rim = ColourToRaw(swatch, false), arm = ColourToRaw(swatch, true);
    // In file order (little-endian): 24 29 EE 00 and 24 29 EE FF.
    EXPECT_EQ(rim, 0x00EE2924u);
    EXPECT_EQ(arm, 0xFFEE2924u);
    // Reading back gives the same swatch whether the top byte is 0x00 or 0xFF.
    EXPECT_EQ(RawToColour(rim), swatch);
    EXPECT_EQ(RawToColour(arm), swatch);
    EXPECT_EQ(RawToColour(0xFF000000u), 0u); // opaque black
    EXPECT_EQ(ColourToRaw(0, true), 0xFF000000u);
    // A foreign alpha stays in the middle bytes by the same arithmetic.
    EXPECT_EQ(RawToColour(0x01000000u), 0x100u);
}

} // namespace
} // namespace vt

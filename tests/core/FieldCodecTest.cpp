// The codecs between the game's raw values and the numbers shown.
#include "veltrano/core/Error.h"
#include "veltrano/core/FieldCodec.h"
#include "veltrano/core/GameForms.h"
#include "veltrano/core/NumberText.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

// Each helper looks up the codec by field name. fileOf and fileFloatOf also hand that name to the
// codec with the value; shownInt parses the shown text back into an integer.
long long shownInt(const char* field, long long raw) { return parseInt(codecOf(field).shownOfInt(raw)); }
long long fileOf(const char* field, long double shown) { return codecOf(field).fileInt(shown, field); }
std::string shownFloat(const char* field, float raw) { return codecOf(field).shownOfFloat(raw); }
float fileFloatOf(const char* field, long double shown) { return codecOf(field).fileFloat(shown, field); }

// Raw T-cam Y values 161 and 159 both show 0, and 0 goes back as 160, so the shown value is cut
// toward zero rather than rounded. Likewise camera X raw -3 shows -1, and Z raws -123 and -125
// show 0 and -1.
TEST(FieldCodec, IntegerFieldsTruncateAndAnglesWrap) {
    struct Case {
        const char* what;
        long long shown;
        long long expected;
    };
    const Case cases[] = {
        {"T-cam raw Y 161", shownInt("LMDTC0", 161), 0},
        {"T-cam raw Y 159", shownInt("LMDTC0", 159), 0},
        {"T-cam raw Y 100", shownInt("LMDTC0", 100), -30},
        {"T-cam raw Z -123", shownInt("LMDTC20", -123), 0},
        {"T-cam raw Z -125", shownInt("LMDTC20", -125), -1},
        {"camera raw X -3", shownInt("LMDEdit1", -3), -1},
        {"camera raw direction 16384", shownInt("LMDEdit31", 16384), 90},
        {"camera raw pitch -1820", shownInt("LMDEdit41", -1820), -10},
        {"camera detail raw 3", shownInt("LMDEdit71", 3), 3},
        {"power raw 0", shownInt("LMDPQ0", 0), -32817},
        {"power raw 33617", shownInt("LMDPR3", 33617), 800},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shown, c.expected) << c.what;

    // Every angle file value below is 182 per degree: 90 gives 16380 and 10 gives 1820. So 16384
    // shows 90 but comes back as 16380. Shown angles past ±180 are wrapped first, so 200 becomes
    // -160 and 3610 becomes 10. Power is stored as shown + 32817, so shown -32817..32718 spans
    // file 0..65535.
    const Case raws[] = {
        {"direction 90 back", fileOf("LMDEdit31", 90), 16380},
        {"direction 180 stays", fileOf("LMDEdit31", 180), 32760},
        {"direction -180 stays", fileOf("LMDEdit31", -180), -32760},
        {"direction 200 is the angle -160", fileOf("LMDEdit31", 200), -29120},
        {"roll -190 is the angle 170", fileOf("LMDEdit51", -190), 30940},
        {"pitch 3610 is the angle 10", fileOf("LMDEdit41", 3610), 1820},
        {"T-cam Y 0", fileOf("LMDTC0", 0), 160},
        {"T-cam Z 0", fileOf("LMDTC20", 0), -122},
        {"power 800", fileOf("LMDPQ0", 800), 33617},
        {"power 0", fileOf("LMDPQ0", 0), 32817},
        {"power -32817", fileOf("LMDPQ0", -32817), 0},
        {"power 32718", fileOf("LMDPQ0", 32718), 65535},
    };
    for (const auto& c : raws) EXPECT_EQ(c.shown, c.expected) << c.what;

    // Positions and counts no longer wrap: beyond the range is an error.
    for (auto [field, value] : {std::pair{"LMDEdit11", 20000.0L}, {"LMDTC0", 20000.0L}, {"LMDEdit91", 65537.0L},
                                {"LMDPQ0", 32719.0L}, {"LMDNB0", 256.0L}, {"LMDQA0", -1.0L}})
        EXPECT_THROW(fileOf(field, value), ConversionError) << field << " " << formatFloat(value);
}

// Float fields are scaled and rounded half to even at the shown precision, and each field adds its
// offset before or after rounding. Wheel X 0.0625 scales to 6.25 and shows 6.2, while 0.1875 gives
// 18.75 and shows 18.8.
TEST(FieldCodec, FloatFieldsRoundHalfToEvenAfterScaling) {
    struct Case {
        const char* what;
        std::string shown;
        const char* expected;
    };
    const Case cases[] = {
        {"wheel X", shownFloat("LMDSW0", -0.006f), "-0.6"},
        {"wheel Y adds 90 after rounding", shownFloat("LMDSW1", -0.45f), "45"},
        {"wheel Z", shownFloat("LMDSW2", 0.03f), "3"},
        {"dash X adds 0.6 before rounding", shownFloat("LMDDB0", -0.006f), "-0.6"},
        {"dash Y adds 63 after rounding", shownFloat("LMDDB1", -0.005f), "62.5"},
        {"dash Z adds 3 after rounding", shownFloat("LMDDB2", 0.05f), "13"},
        {"wheel X half to even (6.25 -> 6.2)", shownFloat("LMDSW0", 0.0625f), "6.2"},
        {"wheel X half to even (18.75 -> 18.8)", shownFloat("LMDSW0", 0.1875f), "18.8"},
        {"helmet to integer", shownFloat("LMDHP0", -0.15f), "-15"},
        {"helmet half to even (12.5 -> 12)", shownFloat("LMDHP0", 0.125f), "12"},
        {"helmet half to even (37.5 -> 38)", shownFloat("LMDHP20", 0.375f), "38"},
        {"external wheel one decimal", shownFloat("LMDEW0", -0.022f), "-4.4"},
        {"external wheel zero", shownFloat("LMDEW20", -0.0f), "0"},
        {"tyre position in hundredths", shownFloat("LMDTP1", 0.735f), "74"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shown, c.expected) << c.what;

    // Back into float32, and the display of the stored float is the text.
    const char* fields[6] = {"LMDSW0", "LMDSW1", "LMDSW2", "LMDDB0", "LMDDB1", "LMDDB2"};
    const char* texts[6] = {"-0.6", "45", "3", "-0.6", "62.5", "13"};
    // Each text goes to float32 and back to display, and must reproduce the same text.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(shownFloat(fields[i], fileFloatOf(fields[i], parseFloat(texts[i]))), texts[i]) << fields[i];
    // Wheel Y adds 90 when shown, so shown 91 is stored as (91 − 90) / 100 = 0.01.
    EXPECT_EQ(fileFloatOf("LMDSW1", 91), 0.01f);
    EXPECT_EQ(shownFloat("LMDEW0", fileFloatOf("LMDEW0", -4.4L)), "-4.4");
    EXPECT_EQ(fileFloatOf("LMDHP0", -15), -0.15f);

    // Values beyond the range are refused, not stored as infinity or rounded away.
    EXPECT_THROW(fileFloatOf("LMDHP0", 1e41L), ConversionError);
    EXPECT_THROW(fileFloatOf("LMDEW0", -1e41L), ConversionError);
    EXPECT_THROW(fileFloatOf("LMDDB0", 1e4000L), ConversionError);
    EXPECT_THROW(fileFloatOf("LMDTP4", 3.5e40L), ConversionError);
    EXPECT_THROW(fileFloatOf("LMDEW0", 6e40L), ConversionError);
}

TEST(FieldCodec, ColourByteOrders) {
    // A swatch of red 238, green 41, blue 36.
    std::uint32_t swatch = 238 + 256 * 41 + 65536 * 36;
    // The raw form swaps the red and blue bytes. The top byte is 00 for the rim colour and FF for
    // the arm colour, and reading back drops either top byte.
    std::uint32_t rim = ColourToRaw(swatch, false), arm = ColourToRaw(swatch, true);
    // In file order (little-endian): 24 29 EE 00 and 24 29 EE FF.
    EXPECT_EQ(rim, 0x00EE2924u);
    EXPECT_EQ(arm, 0xFFEE2924u);
    EXPECT_EQ(RawToColour(rim), swatch);
    EXPECT_EQ(RawToColour(arm), swatch);
    EXPECT_EQ(RawToColour(0xFF000000u), 0u); // opaque black
    EXPECT_EQ(ColourToRaw(0, true), 0xFF000000u);
    // A foreign alpha stays in the middle bytes by the same arithmetic.
    EXPECT_EQ(RawToColour(0x01000000u), 0x100u);
}

} // namespace
} // namespace vt

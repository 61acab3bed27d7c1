// The one table of number fields: which keys hold numbers, of which kind,
// and which texts are valid values for them.
#include "veltrano/tools/NumberFields.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(NumberFields, KindsByKeyAndTheTextsEachTakes) {
    struct Case {
        const char* key;
        NumberKind kind;
        const char* valid;   // a text the field can use
        const char* invalid; // one it cannot ("" for none: any text goes)
    } cases[] = {
        {"LMDEdit14", NumberKind::Integer, "-12", "1.5"},      // camera field
        {"lmdedit14", NumberKind::Integer, "7", "1-2"},        // letter case does not matter
        {"LMDEdit175", NumberKind::Integer, "3", "x"},         // a Details field
        {"LMDEdit154", NumberKind::Integer, "0", "-"},         // virtual camera
        {"LMDEdit107", NumberKind::Decimal, "10.3391", "10,3"}, // calculator ratio
        {"LMDEdit103", NumberKind::None, "Positions Tab", ""},
        {"LMDTC20", NumberKind::Integer, "-4", "4.5"},
        {"LMDHP3", NumberKind::Decimal, "1.25", "1..2"},
        {"LMDSW0", NumberKind::Decimal, "-0.5", "a"},
        {"LMDTP12", NumberKind::Decimal, "33", ""},            // empty: not a number
        {"LMDPQ3", NumberKind::Integer, "800", "8a"},          // Teams power
        {"LMDFA10", NumberKind::Integer, "5", "-"},
        {"LMDRV21", NumberKind::Integer, "12", "1e3"},
        {"LMDAmount", NumberKind::Integer, "-5", "five"},
        {"LMDTN3", NumberKind::None, "Ferrari", ""},
        {"LMDDN0", NumberKind::None, "M. Schumacher", ""},
        {"Status", NumberKind::None, "anything", ""},
        {"LMDEdit", NumberKind::None, "x", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(numberKind(c.key), c.kind);
        EXPECT_TRUE(validFieldText(c.key, c.valid));
        if (c.kind != NumberKind::None) {
            EXPECT_FALSE(validFieldText(c.key, c.invalid)) << c.invalid;
        }
    }
}

} // namespace
} // namespace vt

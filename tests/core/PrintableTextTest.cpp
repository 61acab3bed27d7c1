// Text from files printed safely: control characters and broken UTF-8 are
// escaped, everything else (accents, backslashes in archive names) is kept.
#include "veltrano/core/PrintableText.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintableText, EscapesWhatATerminalWouldObeyAndKeepsTheRest) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"cars\\car_ferrari_car1_lod_0.gp4", "cars\\car_ferrari_car1_lod_0.gp4"},
        {"line\r\nnext\ttab", "line\\r\\nnext\\ttab"},
        {"\x1b[2J\a", "\\x1B[2J\\x07"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"del\x7f", "del\\x7F"},
        {"R\xc3\xa4ikk\xc3\xb6nen \xe2\x82\xac", "R\xc3\xa4ikk\xc3\xb6nen \xe2\x82\xac"}, // valid UTF-8 stays
        {"\xc2\x9b" "31m", "\\xC2\\x9B31m"},                                           // C1 CSI written in UTF-8
        {"R\xe4ikk\xf6nen", "R\\xE4ikk\\xF6nen"},                                        // Latin-1 bytes
        {"\xe2\x82", "\\xE2\\x82"},                                                      // cut-off sequence
        {"\xc0\xaf\xed\xa0\x80", "\\xC0\\xAF\\xED\\xA0\\x80"},                           // overlong, surrogate
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vt::printable(c.in), c.out) << c.in;
        // Printing twice changes nothing more.
        EXPECT_EQ(vt::printable(vt::printable(c.in)), c.out) << c.in;
    }
}

} // namespace

// Names in the game's Western code page on disk and in Unicode in the window.
#include "GameFixture.h"

#include "veltrano/core/CodePage.h"
#include "veltrano/core/FieldNames.h"
#include "veltrano/gamefiles/SavedState.h"

namespace vt::test {
namespace {

using namespace savedstate;

Bytes slotAt(const std::string& sav, std::uint64_t at, std::size_t width) {
    Bytes b = readFile(sav);
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + width));
}

Bytes padded(const std::string& bytes, std::size_t width) {
    Bytes b(width, 0);
    std::copy(bytes.begin(), bytes.end(), b.begin());
    return b;
}

TEST(CodePage, EveryByteHasOneLetterAndComesBackUnchanged) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    std::string text = codePageToUtf8(all);
    auto back = utf8ToCodePage(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, all);
    // Bytes 0x80..0x9F as the code page maps them; the unassigned five as the
    // control characters of the same number.
    struct Case {
        unsigned char byte;
        const char* utf8;
    } cases[] = {{0x80, "\u20AC"}, {0x8A, "\u0160"}, {0x9F, "\u0178"}, {0x81, "\u0081"}, {0x8D, "\u008D"},
                 {0x8F, "\u008F"}, {0x90, "\u0090"}, {0x9D, "\u009D"}, {0xE9, "\u00E9"}, {0xFF, "\u00FF"}};
    for (const auto& c : cases) EXPECT_EQ(codePageToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8) << int(c.byte);
    // Letters outside the code page, control characters it maps elsewhere, and
    // bytes that are not UTF-8 have no byte.
    for (const char* refused : {"\u0141", "\u0080", "\u4E2D", "\xE4", "\xC3"}) EXPECT_FALSE(utf8ToCodePage(refused)) << refused;
}

TEST(CodePage, NamesReadAndWrittenInTheGamesCodePage) {
    DemoGame g('A', false);
    // A name another tool wrote: "Räikkönen" in the code page.
    poke(g.sav(), kDriverNames, padded("R\xE4ikk\xF6nen", kDriverNameSlot));
    SavedStateChecksum(g.sav());
    g.importOk();
    auto& s = g.store();
    EXPECT_EQ(s.text("LMDDN0"), "R\u00E4ikk\u00F6nen");

    s.setText("LMDDN1", "P\u00E9rez");
    // 26 letters, every one accented: cut at the slot's 24 bytes, on a letter.
    std::string longName;
    for (int i = 0; i < 26; ++i) longName += "\u00E9";
    s.setText("LMDDN2", longName);
    s.setText("LMDTN3", "Citro\u00EBn \u20AC");
    g.applyOk();
    EXPECT_EQ(slotAt(g.sav(), kDriverNames, kDriverNameSlot), padded("R\xE4ikk\xF6nen", kDriverNameSlot));
    EXPECT_EQ(slotAt(g.sav(), kDriverNames + kDriverNameSlot, kDriverNameSlot), padded("P\xE9rez", kDriverNameSlot));
    EXPECT_EQ(slotAt(g.sav(), kDriverNames + 2 * kDriverNameSlot, kDriverNameSlot), Bytes(24, 0xE9));
    EXPECT_EQ(slotAt(g.sav(), kTeamNames + 3 * kTeamNameSlot, kTeamNameSlot), padded("Citro\xEBn \x80", kTeamNameSlot));
    // The field shows what the file holds.
    std::string cut;
    for (int i = 0; i < 24; ++i) cut += "\u00E9";
    EXPECT_EQ(s.text("LMDDN2"), cut);
    g.importOk();
    EXPECT_EQ(s.text("LMDDN1"), "P\u00E9rez");
    EXPECT_EQ(s.text("LMDDN2"), cut);
    EXPECT_EQ(s.text("LMDTN3"), "Citro\u00EBn \u20AC");
}

TEST(CodePage, ALetterOutsideTheCodePageIsRefusedNamingTheField) {
    DemoGame g('A');
    Bytes sav = readFile(g.sav()), exe = readFile(g.exe());
    g.store().setText("LMDDN4", "\u0141ukasz");
    EXPECT_FALSE(g.ed.runCommand("ExportClick"));
    EXPECT_NE(g.lastMessage().find(fieldName("LMDDN4") + ": the letter '\u0141' has no place in the game's code page"),
              std::string::npos)
        << g.lastMessage();
    EXPECT_TRUE(readFile(g.sav()) == sav);
    EXPECT_TRUE(readFile(g.exe()) == exe);
}

TEST(CodePage, EveryByteOfTheNameSlotsSurvivesImportAndApply) {
    DemoGame g('A', false);
    // The 255 non-zero bytes spread over the driver names (24 each).
    Bytes all;
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<std::uint8_t>(b));
    all.resize(11 * kDriverNameSlot, 'x');
    poke(g.sav(), kDriverNames, all);
    SavedStateChecksum(g.sav());
    Bytes before = readFile(g.sav());
    g.importOk();
    g.applyOk();
    EXPECT_TRUE(readFile(g.sav()) == before);
}

} // namespace
} // namespace vt::test

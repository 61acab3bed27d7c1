/*
 * Writes performance files from the editor's tables. performanceToTables first copies the
 * parameter store's fields into a copy of the tables and commits the copy whole.
 * textPerformanceFile and sectionedPerformanceFile then build the two layouts line by line with
 * Lines. Lines ends every line with CR LF and converts the whole text into the game's code page at
 * the end.
 */
#include "veltrano/editorfiles/PerformanceFile.h"

#include "veltrano/core/CodePage.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/FieldCodec.h"
#include "veltrano/core/NumberText.h"
#include "veltrano/core/StoreKeys.h"

#include <cstdio>

namespace vt {

namespace {
std::string withoutZeros(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != 0) out.push_back(c);
    return out;
}

// Two digits for teams 0..9: "[Team #03]", "Team #10=".
std::string teamIndex(int t) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", t);
    return buf;
}

class Lines {
public:
    void add(const std::string& line) { text_ += line + "\r\n"; }
    // The text in the game's code page; the names were checked on their way
    // into the tables, so every letter has its byte.
    std::string take() {
        std::string refused;
        auto bytes = utf8ToCodePage(text_, &refused);
        // Throws before any text is returned, so nothing reaches the file.
        if (!bytes) throw Error("The letter '" + refused + "' has no place in the game's code page; the file was not saved.");
        return std::move(*bytes);
    }

private:
    std::string text_;
};

// Race and qualifying power are both shown through the codec of LMDPR0, the first race power
// field.
std::string power(std::uint16_t raw) { return codecOf("LMDPR0").shownOfInt(raw); }

// The fields are number, name, race ability, race variation, qualifying ability and qualifying
// variation, the order readTeamBlock assigns to LMDNB, LMDDN, LMDRA, LMDRV, LMDQA and LMDQV.
std::string driverValues(const GameTables& tb, int d) {
    return std::to_string(static_cast<std::int32_t>(tb.DriverNumbers[d])) + "," + withoutZeros(tb.DriverNames[d]) + "," +
           std::to_string(tb.Abilities[d].race) + "," + std::to_string(tb.Variations[d].race) + "," +
           std::to_string(tb.Abilities[d].qualifying) + "," + std::to_string(tb.Variations[d].qualifying);
}
} // namespace

void performanceToTables(Editor& ed) {
    const auto& s = ed.store;
    // Into a copy first: a value the file cannot hold leaves the tables as they were.
    GameTables tb = ed.tables;
    // Each field's file value is cut to 16 bits.
    auto u16 = [&s](const char* family, int i) { return static_cast<std::uint16_t>(fileInt(s, key(family, i))); };
    auto name = [&s](const char* family, int i) {
        // Checked against the code page; a performance file holds the whole name.
        const std::string k = key(family, i);
        FieldCodec whole = codecOf(k);
        // The codec is a copy, so clearing slotBytes affects only this conversion.
        whole.slotBytes = 0;
        return FieldCodec::shownOfText(whole.fileText(s.text(k), k));
    };
    for (int t = 0; t < kTeams; ++t) {
        tb.QualifyingPower[t] = u16("LMDPQ", t);
        tb.RacePower[t] = u16("LMDPR", t);
        tb.FailureRates[t] = u16("LMDFA", t);
        tb.GearCounts[t] = static_cast<std::uint32_t>(fileInt(s, key("PanelCG", t)));
        tb.TeamNames[t] = name("LMDTN", t);
        tb.EngineNames[t] = name("LMDEN", t);
    }
    for (int d = 0; d < kDrivers; ++d) {
        tb.DriverNumbers[d] = static_cast<std::uint32_t>(fileInt(s, key("LMDNB", d)));
        tb.DriverNames[d] = name("LMDDN", d);
        tb.Abilities[d] = {u16("LMDQA", d), u16("LMDRA", d)};
        tb.Variations[d] = {u16("LMDQV", d), u16("LMDRV", d)};
    }
    // Committed only after every field has converted, so an exception above leaves ed.tables
    // untouched.
    ed.tables = std::move(tb);
}

std::array<int, kTeams> michelinFlags(const ParameterStore& s) {
    std::array<int, kTeams> flags{};
    // A team gets 1 when UpDown t+1 is at position 1 and 0 otherwise, so team 0 reads UpDown1.
    for (int t = 0; t < kTeams; ++t) flags[t] = s.position(key("UpDown", t + 1)) == 1 ? 1 : 0;
    return flags;
}

std::string textPerformanceFile(const GameTables& tb, const std::array<int, kTeams>& tyreFlags) {
    Lines out;
    out.add("** RE3veru - Performance File **");
    out.add("");
    for (int t = 0; t < kTeams; ++t) {
        out.add("[Team #" + teamIndex(t) + "]");
        out.add("Name=" + withoutZeros(tb.TeamNames[t]) + "," + withoutZeros(tb.EngineNames[t]));
        // Race power comes before qualifying power, matching readTeamBlock, which sets LMDPR
        // before LMDPQ.
        out.add("Performance=" + power(tb.RacePower[t]) + "," + power(tb.QualifyingPower[t]) + "," +
                std::to_string(static_cast<std::int32_t>(tb.FailureRates[t])));
        out.add("First Driver=" + driverValues(tb, 2 * t));
        out.add("Second Driver=" + driverValues(tb, 2 * t + 1));
        out.add("");
    }
    out.add("");
    // The reader recognises the text layout only by this section and warns unless the version
    // reads 213.
    out.add("[File]");
    out.add("Version=213");
    out.add("");
    out.add("[Tyres]");
    for (int t = 0; t < kTeams; ++t) out.add("Team #" + teamIndex(t) + "=" + std::to_string(tyreFlags[t]));
    out.add("");
    out.add("[Gears]");
    for (int t = 0; t < kTeams; ++t)
        out.add("Team #" + teamIndex(t) + "=" + std::to_string(static_cast<std::int32_t>(tb.GearCounts[t])));
    return out.take();
}

std::string sectionedPerformanceFile(const GameTables& tb) {
    Lines out;
    // Both helpers write their header and then one "index=value" line per driver or team, counted
    // from 0.
    auto drivers = [&](const char* header, auto value) {
        out.add(header);
        for (int d = 0; d < kDrivers; ++d) out.add(std::to_string(d) + "=" + value(d));
    };
    auto teams = [&](const char* header, auto value) {
        out.add(header);
        for (int t = 0; t < kTeams; ++t) out.add(std::to_string(t) + "=" + value(t));
    };
    auto num = [](long long v) { return std::to_string(v); };
    drivers("[NBR]", [&](int d) { return num(static_cast<std::int32_t>(tb.DriverNumbers[d])); });
    drivers("[Name]", [&](int d) { return withoutZeros(tb.DriverNames[d]); });
    drivers("[QP]", [&](int d) { return num(tb.Abilities[d].qualifying); });
    drivers("[RP]", [&](int d) { return num(tb.Abilities[d].race); });
    drivers("[QA]", [&](int d) { return num(tb.Variations[d].qualifying); });
    drivers("[RA]", [&](int d) { return num(tb.Variations[d].race); });
    out.add("[TNBR]");
    // Team numbers are written as "22=0" through "32=10"; the reader skips this section unread.
    for (int t = 0; t < kTeams; ++t) out.add(std::to_string(t + 22) + "=" + std::to_string(t));
    teams("[TNAME]", [&](int t) { return withoutZeros(tb.TeamNames[t]); });
    teams("[TENG]", [&](int t) { return withoutZeros(tb.EngineNames[t]); });
    teams("[TQP]", [&](int t) { return num(tb.QualifyingPower[t]); });
    teams("[TRP]", [&](int t) { return num(tb.RacePower[t]); });
    teams("[TFAIL]", [&](int t) { return num(static_cast<std::int32_t>(tb.FailureRates[t])); });
    teams("[CGEARS]", [&](int t) { return num(static_cast<std::int32_t>(tb.GearCounts[t])); });
    return out.take();
}

} // namespace vt

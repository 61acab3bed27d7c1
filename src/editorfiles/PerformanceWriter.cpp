#include "veltrano/editorfiles/PerformanceFile.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/NumberText.h"
#include "veltrano/core/StoreKeys.h"

#include <cstdio>

namespace vt {

namespace {
constexpr long long kPowerOffset = 32817;

std::uint32_t modulo(long long v, long long m) { return static_cast<std::uint32_t>(((v % m) + m) % m); }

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
    std::string take() { return std::move(text_); }

private:
    std::string text_;
};

std::string power(std::uint16_t raw) { return std::to_string(static_cast<long long>(raw) - kPowerOffset); }

std::string driverValues(const GameTables& tb, int d) {
    return std::to_string(static_cast<std::int32_t>(tb.DriverNumbers[d])) + "," + withoutZeros(tb.DriverNames[d]) + "," +
           std::to_string(tb.Abilities[d].race) + "," + std::to_string(tb.Variations[d].race) + "," +
           std::to_string(tb.Abilities[d].qualifying) + "," + std::to_string(tb.Variations[d].qualifying);
}
} // namespace

void performanceToTables(Editor& ed) {
    const auto& s = ed.store;
    auto& tb = ed.tables;
    for (int t = 0; t < kTeams; ++t) {
        tb.QualifyingPower[t] = static_cast<std::uint16_t>(modulo(s.intValue(key("LMDPQ", t)) + kPowerOffset, 65536));
        tb.RacePower[t] = static_cast<std::uint16_t>(modulo(s.intValue(key("LMDPR", t)) + kPowerOffset, 65536));
        tb.FailureRates[t] = modulo(s.intValue(key("LMDFA", t)), 65536);
        tb.GearCounts[t] = modulo(s.intValue(key("PanelCG", t)), 256);
        tb.TeamNames[t] = s.text(key("LMDTN", t));
        tb.EngineNames[t] = s.text(key("LMDEN", t));
    }
    for (int d = 0; d < kDrivers; ++d) {
        tb.DriverNumbers[d] = modulo(s.intValue(key("LMDNB", d)), 256);
        tb.DriverNames[d] = s.text(key("LMDDN", d));
        tb.Abilities[d] = {static_cast<std::uint16_t>(modulo(s.intValue(key("LMDQA", d)), 65536)),
                           static_cast<std::uint16_t>(modulo(s.intValue(key("LMDRA", d)), 65536))};
        tb.Variations[d] = {static_cast<std::uint16_t>(modulo(s.intValue(key("LMDQV", d)), 65536)),
                            static_cast<std::uint16_t>(modulo(s.intValue(key("LMDRV", d)), 65536))};
    }
}

std::array<int, kTeams> michelinFlags(const ParameterStore& s) {
    std::array<int, kTeams> flags{};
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
        out.add("Performance=" + power(tb.RacePower[t]) + "," + power(tb.QualifyingPower[t]) + "," +
                std::to_string(static_cast<std::int32_t>(tb.FailureRates[t])));
        out.add("First Driver=" + driverValues(tb, 2 * t));
        out.add("Second Driver=" + driverValues(tb, 2 * t + 1));
        out.add("");
    }
    out.add("");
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

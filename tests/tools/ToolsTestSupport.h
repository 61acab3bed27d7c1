#pragma once
// An editor with every team tool bound, live updates on, a view that counts
// redraws and layout changes, and helpers that put values into the tables
// and fields quietly, the way Import All leaves them.
#include "veltrano/core/Defaults2001.h"
#include "ScriptedEditor.h"

#include "veltrano/core/NumberText.h"
#include "veltrano/core/StoreKeys.h"
#include "veltrano/tools/Module.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vt::test {

// "d3": a prefix and a number (written so that GCC 12's -Wrestrict stays quiet).
inline std::string numbered(const char* prefix, int n) {
    std::string s(prefix);
    s += std::to_string(n);
    return s;
}

struct ToolsView : ViewHost {
    int redraws = 0;
    int layoutChanges = 0;
    void requestRedraw() override { ++redraws; }
    void layoutChanged() override { ++layoutChanges; }
};

class ToolsTest : public ::testing::Test, protected ScriptedEditor {
protected:
    ToolsView view;

    ToolsTest() {
        ed.view = &view;
        registerTools(ed);
        for (int n : defaults2001::kImageNumbers) ed.state.ImageNames.push_back(std::to_string(n));
        // Every driver and team equal: ability 100, power 800 BHP.
        for (int d = 0; d < kDrivers; ++d) setDriver(d, numbered("driver ", d), 100, 100, d + 1);
        for (int t = 0; t < kTeams; ++t) setPower(t, 800, 800);
        ed.state.LiveUpdates = 1;
    }

    // Tables and fields of driver d, without running any rule.
    void setDriver(int d, const std::string& name, int qualifying, int race, int number = 1, int qv = 500,
                   int rv = 600) {
        auto& t = ed.tables;
        t.DriverNames[d] = name;
        t.DriverNumbers[d] = static_cast<std::uint32_t>(number);
        t.Abilities[d] = {static_cast<std::uint16_t>(qualifying), static_cast<std::uint16_t>(race)};
        t.Variations[d] = {static_cast<std::uint16_t>(qv), static_cast<std::uint16_t>(rv)};
        quiet(key("LMDDN", d), name);
        quiet(key("LMDNB", d), std::to_string(number));
        quiet(key("LMDQA", d), std::to_string(qualifying));
        quiet(key("LMDRA", d), std::to_string(race));
        quiet(key("LMDQV", d), std::to_string(qv));
        quiet(key("LMDRV", d), std::to_string(rv));
    }
    // Powers of team t in BHP, in the raw tables and the fields.
    void setPower(int t, int qualifyingBhp, int raceBhp) {
        ed.tables.QualifyingPower[t] = static_cast<std::uint16_t>(qualifyingBhp + 32817);
        ed.tables.RacePower[t] = static_cast<std::uint16_t>(raceBhp + 32817);
        quiet(key("LMDPQ", t), std::to_string(qualifyingBhp));
        quiet(key("LMDPR", t), std::to_string(raceBhp));
    }
    void quiet(const std::string& k, const std::string& text) { ed.store.setText(k, text, false); }

    // The list's rows split into columns.
    std::vector<std::vector<std::string>> rows() const {
        std::vector<std::vector<std::string>> out;
        for (const auto& item : ed.store.items("LMDPerflist")) {
            std::vector<std::string> cols;
            std::size_t start = 0;
            for (;;) {
                auto p = item.find(';', start);
                cols.push_back(item.substr(start, p == std::string::npos ? std::string::npos : p - start));
                if (p == std::string::npos) break;
                start = p + 1;
            }
            out.push_back(cols);
        }
        return out;
    }
    // The row of a driver by name (nullptr when absent).
    std::vector<std::string> rowOf(const std::string& name) const {
        for (auto& r : rows())
            if (!r.empty() && r[0] == name) return r;
        return {};
    }
    std::vector<std::string> namesInOrder() const {
        std::vector<std::string> v;
        for (auto& r : rows()) v.push_back(r[0]);
        return v;
    }
    std::vector<std::string> markedKeys() const {
        std::vector<std::string> v;
        for (const auto& e : ed.store.entries())
            if (e.marked) v.push_back(e.name);
        return v;
    }
};

} // namespace vt::test

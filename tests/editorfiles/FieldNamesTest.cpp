// Every field the user can meet has a human name: page, row and column as the
// window shows them, never the name of the control behind it.
#include "DemoEditor.h"

#include "veltrano/core/FieldNames.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>

namespace vt {
namespace {

TEST(FieldNames, EveryStoreKeyHasOneHumanNameOfItsOwn) {
    test::DemoEditor d;
    // Control and handler names the user must never read.
    const std::regex internal(R"((LMD|lmd|Panel|UpDown|TForm|CBCam|CBA?\d|SW[a-z]|Click|Memo\d|Image[DC]\b|Switch$))");
    std::map<std::string, std::string> owner;
    for (const Entry& e : d.ed.store.entries()) {
        std::string n = fieldName(e.name);
        SCOPED_TRACE(e.name + " -> " + n);
        EXPECT_FALSE(n.empty());
        EXPECT_FALSE(std::regex_search(n, internal));
        auto [it, fresh] = owner.emplace(n, e.name);
        EXPECT_TRUE(fresh) << "also the name of " << it->second;
    }
}

TEST(FieldNames, NamesFollowPageRowAndColumn) {
    const std::pair<const char*, const char*> cases[] = {
        {"LMDEdit3", "Cameras › Camera 2 › X"},
        {"LMDEdit1", "Cameras › Camera 10 › X"},
        {"LMDEdit155", "Cameras › Cockpit › Roll"},
        {"lmdedit136", "Cameras › T-Cam › Dir."},
        {"LMDEdit73", "Details › Camera 2 › Car details, front"},
        {"LMDEdit102", "Cameras › Chase Cameras › Z"},
        {"PanelAC0", "Teams › Ferrari › Arm colour, car 1"},
        {"PanelRC21", "Teams › McLaren › Rim colour, car 2"},
        {"LMDHP30", "Positions › Prost › Helmet Z"},
        {"LMDQA6", "Drivers › Driver 7 › Qualifying ability"},
        {"LMDTP5", "Positions › Wheel 2 › Y"},
        {"PanelTT22", "Teams › McLaren › Tyre brand"},
    };
    for (auto [k, name] : cases) EXPECT_EQ(fieldName(k), name) << k;
}

} // namespace
} // namespace vt

/*
 * Turns a store key into the readable name of its field, a path of page, row or team, and column
 * joined by a separator, for use in FieldCodec's messages. named first looks the whole lower-cased
 * key up among the single keys. If that fails, it splits the key into family and index and tries
 * camera keys, per-team and per-driver families, then the panel, save-choice and position families
 * by index range. fieldName falls back to the key itself when nothing matches.
 */
#include "veltrano/core/FieldNames.h"

#include "veltrano/core/ParameterStore.h"
#include "veltrano/core/Paths.h"
#include "veltrano/core/StoreKeys.h"

#include <map>

namespace vt {

// The separator placed between the parts of a name: a UTF-8 sequence with a space on each side.
const char* const kNameSeparator = " \xE2\x80\xBA ";

namespace {

// No separator goes before the first non-empty text, so an empty leading part vanishes: {"", "X"}
// gives "X".
std::string join(std::initializer_list<std::string> parts) {
    std::string out;
    for (const auto& p : parts) {
        if (!out.empty()) out += kNameSeparator;
        out += p;
    }
    return out;
}

// Indexes 0..10 use kTeamOrderNames; any other index gives a numbered name, so 11 gives Team 12.
std::string team(int t) { return t >= 0 && t < 11 ? kTeamOrderNames[t] : "Team " + std::to_string(t + 1); }
// Driver indexes count from 0, so index 0 is named Driver 1.
std::string driver(int d) { return "Driver " + std::to_string(d + 1); }

// Camera rows by base number, as the Cameras page labels them.
std::string cameraRow(int base) {
    // Bases 2..10 show one less, so base 2 is Camera 1, and base 1 wraps round to Camera 10.
    switch (base) {
    case 1: return "Camera 10";
    case 104: return "Virtual Cam";
    case 105: return "Cockpit";
    case 106: return "T-Cam";
    default: return "Camera " + std::to_string(base - 1);
    }
}

std::string cameraKey(int n) {
    static const char* const columns[10] = {"X", "Y", "Z", "Dir.", "Pitch", "Roll",
                                            "Car details, rear", "Car details, front",
                                            "Wheels details, rear", "Wheels details, front"};
    // These four keys in the camera range are not camera fields, so each gets a name of its own.
    switch (n) {
    case 101: return join({"Cameras", "Chase Cameras", "Y"});
    case 102: return join({"Cameras", "Chase Cameras", "Z"});
    case 103: return join({"Cameras", "T-Cam", "Y and Z"});
    case 107: return join({"Drivers", "Performance Calculator", "Ratio BHP/Ability"});
    default: break;
    }
    int base, column;
    // Keys 1..100 run in columns of ten: key 37 gives base 7 (Camera 6) and column 3 (Dir.).
    if (n >= 1 && n <= 100) {
        base = (n - 1) % 10 + 1;
        column = (n - 1) / 10;
    } else if (n >= 104 && n <= 196) {
        base = 104 + (n - 104) % 10;
        column = (n - 104) / 10;
        if (base > 106) return {};
    } else {
        return {};
    }
    // Columns 6..9 are the detail columns and sit on the Details page; the other columns sit on
    // the Cameras page.
    return join({column < 6 ? "Cameras" : "Details", cameraRow(base), columns[column]});
}

// Per-team families: page and column by family (index t, or t + 20 for car 2
// or the Z field).
struct TeamFamily {
    const char* page;
    const char* first;  // index t
    const char* second; // index t + 20
};
// Map keys are lower case, matched against the lower-cased family, and each map is built once on
// first use.
const std::map<std::string, TeamFamily>& teamFamilies() {
    static const std::map<std::string, TeamFamily> m = {
        {"lmdtc", {"Positions", "T-Cam Y", "T-Cam Z"}},
        {"lmdhp", {"Positions", "Helmet Y", "Helmet Z"}},
        {"lmdew", {"Positions", "Steering wheel Y", "Steering wheel Z"}},
        {"panelac", {"Teams", "Arm colour, car 1", "Arm colour, car 2"}},
        {"panelrc", {"Teams", "Rim colour, car 1", "Rim colour, car 2"}},
        {"lmdtn", {"Teams", "Team name", nullptr}},
        {"lmden", {"Teams", "Engine name", nullptr}},
        {"lmdpq", {"Teams", "Qualifying power (BHP)", nullptr}},
        {"lmdpr", {"Teams", "Race power (BHP)", nullptr}},
        {"lmdfa", {"Teams", "Failure %", nullptr}},
        {"panelcg", {"Teams", "Gears", nullptr}},
    };
    return m;
}

const std::map<std::string, const char*>& driverFamilies() {
    static const std::map<std::string, const char*> m = {
        {"lmdnb", "Number"},          {"lmddn", "Name"},         {"lmdqa", "Qualifying ability"},
        {"lmdqv", "Qualifying variation"}, {"lmdra", "Race ability"}, {"lmdrv", "Race variation"},
    };
    return m;
}

// Single keys, lower case.
const std::map<std::string, std::string>& singleKeys() {
    static const std::map<std::string, std::string> m = {
        {"status", "Status line"},
        {"perfsbutton", join({"Drivers", "Performance calculator button"})},
        {"switch", join({"Cameras", "Chase Cameras", "Rear or front"})},
        {"label1", join({"Carshapes", "Team operations", "First word"})},
        {"label2", join({"Carshapes", "Team operations", "Second word"})},
        {"swlod", join({"Carshapes", "High Quality Settings", "Force best carshapes"})},
        {"swftyre", join({"Carshapes", "High Quality Settings", "Force best front tyres"})},
        {"swrtyre", join({"Carshapes", "High Quality Settings", "Force best rear tyres"})},
        {"swhelmet", join({"Carshapes", "High Quality Settings", "Force best helmets"})},
        {"lmdf1year", join({"Carshapes", "Team Carshape Names", "Season order"})},
        {"lmddelteam", join({"Carshapes", "Delete files", "Team"})},
        {"lmdteam1", join({"Carshapes", "Team operations", "First team"})},
        {"lmdteam2", join({"Carshapes", "Team operations", "Second team"})},
        {"lmdteamop", join({"Carshapes", "Team operations", "Copy or swap"})},
        {"lmdimage1", join({"Images", "Swap team images", "First team"})},
        {"lmdimage2", join({"Images", "Swap team images", "Second team"})},
        {"swapd1", join({"Images", "Swap driver images", "First driver"})},
        {"swapd2", join({"Images", "Swap driver images", "Second driver"})},
        {"swapdrivers1", join({"Drivers", "Swap drivers", "First driver"})},
        {"swapdrivers2", join({"Drivers", "Swap drivers", "Second driver"})},
        {"lmdevent", join({"Drivers", "Drivers Operations", "Qualify or race"})},
        {"lmditem", join({"Drivers", "Drivers Operations", "Ability or variation"})},
        {"lmdamount", join({"Drivers", "Drivers Operations", "Amount"})},
        {"lmdsort", join({"Drivers", "Performance Calculator", "Sort by"})},
        {"lmdperflist", join({"Drivers", "Performance Calculator", "List"})},
        {"imaged1", join({"Images", "Team Images", "First driver"})},
        {"imaged2", join({"Images", "Team Images", "Second driver"})},
        {"imagec", join({"Images", "Team Images", "Grid car"})},
        {"memo1", join({"Images", "Team Images", "First driver's name"})},
        {"memo2", join({"Images", "Team Images", "Second driver's name"})},
        {"cbstwheel", join({"Choose Datas to Save", "Cockpit St. Wheel"})},
        {"cbdash", join({"Choose Datas to Save", "DashBoard"})},
        {"cbtyres", join({"Choose Datas to Save", "Tyres"})},
        {"tformsave.lmdbutton2", join({"Choose Datas to Save", "Select all button"})},
        {"lmdmissinglist", join({"Cars wad missing textures", "List"})},
    };
    return m;
}

std::string named(const std::string& key) {
    std::string lower = toLower(key);
    // A whole-key match comes first, so single keys such as status are found before any family
    // split.
    if (auto it = singleKeys().find(lower); it != singleKeys().end()) return it->second;
    auto [family, n] = ParameterStore::splitKey(key);
    std::string f = toLower(family);
    if (f == "lmdedit") return cameraKey(n);
    if (auto it = teamFamilies().find(f); it != teamFamilies().end()) {
        const TeamFamily& tf = it->second;
        // Indexes 0..10 name the first field, and 20..30 name the second only where a second
        // exists; any other index gets an empty name.
        if (n >= 0 && n < 11) return join({tf.page, team(n), tf.first});
        if (tf.second && n >= 20 && n < 31) return join({tf.page, team(n - 20), tf.second});
        return {};
    }
    if (auto it = driverFamilies().find(f); it != driverFamilies().end())
        return n >= 0 && n < 22 ? join({"Drivers", driver(n), it->second}) : std::string();
    // Tyre brand panels are offset by 21, so paneltt21 is the first team.
    if (f == "paneltt" && n >= 21 && n < 32) return join({"Teams", team(n - 21), "Tyre brand"});
    // updown 1..11 are the tyre brand arrows and updown 12..22 are the gear arrows, both covering
    // teams 1..11 in the same order.
    if (f == "updown" && n >= 1 && n <= 11) return join({"Teams", team(n - 1), "Tyre brand arrows"});
    if (f == "updown" && n >= 12 && n <= 22) return join({"Teams", team(n - 12), "Gear arrows"});
    if (f == "lmdslot" && n >= 0 && n < 11) return join({"Carshapes", "Team " + std::to_string(n + 1), "Carshape"});
    // Index 0, 1 or 2 picks X, Y or Z from the letter string.
    if (f == "lmdsw" && n >= 0 && n < 3) return join({"Positions", "Steering Wheel", std::string(1, "XYZ"[n])});
    if (f == "lmddb" && n >= 0 && n < 3) return join({"Positions", "Dash Boards", std::string(1, "XYZ"[n])});
    // Each wheel has three keys, so lmdtp5 gives Wheel 2, Y.
    if (f == "lmdtp" && n >= 1 && n <= 12)
        return join({"Positions", "Wheel " + std::to_string((n - 1) / 3 + 1), std::string(1, "XYZ"[(n - 1) % 3])});
    // Most panel ranges cover the eleven teams of one page; the rest label camera rows or picture
    // size notes.
    if (f == "panel") {
        if (n >= 46 && n <= 56) return join({"Teams", team(n - 46), "Team label"});
        if (n >= 150 && n <= 160) return join({"Positions", team(n - 150), "Team label"});
        if (n >= 115 && n <= 125) return join({"Images", team(n - 115), "Team label"});
        if (n >= 88 && n <= 98) return join({"Carshapes", "Team " + std::to_string(n - 87), "Slot label"});
        if (n >= 72 && n <= 82) return join({"Carshapes", "Team " + std::to_string(n - 71), "Season-order name"});
        if (n >= 126 && n <= 128) {
            static const char* const pictures[3] = {"First driver", "Second driver", "Grid car"};
            return join({"Images", "Team Images", std::string(pictures[n - 126]) + " size note"});
        }
        // Panels 25, 14, 24 and 67 label rows whose bases are out of sequence, while panels 15..23
        // label bases 2..10, Camera 1 to Camera 9.
        static const std::map<int, int> rows = {{25, 105}, {14, 106}, {24, 1}, {67, 104}};
        if (auto it = rows.find(n); it != rows.end()) return join({"Cameras", cameraRow(it->second), "Row label"});
        if (n >= 15 && n <= 23) return join({"Cameras", cameraRow(n - 13), "Row label"});
        if (n == 32) return join({"Cameras", "Chase Cameras", "Row label"});
        return {};
    }
    if (f == "tformsave.label" && n >= 1 && n <= 11) return join({"Choose Datas to Save", team(n - 1), "Team label"});
    // cbCam 1..14 follow the save dialog's row order, ending with Chases and All.
    if (f == "cbcam" && n >= 1 && n <= 14) {
        static const char* const rows[14] = {"Cockpit",  "T-Cam",    "Camera 1", "Camera 2", "Camera 3",
                                             "Camera 4", "Camera 5", "Camera 6", "Camera 7", "Camera 8",
                                             "Camera 9", "Camera 10", "Chases",  "All"};
        return join({"Choose Datas to Save", "Cameras", rows[n - 1]});
    }
    if ((f == "cb" || f == "cba") && n >= 1 && n <= 107) {
        // The tens digit gives the team and the units digit gives the column. For example, cb23 is
        // team index 2, St. Wheels, and a units digit of 0, 8 or 9 names nothing.
        int t = n / 10, c = n % 10;
        static const char* const columns[8] = {"T-Cams", "Helmets", "St. Wheels", "Arms", "Rims", "Tyre type", "Slot name"};
        if (t > 10) return {};
        // cba has one box per team, at units digit 1.
        if (f == "cba") return c == 1 ? join({"Choose Datas to Save", team(t), "All"}) : std::string();
        return c >= 1 && c <= 7 ? join({"Choose Datas to Save", team(t), columns[c - 1]}) : std::string();
    }
    return {};
}

} // namespace

// A key with no readable name is shown as the key itself.
std::string fieldName(const std::string& key) {
    std::string n = named(key);
    return n.empty() ? key : n;
}

} // namespace vt

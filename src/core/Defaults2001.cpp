/*
 * Holds the built-in default tables of namespace defaults2001: camera rows, per-team positions,
 * colours, tyre brands and team records, per-driver names and records, and a list of image
 * numbers. Every table is a fixed-size std::array that is initialised once here and never
 * computed. The tables sized by kTeams or kDrivers hold one entry per team or driver index.
 * kTeamData lists its teams in the order that the trailing comments on kTeamPositions name.
 */
#include "veltrano/core/Defaults2001.h"

namespace vt::defaults2001 {

// Thirteen camera rows. The number after each label is the row's base number, the same number that
// FieldNames' cameraRow turns into that label: 105 is Cockpit, 1 is Camera 10, 2 is Camera 1 and
// so on, 104 is Virtual Cam and 106 is T-Cam.
const std::array<CameraRow, 13> kCameras = {{
    {"Cockpit", 105, 0, -48, 14, 0, 0, 0},
    {"Camera 10", 1, 0, 160, 26, -180, 0, 0},
    {"Camera 1", 2, 40, -92, 32, 0, 0, 0},
    {"Camera 2", 3, 72, -228, 34, 0, 0, 0},
    {"Camera 3", 4, 30, -116, 13, -180, 0, 0},
    {"Camera 4", 5, -40, -220, 26, 175, 0, 0},
    {"Camera 5", 6, -30, -116, 13, -180, 0, 0},
    {"Camera 6", 7, -72, -228, 34, 0, 0, 0},
    {"Camera 7", 8, -40, -92, 32, 0, 0, 0},
    {"Camera 8", 9, 0, 160, 18, 0, 0, 0},
    {"Camera 9", 10, 40, 122, -16, 0, 0, 0},
    {"T-Cam", 106, 0, -80, 61, 0, -10, 0},
    {"Virtual Cam", 104, 69, -27, 65, -90, -39, 0},
}};

// One row of positions per team, in the order the trailing comments give; kTeamData names its
// teams in the same order.
const std::array<TeamPositions, kTeams> kTeamPositions = {{
    {-62, 63, -15, 1, 10, -11.0f},  // Ferrari
    {-62, 63, -15, 5, 4, -4.4f},    // McLaren
    {-62, 63, -15, 4, 11, -9.0f},   // Williams
    {-75, 62, -26, 2, 0, -10.0f},   // Benetton
    {-65, 63, -16, 1, 10, -13.0f},  // Bar
    {-65, 61, -22, 5, 8, -4.0f},    // Jordan
    {-70, 66, -22, 8, 8, -2.0f},    // Arrows
    {-75, 64, -28, 6, -6, 0.0f},    // Sauber
    {-75, 64, -25, 5, 0, -2.0f},    // Jaguar
    {-74, 70, -17, 1, 5, -11.0f},   // Minardi
    {-85, 58, -33, -3, -6, -17.0f}, // Prost
}};

// Six cockpit values, kept as floats.
const std::array<float, 6> kCockpitFloats = {-0.006f, -0.45f, 0.03f, -0.006f, -0.005f, 0.05f};

// Four points of three floats each. The first two points share their Y and Z, and so do the last
// two, with X of opposite sign within each pair.
const std::array<TyrePoint, 4> kTyrePoints = {{
    {0.6991f, -0.22925f, 1.1435f},
    {-0.7156f, -0.22925f, 1.1435f},
    {0.6967f, -0.2294f, -1.8051f},
    {-0.7133f, -0.2294f, -1.8051f},
}};
// Twelve whole numbers in four groups of three, paired like the points above. The first two groups
// share 114 and -23, the last two share -181 and -23, and within each pair the first numbers have
// opposite signs.
const std::array<int, 12> kTyrePositionKeys = {70, 114, -23, -72, 114, -23, 70, -181, -23, -71, -181, -23};

// One colour per team, each given as three components from 0 to 255.
const std::array<Rgb, kTeams> kArmColours = {{
    {238, 41, 36},
    {255, 251, 237},
    {67, 96, 145},
    {107, 183, 215},
    {244, 230, 159},
    {255, 231, 76},
    {202, 106, 28},
    {82, 114, 178},
    {41, 75, 57},
    {24, 23, 19},
    {33, 79, 131},
}};
// Rim colours, one per team, in the same three-component form.
const std::array<Rgb, kTeams> kRimColours = {{
    {54, 48, 38},
    {201, 205, 185},
    {199, 209, 207},
    {33, 32, 36},
    {0, 0, 1},
    {15, 11, 9},
    {32, 28, 26},
    {227, 220, 207},
    {123, 97, 41},
    {10, 10, 10},
    {233, 233, 225},
}};

// One tyre brand value per team; only the values 0, 1 and 2 occur.
const std::array<int, kTeams> kTyreBrands = {0, 2, 1, 1, 0, 0, 0, 0, 1, 1, 1};

// Each team's record holds two lower-case names followed by four numbers, with teams in
// kTeamPositions' order.
const std::array<TeamData, kTeams> kTeamData = {{
    {"ferrari", "ferrari", 855, 845, 963, 7},
    {"mclaren", "mercedes", 845, 840, 5782, 6},
    {"williams", "bmw", 860, 850, 4336, 6},
    {"benetton", "renault", 820, 815, 2891, 6},
    {"bar", "honda", 835, 825, 3854, 6},
    {"jordan", "honda", 835, 825, 3373, 6},
    {"arrows", "asiatech", 790, 790, 5300, 6},
    {"sauber", "petronas", 835, 830, 2891, 7},
    {"jaguar", "cosworth", 830, 825, 4818, 7},
    {"minardi", "european", 790, 790, 6746, 6},
    {"prost", "acer", 830, 825, 3854, 7},
}};

// Twenty-two driver names, all in lower case, indexed by driver number from 0.
const std::array<const char*, kDrivers> kDriverNames = {
    "michael schumacher", "rubens barrichello", "mika hakkinen",       "david coulthard",
    "ralf schumacher",    "juan pablo montoya", "giancarlo fisichella", "jenson button",
    "jacques villeneuve", "olivier panis",      "heinz-harald frentzen", "jarno trulli",
    "jos verstappen",     "enrique bernoldi",   "nick heidfeld",        "kimi raikkonen",
    "eddie irvine",       "luciano burti",      "tarso marques",        "fernando alonso",
    "jean alesi",         "gaston mazzacane",
};

// One record per driver index. The first value runs from 1 to 23 with 13 skipped.
const std::array<DriverData, kDrivers> kDriverData = {{
    {1, 16256, 128},  {2, 15936, 384},  {3, 15872, 576},  {4, 15872, 640},  {5, 15808, 512},  {6, 15616, 704},
    {7, 14720, 1024}, {8, 14464, 1152}, {9, 15424, 576},  {10, 15552, 448}, {11, 15552, 640}, {12, 15872, 416},
    {14, 14848, 832}, {15, 14720, 896}, {16, 15488, 512}, {17, 15360, 512}, {18, 15232, 512}, {19, 14976, 768},
    {20, 13952, 1024}, {21, 14592, 832}, {22, 14976, 640}, {23, 13952, 1152},
}};

// Thirty-three image numbers, kept in a fixed order.
const std::array<int, 33> kImageNumbers = {33,  61,  193, 63,  72,  272, 66,  62,  56,  55,  60,
                                           74,  270, 75,  68,  273, 70,  64,  269, 268, 304, 271,
                                           178, 179, 182, 184, 183, 186, 190, 189, 185, 187, 188};

} // namespace vt::defaults2001

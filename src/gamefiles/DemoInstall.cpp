#include "veltrano/gamefiles/DemoInstall.h"

#include "veltrano/core/Defaults2001.h"
#include "veltrano/core/Error.h"
#include "veltrano/core/FieldCodec.h"
#include "veltrano/core/GameForms.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/NumberText.h"
#include "veltrano/core/Paths.h"
#include "veltrano/gamefiles/DemoImages.h"
#include "veltrano/gamefiles/ExecutableTables.h"
#include "veltrano/gamefiles/PerformanceTable.h"
#include "veltrano/gamefiles/SavedState.h"
#include "veltrano/gamefiles/TeamImages.h"
#include "veltrano/gamefiles/TyreBrands.h"

#include <filesystem>

namespace vt {

namespace {
namespace d = defaults2001;

// Camera record of a row base (the virtual camera has none).
int recordOfBase(int base) { return base == 105 ? 0 : base == 106 ? 11 : base <= 10 ? base : -1; }

// Plausible detail levels (car rear, car front, wheel rear, wheel front).
const std::int16_t kCockpitDetail[4] = {0, 0, 0, 0};
const std::int16_t kTCamDetail[4] = {1, 0, 1, 0};
const std::int16_t kTvDetail[4] = {1, 1, 2, 2};

// Filler bytes standing for the rest of the files: a fixed pseudo-random
// sequence, so that a stray write anywhere shows.
Bytes filler(std::size_t n, std::uint32_t seed) {
    Bytes b(n);
    std::uint32_t x = seed;
    for (auto& v : b) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        v = static_cast<std::uint8_t>(x >> 24);
    }
    return b;
}

// A default value in the form a field's file holds it.
std::int16_t word(const char* field, long double shown) {
    return static_cast<std::int16_t>(codecOf(field).fileInt(shown, field));
}
std::uint16_t unsignedWord(const char* field, long double shown) {
    return static_cast<std::uint16_t>(codecOf(field).fileInt(shown, field));
}
float single(const char* field, long double shown) { return codecOf(field).fileFloat(shown, field); }

std::uint8_t versionFor(char layout) {
    if (layout == 'A' || layout == 'a') return 'f';
    if (layout == 'B' || layout == 'b') return 0;
    throw Error(std::string("Unknown executable layout \"") + layout + "\"; use A or B.");
}
} // namespace

GameTables demoGameTables(std::uint8_t version) {
    GameTables t;
    for (const auto& row : d::kCameras) {
        int r = recordOfBase(row.base);
        if (r < 0) continue;
        int z = row.base == 5 && version != 0 ? d::kCamera4ZOtherVersions : row.z;
        int y = row.y;
        if (r == 11) { // the T-cam record takes the first team's T-cam Y and Z
            y = d::kTeamPositions[0].tcamY;
            z = d::kTeamPositions[0].tcamZ;
        }
        auto& rec = t.CameraRecords[r];
        rec[0] = word("LMDEdit1", row.x);
        rec[1] = word("LMDEdit21", z);
        rec[2] = word("LMDEdit11", y);
        rec[3] = word("LMDEdit31", row.dir);
        rec[4] = word("LMDEdit41", row.pitch);
        rec[5] = word("LMDEdit51", row.roll);
        const std::int16_t* detail = r == 0 ? kCockpitDetail : r == 11 ? kTCamDetail : kTvDetail;
        for (int k = 0; k < 4; ++k) rec[6 + k] = detail[k];
    }
    t.ChaseY = word("LMDEdit101", d::kChaseCamera101);
    t.ChaseZ = word("LMDEdit102", d::kChaseCamera102);
    for (int i = 0; i < 6; ++i) t.CockpitFloats[i] = d::kCockpitFloats[i];
    t.WheelBase = {0.45f, -0.05f};
    for (int k = 0; k < kTeams; ++k) {
        const auto& p = d::kTeamPositions[k];
        t.TCamPositions[k] = {word("LMDTC20", p.tcamZ), word("LMDTC0", p.tcamY)};
        t.HelmetPositions[k] = {single("LMDHP20", p.helmetZ), single("LMDHP0", p.helmetY)};
        t.WheelPositions[k] = {single("LMDEW20", roundHalfEven(p.wheelZ, 1)), single("LMDEW0", p.wheelY)};
        t.ArmColours[k] = ColourToRaw(static_cast<std::uint32_t>(d::kArmColours[k].value()), true);
        t.RimColours[k] = ColourToRaw(static_cast<std::uint32_t>(d::kRimColours[k].value()), false);
        // As the game's slots hold them: capital first letter, the rest lower case.
        std::string name = d::kCarshapeNames[k];
        t.CarshapeNames[k] = carshapeNameFromSlot(reinterpret_cast<const std::uint8_t*>(name.data()), name.size());
        const auto& td = d::kTeamData[k];
        t.TeamNames[k] = td.teamName;
        t.EngineNames[k] = td.engineName;
        t.QualifyingPower[k] = unsignedWord("LMDPQ0", td.qualifyingBhp);
        t.RacePower[k] = unsignedWord("LMDPR0", td.raceBhp);
        t.FailureRates[k] = static_cast<std::uint32_t>(td.failure);
        t.GearCounts[k] = static_cast<std::uint32_t>(td.gears);
        t.TyreCodes[k] = brandCodeFor(d::kTyreBrands[k], kBridgestoneCode);
    }
    for (int k = 0; k < kDrivers; ++k) {
        const auto& dd = d::kDriverData[k];
        t.DriverNumbers[k] = static_cast<std::uint32_t>(dd.number);
        t.DriverNames[k] = d::kDriverNames[k];
        t.Abilities[k] = {static_cast<std::uint16_t>(dd.ability), static_cast<std::uint16_t>(dd.ability)};
        t.Variations[k] = {static_cast<std::uint16_t>(dd.variation), static_cast<std::uint16_t>(dd.variation)};
    }
    t.SecondTeamTyreName = kBrandTexts[d::kTyreBrands[1]];
    return t;
}

Bytes demoExecutable(char layout) {
    std::uint8_t version = versionFor(layout);
    const ExeLayout& l = exeLayoutFor(version);
    GameTables t = demoGameTables(version);
    Bytes exe = filler(kDemoExecutableSize, layout == 'B' || layout == 'b' ? 0x9E3779B9u : 0x7F4A7C15u);
    exe[0] = 'M';
    exe[1] = 'Z';
    exe[kVersionByteOffset] = version;
    // The game's own number formats in the switch fields: all four off.
    executablePatches(t, version, QualitySwitches{}).applyTo(exe);
    performanceTablePatches(t, version).applyTo(exe);
    PatchList rest;
    rest.slot(l.secondTeamTyreText, t.SecondTeamTyreName, kTyreTextSlot);
    rest.f32(l.wheelBase, t.WheelBase[0]);
    rest.f32(l.wheelBase + 4, t.WheelBase[1]);
    rest.applyTo(exe);
    return exe;
}

Bytes demoSavedState() {
    GameTables t = demoGameTables(0);
    Bytes sav = filler(kDemoSavedStateSize, 0x2545F491u);
    savedStatePatches(t).applyTo(sav);
    tyreCodePatches(t).applyTo(sav);
    auto sum = savedStateChecksumOf(sav);
    std::copy(sum.begin(), sum.end(), sav.end() - 4);
    return sav;
}

void writeDemoGameFiles(const std::string& dir, char layout) {
    Bytes exe = demoExecutable(layout);
    std::string images = joinPath(dir, "MenuData/PC/GP2001/images");
    std::error_code ec;
    std::filesystem::create_directories(images, ec);
    if (ec) throw FileError("Cannot create the folder \"" + images + "\": " + ec.message());
    writeFileAtomic(joinPath(dir, "GP4.exe"), exe);
    writeFileAtomic(joinPath(dir, "f1gstate.sav"), demoSavedState());
    for (int e = 0; e < 22; ++e) writeFileAtomic(joinPath(images, defaultImageFile(e)), encodeGpi(demoDriverImage(e)));
    for (int k = 0; k < kTeams; ++k)
        writeFileAtomic(joinPath(images, defaultImageFile(22 + k)), encodeGpi(demoGridImage(k)));
}

} // namespace vt

/*
 * Reads the game executable's tables into GameTables and builds the PatchList that writes them
 * back. Offsets come from the ExeLayout chosen by the version, so readVersionByte runs first and
 * its result is passed to the other functions. Reading opens one Region for each stretch of the
 * file it needs. Writing only queues patches, which the caller applies later. Switch bytes count
 * only when they match one of the known patterns.
 */
#include "veltrano/gamefiles/ExecutableTables.h"

#include "veltrano/core/Bytes.h"
#include "veltrano/core/CodePage.h"
#include "veltrano/core/FieldCodec.h"
#include "veltrano/core/FileIO.h"

#include <cstring>

namespace vt {

namespace {
const std::uint8_t kShortOn[2] = {0x30, 0x00};             // "0"
const std::uint8_t kShortOff[2] = {0x25, 0x64};            // "%d"
const std::uint8_t kHelmetOn[4] = {0x30, 0x30, 0x00, 0x00}; // "00"
const std::uint8_t kHelmetOff[4] = {0x25, 0x30, 0x32, 0x64}; // "%02d"

// One table of the executable, read at its offset.
struct Region {
    Bytes data;
    ByteReader reader;
    Region(const std::string& path, std::uint64_t offset, std::size_t n)
        : data(readAt(path, offset, n)), reader(data, path) {}
};

const char* kExecutableWhat = "a GP4 executable";
} // namespace

std::uint8_t readVersionByte(const std::string& exePath) {
    // The single byte at kVersionByteOffset is mapped by versionFromRawByte. That value selects
    // every layout used below.
    return versionFromRawByte(readAt(exePath, kVersionByteOffset, 1)[0]);
}

std::optional<QualitySwitches> readExecutableTables(const std::string& path, std::uint8_t version, GameTables& t) {
    const ExeLayout& l = exeLayoutFor(version);
    // The size is checked once, up front. After that, no Region read can run past the end of the
    // file.
    requireFileSize(path, requiredExecutableSize(l), kExecutableWhat);
    {
        Region r(path, l.cockpitBase, 60);
        for (int i = 0; i < 6; ++i) {
            r.reader.seek(kCockpitFloatOffsets[i]);
            t.CockpitFloats[i] = r.reader.f32();
        }
    }
    // Team 4's rim colour sits at its own offset. The other teams' colours are packed together at
    // rimOthers.
    t.RimColours[4] = Region(path, l.rimTeam4, 4).reader.u32();
    {
        Region r(path, l.rimOthers, 9 * 8 + 4);
        for (int team = 0; team < kTeams; ++team) {
            // Team 4 was read above. Entries here are 8 bytes apart, with a 4-byte gap after each
            // colour. This matches executablePatches writing at rimOthers + 8 * k.
            if (team == 4) continue;
            t.RimColours[team] = r.reader.u32();
            if (r.reader.remaining() > 0) r.reader.skip(4);
        }
    }
    {
        // Wheels, helmets, T-cams, arm colours and wheel base values lie in
        // one stretch.
        Region r(path, l.extWheels, l.wheelBase + 8 - l.extWheels);
        // Every seek is relative to extWheels. The Region reaches wheelBase + 8 so that both wheel
        // base floats fit.
        auto& rd = r.reader;
        rd.seek(0);
        for (auto& p : t.WheelPositions) { p.z = rd.f32(); p.y = rd.f32(); }
        rd.seek(l.helmets - l.extWheels);
        for (auto& p : t.HelmetPositions) { p.z = rd.f32(); p.y = rd.f32(); }
        rd.seek(l.tcams - l.extWheels);
        // T-cam positions are 16-bit integers, 4 bytes per team. The other position tables here
        // are float pairs, 8 bytes per team.
        for (auto& p : t.TCamPositions) { p.z = rd.i16(); p.y = rd.i16(); }
        rd.seek(l.armColours - l.extWheels);
        for (auto& c : t.ArmColours) c = rd.u32();
        rd.seek(l.wheelBase - l.extWheels);
        t.WheelBase[0] = rd.f32();
        t.WheelBase[1] = rd.f32();
    }
    {
        // Each camera record is a run of 16-bit words starting at kCameraRecordsOffset. They are
        // kCameraRecordBytes apart.
        Region r(path, l.cameraBase, kCameraRecordsOffset + 12 * kCameraRecordBytes);
        auto& rd = r.reader;
        t.ChaseY = rd.i16();
        rd.seek(kChaseZOffset);
        t.ChaseZ = rd.i16();
        rd.seek(kCameraRecordsOffset);
        for (auto& rec : t.CameraRecords)
            for (auto& w : rec) w = rd.i16();
    }
    // One Region spans from the front tyre switch to 2 bytes past the carshape switch. The at()
    // lambda turns a file offset into a pointer inside it.
    Region sw(path, l.frontTyreSwitch, l.carshapeSwitch + 2 - l.frontTyreSwitch);
    auto at = [&](std::uint32_t off) { return sw.data.data() + (off - l.frontTyreSwitch); };
    const std::uint8_t* front = at(l.frontTyreSwitch);
    // When the front switch matches neither pattern, no switches are returned. executablePatches
    // then leaves all four switch locations untouched.
    if (std::memcmp(front, kShortOn, 2) != 0 && std::memcmp(front, kShortOff, 2) != 0) return std::nullopt;
    QualitySwitches s;
    s.frontTyre = std::memcmp(front, kShortOn, 2) == 0;
    s.rearTyre = std::memcmp(at(l.rearTyreSwitch), kShortOn, 2) == 0;
    // The helmet switch is compared over 4 bytes. The other three switches are compared over 2.
    s.helmet = std::memcmp(at(l.helmetSwitch), kHelmetOn, 4) == 0;
    s.carshape = std::memcmp(at(l.carshapeSwitch), kShortOn, 2) == 0;
    return s;
}

// Zero bytes are skipped rather than ending the name. A capital letter is lowercased unless it
// sits at slot position 0. For example, "FERRARI" becomes "Ferrari", but a slot holding {0, 'A',
// 'B'} becomes "ab".
std::string carshapeNameFromSlot(const std::uint8_t* slot, std::size_t width) {
    std::string name;
    for (std::size_t i = 0; i < width; ++i) {
        char c = static_cast<char>(slot[i]);
        if (c == 0) continue;
        if (i > 0 && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        name.push_back(c);
    }
    return codePageToUtf8(name);
}

bool readCarshapeNames(const std::string& path, std::uint8_t version, GameTables& t) {
    // Returns false and leaves t unchanged for a version whose name table has no known offset.
    if (!carshapeNamesKnown(version)) return false;
    const ExeLayout& l = exeLayoutFor(version);
    Bytes b = readAt(path, l.carshapeNames, kTeams * kCarshapeSlot);
    for (int team = 0; team < kTeams; ++team) t.CarshapeNames[team] = carshapeNameFromSlot(b.data() + team * kCarshapeSlot, kCarshapeSlot);
    return true;
}

// Builds the patches in no file order. PatchList copies them in the order they were added.
// WheelBase is read but not written back.
PatchList executablePatches(const GameTables& t, std::uint8_t version, const std::optional<QualitySwitches>& switches) {
    const ExeLayout& l = exeLayoutFor(version);
    PatchList p;
    for (int i = 0; i < 6; ++i) p.f32(l.cockpitBase + kCockpitFloatOffsets[i], t.CockpitFloats[i]);
    // Switches are patched only when the read found them. Each one gets either its on pattern or
    // its off pattern.
    if (switches) {
        auto two = [](bool on) { return on ? Bytes(kShortOn, kShortOn + 2) : Bytes(kShortOff, kShortOff + 2); };
        p.bytes(l.frontTyreSwitch, two(switches->frontTyre));
        p.bytes(l.rearTyreSwitch, two(switches->rearTyre));
        p.bytes(l.helmetSwitch, switches->helmet ? Bytes(kHelmetOn, kHelmetOn + 4) : Bytes(kHelmetOff, kHelmetOff + 4));
        p.bytes(l.carshapeSwitch, two(switches->carshape));
    }
    p.i16(l.cameraBase, t.ChaseY);
    p.i16(l.cameraBase + kChaseZOffset, t.ChaseZ);
    // Each record writes 10 words, 2 bytes apart, starting at the record's base offset.
    for (int r = 0; r < kCameraRecords; ++r)
        for (int w = 0; w < 10; ++w) p.i16(l.cameraBase + kCameraRecordsOffset + r * kCameraRecordBytes + 2 * w, t.CameraRecords[r][w]);
    for (int team = 0; team < kTeams; ++team) {
        p.f32(l.extWheels + 8 * team, t.WheelPositions[team].z);
        p.f32(l.extWheels + 8 * team + 4, t.WheelPositions[team].y);
    }
    // Names are written only for versions with a known name table. The slot is zero-padded or
    // truncated to kCarshapeSlot bytes.
    if (carshapeNamesKnown(version))
        for (int team = 0; team < kTeams; ++team) p.slot(l.carshapeNames + kCarshapeSlot * team, carshapeFileText(t.CarshapeNames[team], team, true),
                   kCarshapeSlot);
    for (int team = 0; team < kTeams; ++team) {
        p.i16(l.tcams + 4 * team, t.TCamPositions[team].z);
        p.i16(l.tcams + 4 * team + 2, t.TCamPositions[team].y);
    }
    for (int team = 0; team < kTeams; ++team) {
        p.f32(l.helmets + 8 * team, t.HelmetPositions[team].z);
        p.f32(l.helmets + 8 * team + 4, t.HelmetPositions[team].y);
    }
    for (int team = 0; team < kTeams; ++team) p.u32(l.armColours + 4 * team, t.ArmColours[team]);
    p.u32(l.rimTeam4, t.RimColours[4]);
    // The companion value is derived, not stored. It is rimCompanionAddend plus team 4's colour.
    p.u32(l.rimTeam4Companion, l.rimCompanionAddend + t.RimColours[4]);
    // The index k counts only the teams other than 4. This packs their colours 8 bytes apart, as
    // the read loop expects.
    int k = 0;
    for (int team = 0; team < kTeams; ++team) {
        if (team == 4) continue;
        p.u32(l.rimOthers + 8 * k, t.RimColours[team]);
        ++k;
    }
    return p;
}

} // namespace vt

// Team files of the first layout: no header, every entry present, 556 bytes
// (580 with the cockpit floats). Read only.
#include "TeamFileDisplay.h"
#include "veltrano/core/Bytes.h"
#include "veltrano/editorfiles/BulkUpdate.h"
#include "veltrano/editorfiles/StoreRecords.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/NumberText.h"
#include "veltrano/core/StoreKeys.h"

namespace vt {

namespace {
constexpr std::size_t kOldSize = 556;
constexpr std::size_t kOldSizeWithCockpit = 580;
constexpr std::uint32_t kBridgestoneCode = 0x03350335;
} // namespace

void readOldTeamFile(Editor& ed, const std::string& path, const Bytes& data) {
    if (data.size() < kOldSize)
        throw FileError(path + ": a team file without header must hold " + std::to_string(kOldSize) + " bytes, this one has " +
                        std::to_string(data.size()));
    // Read into a copy of the tables and checked whole before anything is
    // shown or kept: a file found bad part-way changes nothing.
    ByteReader in(data, path);
    GameTables tb = ed.tables;
    std::array<CameraRecord, 12> cams;
    for (int r = 0; r < 12; ++r) {
        for (auto& v : cams[r]) v = in.i16();
        tb.CameraRecords[r] = toGameForm(r, cams[r]);
    }
    std::int16_t chaseY = in.i16(), chaseZ = in.i16();
    tb.ChaseY = wrap16(2LL * chaseY);
    tb.ChaseZ = wrap16(2LL * chaseZ);
    for (auto& p : tb.TCamPositions) {
        p.z = in.i16();
        p.y = in.i16();
    }
    for (auto& p : tb.HelmetPositions) {
        p.z = in.f32();
        p.y = in.f32();
    }
    for (auto& c : tb.ArmColours) c = in.u32();
    for (auto& c : tb.RimColours) c = in.u32();
    std::array<float, 12> tyres;
    for (auto& v : tyres) v = in.f32();
    std::array<std::uint32_t, 11> codes;
    for (auto& c : codes) c = in.u32();
    bool cockpit = data.size() == kOldSizeWithCockpit;
    if (cockpit)
        for (int i : {kDashX, kDashZ, kDashY, kWheelX, kWheelZ, kWheelY}) tb.CockpitFloats[i] = in.f32();

    for (int t = 0; t < 11; ++t) {
        requireShowable(path, tb.HelmetPositions[t].y, 100, true, "the helmet Y of " + std::string(kTeamOrderNames[t]));
        requireShowable(path, tb.HelmetPositions[t].z, 100, true, "the helmet Z of " + std::string(kTeamOrderNames[t]));
    }
    requireShowableTyrePositions(path, tyres);
    if (cockpit) {
        for (int i : {kDashX, kDashZ, kDashY}) requireShowable(path, tb.CockpitFloats[i], 200, false, "the dashboard position");
        for (int i : {kWheelX, kWheelZ, kWheelY})
            requireShowable(path, tb.CockpitFloats[i], 100, false, "the cockpit steering wheel position");
    }
    ed.tables = tb;

    BulkUpdate bulk(ed);
    auto& s = ed.store;
    for (int r = 0; r < 12; ++r) showCameraRecord(s, r, cams[r], CameraForm::Shown);
    s.setText("LMDEdit101", formatInt(chaseY));
    s.setText("LMDEdit102", formatInt(chaseZ));
    showTeamsFromTables(ed, false);
    for (int t = 0; t < 11; ++t) setTyreBrand(ed, t, codes[t] == kBridgestoneCode ? 0 : 1);
    showTyrePositions(ed, tyres);
    if (cockpit) showCockpitFromTables(ed);
    finishTeamLoad(ed);
}

} // namespace vt

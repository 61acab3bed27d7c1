// Team files of the first layout: no header, every entry present, 556 bytes
// (580 with the cockpit floats). Read only.
#include "TeamFileDisplay.h"
#include "veltrano/core/Bytes.h"
#include "veltrano/editorfiles/BulkUpdate.h"
#include "veltrano/editorfiles/StoreRecords.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/FieldCodec.h"
#include "veltrano/core/GameForms.h"
#include "veltrano/core/NumberText.h"
#include "veltrano/core/StoreKeys.h"

namespace vt {

namespace {
// The only size check is the minimum; any size of at least 556 other than exactly 580 is read as
// the layout without cockpit floats.
constexpr std::size_t kOldSize = 556;
constexpr std::size_t kOldSizeWithCockpit = 580;
// A team whose tyre code equals this value gets brand 0 below; any other code gives brand 1.
constexpr std::uint32_t kBridgestoneCode = 0x03350335;
} // namespace

void readOldTeamFile(Editor& ed, const std::string& path, const Bytes& data) {
    if (data.size() < kOldSize)
        throw FileError(path + ": a team file without header must hold " + std::to_string(kOldSize) + " bytes, this one has " +
                        std::to_string(data.size()));
    // Read into a copy of the tables and checked whole before anything is
    // shown or kept: a file found bad part-way changes nothing.
    ByteReader in(data, path);
    // The copy is named tb and becomes ed.tables only after every check below has passed.
    GameTables tb = ed.tables;
    // The codec of the first chase field bounds every camera position and both chase values.
    const FieldCodec& position = codecOf("LMDEdit101");
    for (int r = 0; r < 12; ++r) {
        CameraRecord shown;
        for (auto& v : shown) v = in.i16();
        // toGameForm converts the shown record into tb.CameraRecords[r] and returns false when a
        // position lies outside what the fields can show.
        if (!toGameForm(r, shown, tb.CameraRecords[r]))
            throw FormatError(path + ": camera record " + std::to_string(r) +
                              " holds a position beyond what the camera fields show (" + position.rangeText() +
                              "); the file was not loaded and nothing was changed.");
    }
    // The file order is twelve camera records, chase Y, chase Z, T-cam positions, helmet
    // positions, arm and rim colours, twelve tyre floats, eleven tyre codes, then optionally six
    // cockpit floats.
    std::int16_t chaseY = in.i16(), chaseZ = in.i16();
    for (std::int16_t x : {chaseY, chaseZ})
        if (x < position.minimum() || x > position.maximum())
            throw FormatError(path + ": the chase camera position " + std::to_string(x) +
                              " is beyond what its fields show (" + position.rangeText() +
                              "); the file was not loaded and nothing was changed.");
    // Range-checked above and then converted to the form kept in the tables.
    tb.ChaseY = static_cast<std::int16_t>(position.fileInt(chaseY, "LMDEdit101"));
    tb.ChaseZ = static_cast<std::int16_t>(position.fileInt(chaseZ, "LMDEdit102"));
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
    // Only exactly 580 bytes means the six cockpit floats follow.
    bool cockpit = data.size() == kOldSizeWithCockpit;
    if (cockpit)
        for (int i : {kDashX, kDashZ, kDashY, kWheelX, kWheelZ, kWheelY}) tb.CockpitFloats[i] = in.f32();

    // Every float is checked before ed.tables is replaced, so a value that cannot be shown throws
    // with the tables and the store unchanged.
    for (int t = 0; t < 11; ++t) {
        requireShowable(path, tb.HelmetPositions[t].y, key("LMDHP", t), "the helmet Y of " + std::string(kTeamOrderNames[t]));
        requireShowable(path, tb.HelmetPositions[t].z, key("LMDHP", t + 20), "the helmet Z of " + std::string(kTeamOrderNames[t]));
    }
    requireShowableTyrePositions(path, tyres);
    if (cockpit) {
        for (int i : {kDashX, kDashZ, kDashY}) requireShowable(path, tb.CockpitFloats[i], cockpitField(i), "the dashboard position");
        for (int i : {kWheelX, kWheelZ, kWheelY})
            requireShowable(path, tb.CockpitFloats[i], cockpitField(i), "the cockpit steering wheel position");
    }
    ed.tables = tb;

    // Shown only after the commit, inside one bulk update that lasts to the end of the function.
    BulkUpdate bulk(ed);
    auto& s = ed.store;
    for (int r = 0; r < 12; ++r) showCameraRecord(s, r, tb.CameraRecords[r]);
    showFileInt(s, "LMDEdit101", tb.ChaseY);
    showFileInt(s, "LMDEdit102", tb.ChaseZ);
    showTeamsFromTables(ed, false);
    for (int t = 0; t < 11; ++t) setTyreBrand(ed, t, codes[t] == kBridgestoneCode ? 0 : 1);
    showTyrePositions(ed, tyres);
    // Reads ed.tables, which now equals tb.
    if (cockpit) showCockpitFromTables(ed.store, ed.tables);
    finishTeamLoad(ed);
}

} // namespace vt

#include "veltrano/editorfiles/TeamFile.h"

#include "TeamFileDisplay.h"
#include "veltrano/editorfiles/BulkUpdate.h"
#include "veltrano/editorfiles/StoreRecords.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/NumberText.h"

namespace vt {


namespace {
SaveSelection readHeader(ByteReader& in, int version) {
    SaveSelection m;
    in.seek(2);
    for (std::uint16_t* v : {&m.cameraMask, &m.tcamMask, &m.helmetMask, &m.armMask, &m.rimMask, &m.tyreMask, &m.miscMask})
        *v = in.u16();
    if (version == 4) {
        m.wheelMask = in.u16();
        m.slotMask = in.u16();
    }
    return m;
}

void checkMasks(const std::string& path, const SaveSelection& m) {
    bool ok = !(m.cameraMask & ~kCameraBits) && !(m.miscMask & ~kMiscBits);
    for (std::uint16_t t : {m.tcamMask, m.helmetMask, m.armMask, m.rimMask, m.tyreMask, m.wheelMask, m.slotMask})
        ok = ok && !(t & ~kTeamBits);
    if (!ok)
        throw FormatError(path + ": this team file selects camera records, teams or values that do not exist; "
                                 "it was not loaded.");
}

PairF readPairF(ByteReader& in) {
    PairF p;
    p.z = in.f32();
    p.y = in.f32();
    return p;
}

void readVersioned(Editor& ed, const std::string& path, const Bytes& data, int version) {
    std::size_t headerSize = version == 4 ? 20 : 16;
    if (data.size() < headerSize) throw FileError(path + ": the file ends inside its header");
    ByteReader in(data, path);
    SaveSelection m = readHeader(in, version);
    checkMasks(path, m);
    std::size_t needed = headerSize + teamFileSectionBytes(version, m);
    if (data.size() < needed)
        throw FileError(path + ": the file ends before the sections its header announces (" + std::to_string(needed) +
                        " bytes needed, " + std::to_string(data.size()) + " found)");

    BulkUpdate bulk(ed);
    auto& s = ed.store;
    auto& tb = ed.tables;
    for (int t = 0; t < 11; ++t) teamValuesToTables(ed, t);

    for (int r : maskToIndexList(m.cameraMask)) {
        CameraRecord w;
        for (auto& v : w) v = in.i16();
        tb.CameraRecords[r] = toGameForm(r, w);
        showCameraRecord(s, r, w, CameraForm::Shown);
    }
    if (m.miscMask & kMiscChase) {
        std::int16_t y = in.i16(), z = in.i16();
        tb.ChaseY = wrap16(2LL * y);
        tb.ChaseZ = wrap16(2LL * z);
        s.setText("LMDEdit101", formatInt(y));
        s.setText("LMDEdit102", formatInt(z));
    }
    for (int t : maskToIndexList(m.tcamMask)) {
        tb.TCamPositions[t].z = in.i16();
        tb.TCamPositions[t].y = in.i16();
    }
    for (int t : maskToIndexList(m.helmetMask)) tb.HelmetPositions[t] = readPairF(in);
    if (version == 4)
        for (int t : maskToIndexList(m.wheelMask)) tb.WheelPositions[t] = readPairF(in);
    for (int t : maskToIndexList(m.armMask)) tb.ArmColours[t] = in.u32();
    for (int t : maskToIndexList(m.rimMask)) tb.RimColours[t] = in.u32();
    std::vector<std::pair<int, long long>> refused;
    for (int t : maskToIndexList(m.tyreMask)) {
        std::int32_t brand = in.i32();
        if (!setTyreBrand(ed, t, brand)) refused.emplace_back(t, brand);
    }
    if (m.miscMask & kMiscTyrePositions) {
        std::array<float, 12> xyz;
        for (auto& v : xyz) v = in.f32();
        showTyrePositions(ed, xyz);
    }
    if (m.miscMask & kMiscDashboard)
        for (int i : {kDashX, kDashZ, kDashY}) tb.CockpitFloats[i] = in.f32();
    if (m.miscMask & kMiscCockpitWheel)
        for (int i : {kWheelX, kWheelZ, kWheelY}) tb.CockpitFloats[i] = in.f32();
    if (version == 4)
        for (int t = 0; t < 11; ++t)
            if (m.slotMask & (1u << t)) {
                auto raw = in.bytes(32);
                tb.CarshapeNames[t] = carshapeNameOfSlot(std::string(raw.begin(), raw.end()));
            }
    ed.preview.carshapeName = tb.CarshapeNames[0];

    showTeamsFromTables(ed, version == 4);
    if (version == 4 && !tb.CarshapeNames[0].empty()) {
        if (ed.hasCommand("ApplyCarshapeNames")) ed.call("ApplyCarshapeNames");
        else if (auto& step = ed.importSteps[static_cast<int>(ImportStep::ApplyCarshapeNames)]) step();
    }
    showCockpitFromTables(ed);
    finishTeamLoad(ed);
    reportRefusedTyres(ed, path, refused);
}
} // namespace

void readTeamFile(Editor& ed, const std::string& path) {
    Bytes data = readFile(path);
    if (data.size() < 2) throw FileError(path + ": the file is too short to be a team file");
    int version = data[0] | (data[1] << 8);
    if (version == 3 || version == 4) readVersioned(ed, path, data, version);
    else readOldTeamFile(ed, path, data);
}

} // namespace vt

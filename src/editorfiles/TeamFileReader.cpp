/*
 * Reads team files. A little-endian version word of 3 or 4 selects the versioned layout, and any
 * other value goes to the older headerless reader. A versioned file is handled in three phases:
 * the header masks are read and checked, every section they announce is read into
 * VersionedSections and checked against the fields' ranges, and only then, under a BulkUpdate, are
 * the tables and fields changed. A file that fails in the first two phases therefore leaves the
 * editor untouched. Version 4 adds external-wheel pairs and carshape-name slots to version 3.
 */
#include "veltrano/editorfiles/TeamFile.h"

#include "TeamFileDisplay.h"
#include "veltrano/editorfiles/BulkUpdate.h"
#include "veltrano/editorfiles/StoreRecords.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/FieldCodec.h"
#include "veltrano/core/GameForms.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/NumberText.h"
#include "veltrano/core/StoreKeys.h"

#include <bit>
#include <optional>
#include <utility>
#include <vector>

namespace vt {


namespace {
SaveSelection readHeader(ByteReader& in, int version) {
    SaveSelection m;
    // Skips the two version bytes. Seven masks follow in this order, and version 4 adds the wheel
    // and slot masks, for 16 or 20 header bytes in all.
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
    // Any bit outside the known camera, misc or team bits refuses the whole file before any
    // section is read.
    bool ok = !(m.cameraMask & ~kCameraBits) && !(m.miscMask & ~kMiscBits);
    for (std::uint16_t t : {m.tcamMask, m.helmetMask, m.armMask, m.rimMask, m.tyreMask, m.wheelMask, m.slotMask})
        ok = ok && !(t & ~kTeamBits);
    if (!ok)
        throw FormatError(path + ": this team file selects camera records, teams or values that do not exist; "
                                 "it was not loaded.");
}

// The file stores Z before Y.
PairF readPairF(ByteReader& in) {
    PairF p;
    p.z = in.f32();
    p.y = in.f32();
    return p;
}

// The values of one section by record or team number, in file order; a
// mask has at most twelve bits, so they are kept in place.
template <class T> class Listed {
public:
    // There is no bounds check, so callers must add at most twelve items. MaskBits yields at most
    // twelve bits and the slot loop at most eleven.
    void emplace_back(int n, T value) { items_[size_++] = {n, std::move(value)}; }
    const std::pair<int, T>* begin() const { return items_.data(); }
    const std::pair<int, T>* end() const { return items_.data() + size_; }

private:
    std::array<std::pair<int, T>, 12> items_{};
    std::size_t size_ = 0;
};

// The numbers of a mask's bits, highest first, as the sections list them.
class MaskBits {
public:
    // Only the low twelve bits are kept, the same bits that teamFileSectionBytes counts and
    // maskToIndexList lists.
    explicit MaskBits(std::uint16_t mask) : mask_(mask & 0xFFFu) {}
    struct Iterator {
        unsigned rest;
        // The current item is the highest remaining bit. For example, rest 0b1010 gives bit_width
        // 4, so the item is 3.
        int operator*() const { return std::bit_width(rest) - 1; }
        Iterator& operator++() {
            // Clears that bit, and iteration stops when rest reaches 0, which equals end(). For
            // example, 0x0805 yields 11, 2 and then 0.
            rest &= ~(1u << (std::bit_width(rest) - 1));
            return *this;
        }
        bool operator!=(const Iterator& o) const { return rest != o.rest; }
    };
    Iterator begin() const { return {mask_}; }
    Iterator end() const { return {0}; }

private:
    unsigned mask_;
};

// Every section of a versioned file, read and checked before any of it is
// shown: a file found bad part-way changes nothing.
struct VersionedSections {
    Listed<CameraRecord> cameras;
    // Both values are kept as the file holds them; they are converted only after checking.
    std::optional<std::pair<std::int16_t, std::int16_t>> chase; // y, z as shown
    Listed<PairI16> tcams;
    Listed<PairF> helmets, wheels;
    Listed<std::uint32_t> arms, rims;
    Listed<std::int32_t> tyreTypes;
    std::optional<std::array<float, 12>> tyrePositions;
    std::optional<std::array<float, 3>> dashboard, steeringWheel; // X, Z, Y
    Listed<std::string> carshapeNames;
};

// Reads the sections in the fixed order buildTeamFile writes them. readVersioned has already
// checked the file's length against the masks, so these reads stay inside the data.
VersionedSections readSections(ByteReader& in, const SaveSelection& m, int version) {
    VersionedSections v;
    // Each camera record is read as stored, in shown form, and converted only after checkSections.
    for (int r : MaskBits(m.cameraMask)) {
        CameraRecord w;
        for (auto& x : w) x = in.i16();
        v.cameras.emplace_back(r, w);
    }
    // The chase pair is stored as y and then z.
    if (m.miscMask & kMiscChase) {
        std::int16_t y = in.i16(), z = in.i16();
        v.chase.emplace(y, z);
    }
    for (int t : MaskBits(m.tcamMask)) {
        PairI16 p;
        p.z = in.i16();
        p.y = in.i16();
        v.tcams.emplace_back(t, p);
    }
    for (int t : MaskBits(m.helmetMask)) v.helmets.emplace_back(t, readPairF(in));
    if (version == 4)
        for (int t : MaskBits(m.wheelMask)) v.wheels.emplace_back(t, readPairF(in));
    for (int t : MaskBits(m.armMask)) v.arms.emplace_back(t, in.u32());
    for (int t : MaskBits(m.rimMask)) v.rims.emplace_back(t, in.u32());
    for (int t : MaskBits(m.tyreMask)) v.tyreTypes.emplace_back(t, in.i32());
    if (m.miscMask & kMiscTyrePositions) {
        auto& xyz = v.tyrePositions.emplace();
        for (auto& x : xyz) x = in.f32();
    }
    if (m.miscMask & kMiscDashboard) {
        auto& f = v.dashboard.emplace();
        for (auto& x : f) x = in.f32();
    }
    if (m.miscMask & kMiscCockpitWheel) {
        auto& f = v.steeringWheel.emplace();
        for (auto& x : f) x = in.f32();
    }
    // Slots are read lowest team first, unlike the mask sections, which run highest first. The
    // writer uses the same order.
    if (version == 4)
        for (int t = 0; t < 11; ++t)
            if (m.slotMask & (1u << t)) {
                auto raw = in.bytes(32);
                v.carshapeNames.emplace_back(
                    t, carshapeNameOfSlot(std::string_view(reinterpret_cast<const char*>(raw.data()), raw.size())));
            }
    return v;
}

// Every check throws a FormatError before anything is shown, so the file is taken whole or not at
// all.
void checkSections(const std::string& path, const VersionedSections& v) {
    for (const auto& [r, w] : v.cameras) {
        CameraRecord game;
        // The converted record is only a check here and is discarded. The conversion is done again
        // when the record is applied.
        if (!toGameForm(r, w, game))
            throw FormatError(path + ": camera record " + std::to_string(r) +
                              " holds a position beyond what the camera fields show (" + codecOf("LMDEdit1").rangeText() +
                              "); the file was not loaded and nothing was changed.");
    }
    if (v.chase) {
        // Both the y and the z value are checked against LMDEdit101's range.
        const FieldCodec& c = codecOf("LMDEdit101");
        for (std::int16_t x : {v.chase->first, v.chase->second})
            if (x < c.minimum() || x > c.maximum())
                throw FormatError(path + ": the chase camera position " + std::to_string(x) +
                                  " is beyond what its fields show (" + c.rangeText() +
                                  "); the file was not loaded and nothing was changed.");
    }
    // The names of the values are only built for one that fails.
    auto shows = [](const char* family, int i, float x) { return codecOf(key(family, i)).showsInRange(x); };
    for (const auto& [t, p] : v.helmets) {
        // When both values fit, no message text is built. Otherwise requireShowable throws on the
        // first value that fails.
        if (shows("LMDHP", t, p.y) && shows("LMDHP", t + 20, p.z)) continue;
        requireShowable(path, p.y, key("LMDHP", t), "the helmet Y of " + std::string(kTeamOrderNames[t]));
        requireShowable(path, p.z, key("LMDHP", t + 20), "the helmet Z of " + std::string(kTeamOrderNames[t]));
    }
    for (const auto& [t, p] : v.wheels) {
        if (shows("LMDEW", t, p.y) && shows("LMDEW", t + 20, p.z)) continue;
        requireShowable(path, p.y, key("LMDEW", t), "the steering wheel Y of " + std::string(kTeamOrderNames[t]));
        requireShowable(path, p.z, key("LMDEW", t + 20), "the steering wheel Z of " + std::string(kTeamOrderNames[t]));
    }
    if (v.tyrePositions) requireShowableTyrePositions(path, *v.tyrePositions);
    // In file order: X, Z, Y.
    const int order[2][3] = {{kDashX, kDashZ, kDashY}, {kWheelX, kWheelZ, kWheelY}};
    if (v.dashboard)
        for (int i = 0; i < 3; ++i) requireShowable(path, (*v.dashboard)[i], cockpitField(order[0][i]), "the dashboard position");
    if (v.steeringWheel)
        for (int i = 0; i < 3; ++i)
            requireShowable(path, (*v.steeringWheel)[i], cockpitField(order[1][i]), "the cockpit steering wheel position");
}

// Which of team t's values a file with these sections does not replace.
TeamValues keptByFile(const SaveSelection& m, int version, int t) {
    // Returns true for each value the file does not carry for team t. Those values are copied from
    // the fields into the tables, so the tables start from what is shown before the file's own
    // values overwrite them. A version 3 file never replaces wheels.
    auto has = [t](std::uint16_t mask) { return (mask & (1u << t)) != 0; };
    TeamValues keep;
    keep.tcam = !has(m.tcamMask);
    keep.helmet = !has(m.helmetMask);
    keep.wheel = version != 4 || !has(m.wheelMask);
    keep.arm = !has(m.armMask);
    keep.rim = !has(m.rimMask);
    return keep;
}

void readVersioned(Editor& ed, const std::string& path, const Bytes& data, int version) {
    // These are the header sizes given above: seven masks or nine, plus the version word.
    std::size_t headerSize = version == 4 ? 20 : 16;
    if (data.size() < headerSize) throw FileError(path + ": the file ends inside its header");
    ByteReader in(data, path);
    SaveSelection m = readHeader(in, version);
    checkMasks(path, m);
    // The length is checked once against every announced section. For example, version 3 with two
    // camera records and one T-cam needs 16 + 40 + 4 = 60 bytes.
    std::size_t needed = headerSize + teamFileSectionBytes(version, m);
    if (data.size() < needed)
        throw FileError(path + ": the file ends before the sections its header announces (" + std::to_string(needed) +
                        " bytes needed, " + std::to_string(data.size()) + " found)");
    const VersionedSections v = readSections(in, m, version);
    checkSections(path, v);

    // Live updates stay off from here on. finishTeamLoad turns them back on before its preview
    // rules run, and if the load throws, the destructor restores them.
    BulkUpdate bulk(ed);
    auto& s = ed.store;
    auto& tb = ed.tables;
    // The teams' values the file leaves as they are come from the fields.
    for (int t = 0; t < 11; ++t) teamValuesToTables(ed, t, keptByFile(m, version, t));

    for (const auto& [r, w] : v.cameras) {
        // This conversion already succeeded in checkSections, so the table receives the game-form
        // record.
        toGameForm(r, w, tb.CameraRecords[r]);
        showCameraRecord(s, r, tb.CameraRecords[r]);
    }
    if (v.chase) {
        auto [y, z] = *v.chase;
        const FieldCodec& c = codecOf("LMDEdit101");
        // Both values use LMDEdit101's codec, with the field name passed to fileInt differing
        // between them.
        tb.ChaseY = static_cast<std::int16_t>(c.fileInt(y, "LMDEdit101"));
        tb.ChaseZ = static_cast<std::int16_t>(c.fileInt(z, "LMDEdit102"));
        showFileInt(s, "LMDEdit101", tb.ChaseY);
        showFileInt(s, "LMDEdit102", tb.ChaseZ);
    }
    for (const auto& [t, p] : v.tcams) tb.TCamPositions[t] = p;
    for (const auto& [t, p] : v.helmets) tb.HelmetPositions[t] = p;
    for (const auto& [t, p] : v.wheels) tb.WheelPositions[t] = p;
    for (const auto& [t, c] : v.arms) tb.ArmColours[t] = c;
    for (const auto& [t, c] : v.rims) tb.RimColours[t] = c;
    std::vector<std::pair<int, long long>> refused;
    for (const auto& [t, brand] : v.tyreTypes)
        if (!setTyreBrand(ed, t, brand)) refused.emplace_back(t, brand);
    if (v.tyrePositions) showTyrePositions(ed, *v.tyrePositions);
    if (v.dashboard) {
        const auto& f = *v.dashboard;
        tb.CockpitFloats[kDashX] = f[0];
        tb.CockpitFloats[kDashZ] = f[1];
        tb.CockpitFloats[kDashY] = f[2];
    }
    if (v.steeringWheel) {
        const auto& f = *v.steeringWheel;
        tb.CockpitFloats[kWheelX] = f[0];
        tb.CockpitFloats[kWheelZ] = f[1];
        tb.CockpitFloats[kWheelY] = f[2];
    }
    for (const auto& [t, name] : v.carshapeNames) tb.CarshapeNames[t] = name;
    // When the file carries no slot for team 0, the preview keeps the name the table already held.
    ed.preview.carshapeName = tb.CarshapeNames[0];

    showTeamsFromTables(ed, version == 4);
    // This applies only to version 4 with a non-empty name for team 0. A command named
    // ApplyCarshapeNames is preferred, then the import step if one is set.
    if (version == 4 && !tb.CarshapeNames[0].empty()) {
        if (ed.hasCommand("ApplyCarshapeNames")) ed.call("ApplyCarshapeNames");
        else if (auto& step = ed.importSteps[static_cast<int>(ImportStep::ApplyCarshapeNames)]) step();
    }
    showCockpitFromTables(ed.store, ed.tables);
    // The cockpit fields are shown from the tables before the preview rules run, and the refused
    // brands are reported only after the load has finished.
    finishTeamLoad(ed);
    reportRefusedTyres(ed, path, refused);
}
} // namespace

void readTeamFile(Editor& ed, const std::string& path) {
    Bytes data = readFile(path);
    if (data.size() < 2) throw FileError(path + ": the file is too short to be a team file");
    // The first two bytes form a little-endian version word. Every value other than 3 or 4 is
    // handed to the older reader.
    int version = data[0] | (data[1] << 8);
    if (version == 3 || version == 4) readVersioned(ed, path, data, version);
    else readOldTeamFile(ed, path, data);
}

} // namespace vt

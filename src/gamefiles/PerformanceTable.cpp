/*
 * Reads the performance table of the executable into GameTables and builds the patches that write
 * it back. Both directions use the same field order. That order is qualifying power, race power,
 * ability and variation pairs, failure rates as 16-bit words, then gear counts as bytes.
 */
#include "veltrano/gamefiles/PerformanceTable.h"

#include "veltrano/core/FileIO.h"
#include "veltrano/gamefiles/ExeLayout.h"

namespace vt {

void readPerformanceTable(const std::string& path, std::uint8_t version, GameTables& t) {
    const ExeLayout& l = exeLayoutFor(version);
    // The size check comes before reading, so a short file fails with a size message instead of a
    // read error.
    requireFileSize(path, requiredExecutableSize(l), "a GP4 executable");
    Bytes b = readAt(path, l.performanceTable, kPerformanceTableBytes);
    ByteReader r(b, path);
    for (auto& v : t.QualifyingPower) v = r.u16();
    for (auto& v : t.RacePower) v = r.u16();
    for (auto& a : t.Abilities) { a.qualifying = r.u16(); a.race = r.u16(); }
    for (auto& a : t.Variations) { a.qualifying = r.u16(); a.race = r.u16(); }
    for (auto& v : t.FailureRates) v = r.u16();
    for (auto& v : t.GearCounts) v = r.u8();
}

PatchList performanceTablePatches(const GameTables& t, std::uint8_t version) {
    // The offset o advances by each field's width. This makes each value land right after the
    // previous one, mirroring the read order.
    std::uint64_t o = exeLayoutFor(version).performanceTable;
    PatchList p;
    for (auto v : t.QualifyingPower) { p.u16(o, v); o += 2; }
    for (auto v : t.RacePower) { p.u16(o, v); o += 2; }
    for (auto a : t.Abilities) { p.u16(o, a.qualifying); p.u16(o + 2, a.race); o += 4; }
    for (auto a : t.Variations) { p.u16(o, a.qualifying); p.u16(o + 2, a.race); o += 4; }
    // Only the low 16 bits of each failure rate, and the low 8 bits of each gear count, are
    // written.
    for (auto v : t.FailureRates) { p.u16(o, static_cast<std::uint16_t>(v & 0xFFFF)); o += 2; }
    for (auto v : t.GearCounts) { p.u8(o, static_cast<std::uint8_t>(v & 0xFF)); o += 1; }
    return p;
}

} // namespace vt

/*
 * Reads the driver numbers and the driver, team and engine names of the saved-state file into the
 * tables, turns them back into byte patches in the game's code page, and computes the file's
 * four-byte trailing checksum. The checksum covers every byte before the last four, so it has to
 * be written after all other changes to the file. One checksum overload rewrites the file on disk.
 * The other changes only the content held by a write transaction, so it can follow patches applied
 * in that same transaction.
 */
#include "veltrano/gamefiles/SavedState.h"

#include "veltrano/core/CodePage.h"
#include "veltrano/core/Error.h"
#include "veltrano/core/FieldCodec.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/GameWriteTransaction.h"
#include "veltrano/core/StoreKeys.h"

#include <algorithm>

namespace vt {

using namespace savedstate;

void requireSavedStateSize(const std::string& path) { requireFileSize(path, kMinimumSize, "a GP4 saved-state file"); }

void readSavedState(const std::string& path, GameTables& t) {
    requireSavedStateSize(path);
    // A single read spans from the driver numbers to the end of the eleventh engine-name slot, so
    // every field below comes from this one buffer.
    Bytes b = readAt(path, kDriverNumbers, kEngineNames + 11 * kTeamNameSlot - kDriverNumbers);
    ByteReader r(b, path);
    for (auto& n : t.DriverNumbers) n = r.u8();
    // Seek targets are relative to the buffer's start, which sits at kDriverNumbers in the file.
    r.seek(kDriverNames - kDriverNumbers);
    // The names are held as the window shows them, in Unicode.
    for (auto& n : t.DriverNames) n = codePageToUtf8(r.slot(kDriverNameSlot));
    r.seek(kTeamNames - kDriverNumbers);
    for (auto& n : t.TeamNames) n = codePageToUtf8(r.slot(kTeamNameSlot));
    r.seek(kEngineNames - kDriverNumbers);
    for (auto& n : t.EngineNames) n = codePageToUtf8(r.slot(kTeamNameSlot));
}

PatchList savedStatePatches(const GameTables& t) {
    PatchList p;
    // Only the low 8 bits are stored; for example, 300 is written as 44.
    for (int d = 0; d < kDrivers; ++d) p.u8(kDriverNumbers + d, static_cast<std::uint8_t>(t.DriverNumbers[d] & 0xFF));
    // In the game's code page, cut to the slot by its bytes.
    auto slot = [&p](std::uint64_t at, const char* family, int i, const std::string& name, std::size_t width) {
        // The key names the field, and that field's codec turns the Unicode name into the bytes
        // written to the slot.
        const std::string k = key(family, i);
        p.slot(at, codecOf(k).fileText(name, k), width);
    };
    for (int d = 0; d < kDrivers; ++d) slot(kDriverNames + kDriverNameSlot * d, "LMDDN", d, t.DriverNames[d], kDriverNameSlot);
    for (int i = 0; i < kTeams; ++i) slot(kTeamNames + kTeamNameSlot * i, "LMDTN", i, t.TeamNames[i], kTeamNameSlot);
    for (int i = 0; i < kTeams; ++i) slot(kEngineNames + kTeamNameSlot * i, "LMDEN", i, t.EngineNames[i], kTeamNameSlot);
    return p;
}

std::array<std::uint8_t, 4> savedStateChecksumOf(std::span<const std::uint8_t> file) {
    std::uint16_t sum = 0, acc = 0;
    // The last four bytes hold the checksum itself and are left out; a file shorter than four
    // bytes sums nothing.
    std::size_t n = file.size() >= 4 ? file.size() - 4 : 0;
    for (std::size_t i = 0; i < n; ++i) {
        std::uint8_t b = file[i];
        sum = static_cast<std::uint16_t>(sum + b);
        // The accumulator is rotated left by 3 bits within 16 bits before each byte is added; for
        // example, 0x8001 rotates to 0x000C.
        acc = static_cast<std::uint16_t>(static_cast<std::uint16_t>((acc << 3) | (acc >> 13)) + b);
    }
    std::uint16_t a = static_cast<std::uint16_t>(sum + 0x8065);
    std::uint16_t c = static_cast<std::uint16_t>(acc + 0x8465);
    // Each sum is stored low byte first, first a and then c.
    return {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(a >> 8), static_cast<std::uint8_t>(c),
            static_cast<std::uint8_t>(c >> 8)};
}

void SavedStateChecksum(const std::string& path) {
    Bytes file = readFile(path);
    if (file.size() < 4)
        throw FormatError("The file \"" + path + "\" is too short to hold a checksum; it was not changed.");
    auto sum = savedStateChecksumOf(file);
    // Called before writeAt, while the file is still unchanged.
    keepOriginalCopy(path);
    writeAt(path, file.size() - 4, sum);
}

void SavedStateChecksum(GameWriteTransaction& tx, const std::string& path) {
    Bytes& file = tx.content(path);
    if (file.size() < 4)
        throw FormatError("The file \"" + path + "\" is too short to hold a checksum; it was not changed.");
    auto sum = savedStateChecksumOf(file);
    // Overwrites the last four bytes of the transaction's buffer in place, so the checksum covers
    // patches already applied to that buffer.
    std::copy(sum.begin(), sum.end(), file.end() - 4);
}

} // namespace vt

/*
 * Collects byte patches at file offsets and applies them to a buffer. Numeric setters encode
 * values little-endian and queue one patch each. Patches are copied in the order they were added,
 * so a later patch over the same bytes wins. Sizes are checked before any byte is copied, so a
 * file that is too short is left unchanged.
 */
#include "veltrano/gamefiles/PatchList.h"

#include "veltrano/core/Error.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/GameWriteTransaction.h"

#include <algorithm>
#include <cstring>

namespace vt {

void PatchList::bytes(std::uint64_t offset, Bytes b) { patches_.push_back(Patch{offset, std::move(b)}); }

void PatchList::u8(std::uint64_t offset, std::uint8_t v) { bytes(offset, Bytes{v}); }

void PatchList::u16(std::uint64_t offset, std::uint16_t v) {
    // Stored low byte first. For example, 0x1234 becomes the bytes {0x34, 0x12}.
    bytes(offset, Bytes{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)});
}

void PatchList::u32(std::uint64_t offset, std::uint32_t v) {
    Bytes b(4);
    for (int i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
    bytes(offset, std::move(b));
}

void PatchList::f32(std::uint64_t offset, float v) {
    std::uint32_t bits;
    // Copies the float's bit pattern unchanged and writes it as a little-endian u32.
    std::memcpy(&bits, &v, 4);
    u32(offset, bits);
}

// Always writes exactly width bytes. Shorter text is padded with zeros, and longer text is cut off
// at width.
void PatchList::slot(std::uint64_t offset, const std::string& text, std::size_t width) {
    Bytes b(width, 0);
    for (std::size_t i = 0; i < width && i < text.size(); ++i) b[i] = static_cast<std::uint8_t>(text[i]);
    bytes(offset, std::move(b));
}

// Returns the offset one past the last patched byte, or 0 when there are no patches.
std::uint64_t PatchList::end() const {
    std::uint64_t e = 0;
    for (const auto& p : patches_) e = std::max<std::uint64_t>(e, p.offset + p.bytes.size());
    return e;
}

void PatchList::applyTo(Bytes& data) const {
    // Checked before copying, so either every patch lands or none does.
    if (end() > data.size()) throw FormatError("The data is too short for the tables written into it");
    for (const auto& p : patches_) std::copy(p.bytes.begin(), p.bytes.end(), data.begin() + static_cast<std::ptrdiff_t>(p.offset));
}

void requireFileSize(const std::string& path, std::uint64_t minimumSize, const std::string& what) {
    std::uint64_t size = fileSize(path);
    if (size < minimumSize)
        throw FormatError("The file \"" + path + "\" is too short to be " + what + " (" + std::to_string(size) +
                          " bytes, at least " + std::to_string(minimumSize) + " needed); it was not changed.");
}

void PatchList::writeTo(GameWriteTransaction& tx, const std::string& path, std::uint64_t minimumSize,
                        const std::string& what) const {
    Bytes& data = tx.content(path);
    // The file must reach both the caller's minimum and the end of the last patch. For example, a
    // minimum of 1000 with a patch ending at 1200 requires 1200 bytes.
    std::uint64_t needed = std::max(minimumSize, end());
    if (data.size() < needed)
        throw FormatError("The file \"" + path + "\" is too short to be " + what + " (" + std::to_string(data.size()) +
                          " bytes, at least " + std::to_string(needed) + " needed); it was not changed.");
    applyTo(data);
}

} // namespace vt

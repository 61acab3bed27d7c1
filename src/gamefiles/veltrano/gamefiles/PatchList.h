#pragma once
// An ordered list of byte patches for one game file. The writers of the
// executable and the saved-state file describe what they change as patches,
// so that exactly the listed bytes are written and nothing else.
#include "veltrano/core/Bytes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class GameWriteTransaction;

struct Patch {
    std::uint64_t offset = 0;
    Bytes bytes;
};

class PatchList {
public:
    void bytes(std::uint64_t offset, Bytes b);
    void u8(std::uint64_t offset, std::uint8_t v);
    void u16(std::uint64_t offset, std::uint16_t v);
    void i16(std::uint64_t offset, std::int16_t v) { u16(offset, static_cast<std::uint16_t>(v)); }
    void u32(std::uint64_t offset, std::uint32_t v);
    void f32(std::uint64_t offset, float v);
    // The text's bytes and zero bytes up to the width; a longer text is cut
    // at the width so that the next slot stays intact.
    void slot(std::uint64_t offset, const std::string& text, std::size_t width);

    const std::vector<Patch>& patches() const { return patches_; }
    bool empty() const { return patches_.empty(); }
    // The end of the furthest patch.
    std::uint64_t end() const;

    // Applies the patches to a buffer (the buffer must hold them; checked).
    void applyTo(Bytes& data) const;
    // Applies the patches to the file's new content in the write
    // transaction. Refuses with a FormatError naming the file, before
    // anything is written, when the file is shorter than minimumSize or than
    // the patches need.
    void writeTo(GameWriteTransaction& tx, const std::string& path, std::uint64_t minimumSize, const std::string& what) const;

private:
    std::vector<Patch> patches_;
};

// Refuses a file shorter than minimumSize with a message naming it.
void requireFileSize(const std::string& path, std::uint64_t minimumSize, const std::string& what);

} // namespace vt

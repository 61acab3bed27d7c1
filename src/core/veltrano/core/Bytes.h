/*
 * Reads and writes little-endian numbers and fixed-width text in byte buffers. ByteReader moves a
 * cursor over a borrowed span, and each read goes through need, which throws FormatError through
 * fail before any byte past the end is touched. putU16, putU32 and putF32 overwrite bytes already
 * in a Bytes buffer. ByteWriter appends to a buffer it owns. Both sides use the same byte order,
 * so a value written by ByteWriter::u32 reads back unchanged with ByteReader::u32.
 */
#pragma once
// Bounds-checked little-endian access to byte buffers. Every read checks the
// remaining length, so a truncated or hostile file becomes a FormatError that
// names the source and the offset, never an overrun.
#include "veltrano/core/Error.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace vt {

using Bytes = std::vector<std::uint8_t>;

class ByteReader {
public:
    // The span is not copied, so the buffer must outlive the reader and every span that bytes()
    // returns.
    ByteReader(std::span<const std::uint8_t> data, std::string source)
        : data_(data), source_(std::move(source)) {}

    std::size_t size() const { return data_.size(); }
    std::size_t pos() const { return pos_; }
    std::size_t remaining() const { return data_.size() - pos_; }
    bool atEnd() const { return pos_ >= data_.size(); }
    const std::string& source() const { return source_; }

    // Seeking to exactly size() is allowed and leaves atEnd() true; the error names the requested
    // offset, not the cursor.
    void seek(std::size_t pos) {
        if (pos > data_.size()) fail(pos, "offset past the end");
        pos_ = pos;
    }
    void skip(std::size_t n) { need(n); pos_ += n; }

    std::uint8_t u8() { need(1); return data_[pos_++]; }
    std::uint16_t u16() {
        need(2);
        // For example, bytes 0x34 0x12 give 0x1234.
        std::uint16_t v = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    // The same bits reinterpreted: 0xFFFF reads as -1.
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32() {
        need(4);
        std::uint32_t v = static_cast<std::uint32_t>(data_[pos_]) | (static_cast<std::uint32_t>(data_[pos_ + 1]) << 8) |
                          (static_cast<std::uint32_t>(data_[pos_ + 2]) << 16) | (static_cast<std::uint32_t>(data_[pos_ + 3]) << 24);
        pos_ += 4;
        return v;
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    // The low word comes first; with only 4 to 7 bytes left, the first u32 advances the cursor
    // before the second one throws.
    std::uint64_t u64() {
        std::uint64_t lo = u32();
        return lo | (static_cast<std::uint64_t>(u32()) << 32);
    }
    float f32() {
        // memcpy copies the bit pattern unchanged, so 0x3F800000 reads as 1.0f.
        std::uint32_t bits = u32();
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    // Returns a view into the same buffer; no bytes are copied.
    std::span<const std::uint8_t> bytes(std::size_t n) {
        need(n);
        auto s = data_.subspan(pos_, n);
        pos_ += n;
        return s;
    }
    // A fixed-width text slot: every zero byte is removed, wherever it stands.
    std::string slot(std::size_t width) {
        // For example, width 4 over 'A', 0, 'B', 0 gives "AB".
        auto s = bytes(width);
        std::string out;
        for (auto c : s)
            if (c != 0) out.push_back(static_cast<char>(c));
        return out;
    }

    [[noreturn]] void fail(std::size_t at, const std::string& what) const {
        throw FormatError(source_ + ": " + what + " at offset " + std::to_string(at));
    }

private:
    void need(std::size_t n) const {
        // Comparing n with the remaining length, rather than adding pos_ + n, keeps a huge n from
        // wrapping around.
        if (n > data_.size() - pos_) fail(pos_, "unexpected end of data (" + std::to_string(n) + " bytes wanted)");
    }
    std::span<const std::uint8_t> data_;
    std::string source_;
    std::size_t pos_ = 0;
};

// Little-endian stores into a buffer; the caller guarantees the room (checked).
inline void putU16(Bytes& b, std::size_t at, std::uint16_t v) {
    // at() throws std::out_of_range when the last byte would fall outside, before any byte is
    // stored.
    b.at(at + 1);
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void putU32(Bytes& b, std::size_t at, std::uint32_t v) {
    // The same check covers all four bytes.
    b.at(at + 3);
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void putF32(Bytes& b, std::size_t at, float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    putU32(b, at, bits);
}

// Appending writers, for files built from scratch.
class ByteWriter {
public:
    // A mutable reference, so a field appended earlier can be patched in place with putU32.
    Bytes& data() { return data_; }
    std::size_t size() const { return data_.size(); }
    void u8(std::uint8_t v) { data_.push_back(v); }
    void u16(std::uint16_t v) { u8(static_cast<std::uint8_t>(v)); u8(static_cast<std::uint8_t>(v >> 8)); }
    void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    void u32(std::uint32_t v) { for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i))); }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void u64(std::uint64_t v) { u32(static_cast<std::uint32_t>(v)); u32(static_cast<std::uint32_t>(v >> 32)); }
    void f32(float f) { std::uint32_t bits; std::memcpy(&bits, &f, 4); u32(bits); }
    void bytes(std::span<const std::uint8_t> s) { data_.insert(data_.end(), s.begin(), s.end()); }
    void text(const std::string& s) { data_.insert(data_.end(), s.begin(), s.end()); }
    void slot(const std::string& s, std::size_t width) {
        // Longer text is cut to width with no terminator; shorter text is padded with zeros, so
        // "AB" at width 4 writes 'A', 'B', 0, 0.
        for (std::size_t i = 0; i < width; ++i) u8(i < s.size() ? static_cast<std::uint8_t>(s[i]) : 0);
    }
    void zeros(std::size_t n) { data_.insert(data_.end(), n, 0); }

private:
    Bytes data_;
};

} // namespace vt

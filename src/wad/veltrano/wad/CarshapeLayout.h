#pragma once
// The sizes of the carshape object format that depend on the version and on
// the vertex format; shared by the decoder and the encoder.
#include <cstddef>
#include <cstdint>

namespace vt::carshape_layout {

inline constexpr std::size_t kSignatureSize = 14;
inline constexpr int kMinVersion = 4;
inline constexpr int kMaxVersion = 7;
inline constexpr std::size_t kMaxStringRead = 100; // characters read before giving up on the quote

// A material record: int32, quoted name, then the tail blocks.
inline constexpr std::size_t materialTailSize(int v) {
    return 24 + 64 + (v > 4 ? 16 : 0) + 16 + 8 + 28 + 16 + (v == 7 ? 16 : 8);
}
// Smallest material record with a name of n characters.
inline constexpr std::size_t materialRecordSize(int v, std::size_t n) { return 4 + 2 + n + materialTailSize(v); }

inline constexpr std::size_t kStep6Record = 80;
inline constexpr std::size_t kStep7Tail = 72;
inline constexpr std::size_t kStep7MinRecord = 4 + 2 + kStep7Tail;
inline constexpr std::size_t step9Tail(int v) { return v == 4 ? 76 : 80; }
inline constexpr std::size_t kStep9MinRecord = 2 + 4 * 16 + 76;

inline constexpr std::size_t kFirstMeshPrefix = 8;
inline constexpr std::size_t kLaterMeshPrefix = 12;
inline constexpr std::size_t kMeshHeader = 24;
inline constexpr std::size_t kVertexSize = 32;
inline constexpr std::size_t kFaceSize = 16;
// Prefix, header, the skipped 8 + 12 + 12 bytes, group and list counts.
inline constexpr std::size_t kMinMeshRecord = kFirstMeshPrefix + kMeshHeader + 8 + 12 + 4 + 12 + 4;

inline constexpr std::size_t groupRecordSize(std::int32_t vertexFormat) {
    return vertexFormat == 23 ? 20 : vertexFormat == 39 ? 24 : 28;
}

} // namespace vt::carshape_layout

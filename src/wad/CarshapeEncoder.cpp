/*
 * Encodes a CarshapeMesh into the byte layout that the decoder reads. It writes the signature with
 * the version digit, the name and the material and texture lists, then each mesh's vertices, faces
 * and groups. The record lists that the decoder only skips are written as zero-count blocks. The
 * vertices carry no extra data and the meshes have no lists. Every index and count is checked
 * before it is written, and the first failure throws an Error.
 */
#include "veltrano/wad/CarshapeMesh.h"

#include "veltrano/core/PrintableText.h"

#include "veltrano/wad/CarshapeLayout.h"

#include <string_view>

namespace vt {

namespace {
using namespace carshape_layout;

void quoted(ByteWriter& w, const std::string& s) {
    // The decoder reads at most kMaxStringRead bytes including the closing quote, so the text must
    // be shorter than that. A quote inside the text would end it early when read back.
    if (s.size() >= kMaxStringRead) throw Error("The text \"" + printable(s) + "\" is too long for a carshape object (at most 99 characters)");
    if (s.find('"') != std::string::npos) throw Error("The text \"" + printable(s) + "\" holds a quote and cannot be written into a carshape object");
    w.u8('"');
    for (char c : s) w.u8(static_cast<std::uint8_t>(c));
    w.u8('"');
}

// A 16-byte block whose fourth int32 is the count.
void countBlock(ByteWriter& w, std::size_t n) {
    w.zeros(12);
    w.i32(static_cast<std::int32_t>(n));
}

void check(bool ok, const std::string& what) {
    if (!ok) throw Error("Cannot write the carshape object: " + what);
}
} // namespace

Bytes encodeCarshape(const CarshapeMesh& m) {
    const int v = m.version;
    check(v >= kMinVersion && v <= kMaxVersion, "version " + std::to_string(v) + " is not 4 to 7");
    ByteWriter w;
    for (char c : std::string_view("VELTRANO_OBJ_")) w.u8(static_cast<std::uint8_t>(c));
    w.u8(static_cast<std::uint8_t>('0' + v));
    quoted(w, m.objectName);
    if (v == 7) w.zeros(4);
    w.i32(static_cast<std::int32_t>(m.meshes.size()));
    w.zeros(12);
    w.i32(static_cast<std::int32_t>(m.materialNames.size()));
    // Each material record starts with its own position in the list as an int32.
    for (std::size_t i = 0; i < m.materialNames.size(); ++i) {
        w.i32(static_cast<std::int32_t>(i));
        quoted(w, m.materialNames[i]);
        w.zeros(materialTailSize(v));
    }
    // These are the step-6 (version 7) and step-7 (above 4) blocks that the decoder reads and
    // skips; a zero count leaves them empty.
    if (v == 7) countBlock(w, 0);
    if (v > 4) countBlock(w, 0);
    countBlock(w, m.textureNames.size());
    for (const std::string& t : m.textureNames) quoted(w, t);
    // This is the step-9 block, written for every version.
    countBlock(w, 0);
    for (std::size_t i = 0; i < m.meshes.size(); ++i) {
        const CarshapeMeshPart& p = m.meshes[i];
        // The face limit is the same one the decoder enforces, so what is written here can be read
        // back.
        check(p.faces.size() <= static_cast<std::size_t>(kCarshapeMaxFaces), "a mesh has more than 60000 faces");
        w.zeros(i == 0 ? kFirstMeshPrefix : kLaterMeshPrefix);
        w.i32(static_cast<std::int32_t>(p.faces.size()));
        w.i32(static_cast<std::int32_t>(p.vertices.size()));
        w.i32(p.vertexFormat);
        w.i32(0); // no extra vertex data
        w.zeros(8);
        for (const CarshapeVertex& vx : p.vertices) {
            for (float f : vx.position) w.f32(f);
            for (float f : vx.normal) w.f32(f);
            for (float f : vx.texCoord) w.f32(f);
        }
        w.zeros(8);
        for (const auto& f : p.faces) {
            for (std::int32_t idx : f) {
                check(idx >= 0 && static_cast<std::size_t>(idx) < p.vertices.size(), "a face names a missing vertex");
                w.i32(idx);
            }
            // Each face is its vertex indexes followed by a zero int32, which the decoder skips.
            w.i32(0);
        }
        w.zeros(12);
        w.i32(static_cast<std::int32_t>(p.groups.size()));
        std::size_t groupSize = groupRecordSize(p.vertexFormat);
        for (const CarshapeGroup& g : p.groups) {
            check(g.firstFace >= 0 && g.faceCount >= 0 &&
                      static_cast<std::size_t>(g.firstFace) + static_cast<std::size_t>(g.faceCount) <= p.faces.size(),
                  "a group's faces lie outside its mesh");
            check(g.materialIndex >= 0 && static_cast<std::size_t>(g.materialIndex) < m.materialNames.size(),
                  "a group names a missing material");
            check(g.textureIndex >= 0 && static_cast<std::size_t>(g.textureIndex) < m.textureNames.size(),
                  "a group names a missing texture");
            w.i32(g.firstFace);
            w.i32(g.faceCount);
            w.i32(g.materialIndex);
            w.i32(0);
            w.i32(g.textureIndex);
            // Five int32 fields, 20 bytes, were written; the rest of the format's group record is
            // filled with zeros.
            w.zeros(groupSize - 20);
        }
        w.zeros(12);
        w.i32(0); // no lists
    }
    return std::move(w.data());
}

} // namespace vt

/*
 * Decodes a carshape object from an archive entry into a CarshapeMesh, or just its header.
 * ObjectReader wraps ByteReader so that every failure names the object and the byte position.
 * readHeader runs up to the texture names and is shared by readCarshapeHeader and decodeObject.
 * decodeObject then skips the step-9 records and reads each mesh with readMesh, checking every
 * face, group, material and texture index against what was already read. decodeCarshape turns
 * running out of memory into a FormatError naming the object.
 */
#include "veltrano/wad/CarshapeMesh.h"

#include "veltrano/wad/CarshapeLayout.h"

#include <new>
#include <stdexcept>

namespace vt {

namespace {

// Reads the object strictly in stream order; every count is checked against
// what is left of the entry before anything is allocated.
class ObjectReader {
public:
    ObjectReader(std::span<const std::uint8_t> data, const std::string& source) : r_(data, source) {}

    [[noreturn]] void fail(const std::string& what) const { r_.fail(r_.pos(), what); }

    std::int32_t i32() { return r_.i32(); }
    float f32() { return r_.f32(); }
    void skip(std::size_t n) { r_.skip(n); }

    // Any byte may open the text. Up to kMaxStringRead bytes are read, the closing quote included;
    // the quote ends the text and is not part of it.
    std::string quoted() {
        std::size_t start = r_.pos();
        r_.skip(1); // the opening quote, whatever its value
        std::string s;
        for (std::size_t i = 0; i < carshape_layout::kMaxStringRead; ++i) {
            char c = static_cast<char>(r_.u8());
            if (c == '"') return s;
            s.push_back(c);
        }
        r_.fail(start, "a text without its closing quote");
    }

    // A count that must be within 0..limit and whose records (each at least
    // minRecord bytes) fit in what is left.
    std::size_t count(const char* what, std::size_t minRecord, std::int64_t limit = INT32_MAX) {
        std::size_t at = r_.pos();
        std::int32_t n = r_.i32();
        checkCount(at, n, what, minRecord, limit);
        return static_cast<std::size_t>(n);
    }
    // The position passed in is where the count was read, so the error points at the count and not
    // at the reader's current place. The product is taken in 64 bits so that a large count times
    // the record size cannot wrap round and slip under the remaining size.
    void checkCount(std::size_t at, std::int32_t n, const char* what, std::size_t minRecord, std::int64_t limit = INT32_MAX) {
        if (n < 0) r_.fail(at, std::string("negative ") + what + " " + std::to_string(n));
        if (n > limit) r_.fail(at, std::string(what) + " " + std::to_string(n) + " above the limit of " + std::to_string(limit));
        if (static_cast<std::uint64_t>(n) * minRecord > r_.remaining())
            r_.fail(at, std::string(what) + " " + std::to_string(n) + " runs past the end of the object");
    }
    // A 16-byte block whose fourth int32 is a count.
    std::size_t blockCount(const char* what, std::size_t minRecord) {
        r_.skip(12);
        return count(what, minRecord);
    }
    std::size_t pos() const { return r_.pos(); }

private:
    ByteReader r_;
};

using namespace carshape_layout;

// The signature is skipped as a whole; only its last byte matters. For example, '6' gives version
// 6, which must lie within kMinVersion..kMaxVersion.
int readVersion(ObjectReader& r, std::span<const std::uint8_t> object) {
    r.skip(kSignatureSize);
    std::uint8_t digit = object[kSignatureSize - 1];
    if (digit < '0' || digit > '9') r.fail("the signature does not end in a version digit");
    int v = digit - '0';
    if (v < kMinVersion || v > kMaxVersion) r.fail("unknown object version " + std::to_string(v));
    return v;
}

// Steps 1 to 8: everything up to the texture names. Returns the mesh count.
std::size_t readHeader(ObjectReader& r, std::span<const std::uint8_t> object, CarshapeHeader& h) {
    h.version = readVersion(r, object);
    const int v = h.version;
    h.objectName = r.quoted();
    // Version 7 has four extra bytes after the name, and later a step-6 block; versions above 4
    // have the step-7 records. Versions are checked one by one, so a new version needs each of
    // these tests looked at.
    if (v == 7) r.skip(4);
    std::size_t meshCount = r.count("mesh count", kMinMeshRecord);
    r.skip(12);
    std::size_t materials = r.count("material count", materialRecordSize(v, 0));
    h.materialNames.reserve(materials);
    for (std::size_t i = 0; i < materials; ++i) {
        r.skip(4);
        h.materialNames.push_back(r.quoted());
        r.skip(materialTailSize(v));
    }
    if (v == 7) {
        std::size_t c = r.blockCount("record count", kStep6Record);
        r.skip(c * kStep6Record);
    }
    if (v > 4) {
        std::size_t c = r.blockCount("record count", kStep7MinRecord);
        for (std::size_t i = 0; i < c; ++i) {
            r.skip(4);
            r.quoted();
            r.skip(kStep7Tail);
        }
    }
    // Each texture name is at least two bytes, its two quotes, which is the minimum record used to
    // bound the count.
    std::size_t textures = r.blockCount("texture count", 2);
    h.textureNames.reserve(textures);
    for (std::size_t i = 0; i < textures; ++i) h.textureNames.push_back(r.quoted());
    return meshCount;
}

void readMesh(ObjectReader& r, bool first, const CarshapeHeader& h, CarshapeMeshPart& m) {
    r.skip(first ? kFirstMeshPrefix : kLaterMeshPrefix);
    std::size_t at = r.pos();
    std::int32_t faces = r.i32();
    std::int32_t vertices = r.i32();
    m.vertexFormat = r.i32();
    std::int32_t extra = r.i32();
    r.skip(8);
    // The extra count is bounded before it is used to size a vertex, so vertexSize cannot
    // overflow. It is also checked before the vertex count, which depends on it.
    if (extra < 0 || extra > 1 << 20) r.fail("bad extra vertex data count " + std::to_string(extra));
    std::size_t vertexSize = kVertexSize + 8 * static_cast<std::size_t>(extra);
    // The vertex count was read second, four bytes after the face count, hence at + 4.
    r.checkCount(at + 4, vertices, "vertex count", vertexSize);
    r.checkCount(at, faces, "face count", kFaceSize, kCarshapeMaxFaces);
    m.vertices.resize(static_cast<std::size_t>(vertices));
    for (CarshapeVertex& vx : m.vertices) {
        for (float& f : vx.position) f = r.f32();
        for (float& f : vx.normal) f = r.f32();
        for (float& f : vx.texCoord) f = r.f32();
        r.skip(8 * static_cast<std::size_t>(extra));
    }
    r.skip(8);
    // The face count is checked a second time against what is left after the vertices. The first
    // check ran before those bytes were consumed, so it allowed more.
    r.checkCount(at, faces, "face count", kFaceSize, kCarshapeMaxFaces);
    m.faces.resize(static_cast<std::size_t>(faces));
    for (auto& f : m.faces) {
        for (std::int32_t& idx : f) {
            idx = r.i32();
            // Indexes are checked against this mesh's own vertex count, so faces can be used
            // without further bounds checks.
            if (idx < 0 || idx >= vertices)
                r.fail("face vertex index " + std::to_string(idx) + " outside the mesh's " + std::to_string(vertices) + " vertices");
        }
        r.skip(4);
    }
    r.skip(12);
    std::size_t groupSize = groupRecordSize(m.vertexFormat);
    std::size_t groups = r.count("group count", groupSize);
    m.groups.resize(groups);
    for (CarshapeGroup& g : m.groups) {
        g.firstFace = r.i32();
        g.faceCount = r.i32();
        g.materialIndex = r.i32();
        r.skip(4);
        g.textureIndex = r.i32();
        r.skip(groupSize - 20);
        // The sum is taken in 64 bits so that two large int32 values cannot overflow. For example,
        // firstFace 10 with faceCount 5 in a 12-face mesh gives 15 > 12 and fails.
        if (g.firstFace < 0 || g.faceCount < 0 || static_cast<std::int64_t>(g.firstFace) + g.faceCount > faces)
            r.fail("a group's faces lie outside its mesh");
        if (g.materialIndex < 0 || static_cast<std::size_t>(g.materialIndex) >= h.materialNames.size())
            r.fail("material index " + std::to_string(g.materialIndex) + " out of range");
        if (g.textureIndex < 0 || static_cast<std::size_t>(g.textureIndex) >= h.textureNames.size())
            r.fail("texture index " + std::to_string(g.textureIndex) + " out of range");
    }
    r.skip(12);
    std::size_t lists = r.count("list count", 8);
    for (std::size_t i = 0; i < lists; ++i) {
        r.skip(4);
        std::size_t nAt = r.pos();
        std::int32_t n = r.i32();
        // A zero or negative length reads nothing more, so such a list counts as empty instead of
        // failing.
        if (n > 0) {
            r.checkCount(nAt, n, "list length", 4);
            r.skip(4 * static_cast<std::size_t>(n));
        }
    }
}

} // namespace

CarshapeHeader readCarshapeHeader(std::span<const std::uint8_t> object, const std::string& source) {
    ObjectReader r(object, source);
    CarshapeHeader h;
    readHeader(r, object, h);
    return h;
}

namespace {
CarshapeMesh decodeObject(std::span<const std::uint8_t> object, const std::string& source) {
    ObjectReader r(object, source);
    CarshapeHeader h;
    std::size_t meshCount = readHeader(r, object, h);
    std::size_t step9 = r.blockCount("record count", kStep9MinRecord);
    for (std::size_t i = 0; i < step9; ++i) {
        r.quoted();
        r.skip(4 * 16 + step9Tail(h.version));
    }
    CarshapeMesh m;
    m.version = h.version;
    m.objectName = std::move(h.objectName);
    m.materialNames = std::move(h.materialNames);
    m.textureNames = std::move(h.textureNames);
    m.meshes.resize(meshCount);
    // The header's name lists were moved into m, so readMesh gets copies of them for its index
    // checks.
    CarshapeHeader names;
    names.materialNames = m.materialNames;
    names.textureNames = m.textureNames;
    // Only the first mesh uses the longer prefix, so the meshes must be read in order.
    for (std::size_t i = 0; i < meshCount; ++i) readMesh(r, i == 0, names, m.meshes[i]);
    return m;
}
} // namespace

CarshapeMesh decodeCarshape(std::span<const std::uint8_t> object, const std::string& source) {
    // Every count is checked against the bytes that remain, so the memory
    // asked for stays within a few times the object's size; running out of
    // it all the same names the object.
    try {
        return decodeObject(object, source);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    throw FormatError(source + ": not enough memory to read this carshape object (" + std::to_string(object.size()) +
                      " bytes)");
}

} // namespace vt

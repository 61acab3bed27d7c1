// Carshape objects: hand-assembled objects of every version and vertex
// format (every skipped block filled with non-zero bytes, so that a wrong
// size shows), the encoder as the decoder's inverse, and damaged objects.
#include "veltrano/wad/CarshapeMesh.h"

#include <gtest/gtest.h>
#include <optional>

namespace vt {
namespace {

// What the hand-assembled object holds, and the faults it can carry.
struct Knobs {
    // Written as the ASCII digit after the signature, and it picks the optional blocks below: 7
    // adds four bytes after the name and a block of 80-byte records, and any version above 4 adds
    // a block of named records and 16 more bytes per material.
    int version = 7;
    // One mesh per entry. The format sets the size of each group record: 20 bytes for 23, 24 for
    // 39, and 28 for any other value.
    std::vector<std::int32_t> formats{23};
    // The value also goes into each mesh header, so the decoder must skip 8 * extra filler bytes
    // after each vertex's eight floats; with 3 it skips 24.
    std::int32_t extra = 1; // extra vertex data, 8 bytes each
    std::string name = "car_test";
    // False leaves out the name's closing quote; the damaged-object test pairs this with a
    // 120-character name.
    bool closeName = true;
    char versionByte = 0; // 0: the version's digit
    std::optional<std::int32_t> faceCount = std::nullopt;   // the real count (1) when not given
    std::optional<std::int32_t> vertexCount = std::nullopt; // the real count (3) when not given
    // Third index of the mesh's single face. With three vertices, 3 and -1 are the out-of-range
    // values the damaged cases use.
    std::int32_t faceIndex = 2;
    // These are the fields of the first group record. The defaults cover face 0 exactly, while
    // groupFirst 1 with groupCount 1 reaches past the single face.
    std::int32_t groupFirst = 0, groupCount = 1, groupMaterial = 1, groupTexture = 1;
};

// The object laid out block by block in stream order.
Bytes handObject(const Knobs& k) {
    ByteWriter w;
    const int v = k.version;
    // Every skipped byte is 0xAB, so if the decoder misjudges a block's size, it reads filler as a
    // count or a string instead of passing by luck on zeros.
    auto fill = [&](std::size_t n) { for (std::size_t i = 0; i < n; ++i) w.u8(0xAB); };
    auto quoted = [&](const std::string& s, bool close = true) {
        w.u8('"');
        w.text(s);
        if (close) w.u8('"');
    };
    // A count block is 12 filler bytes followed by the count the decoder must find.
    auto block = [&](std::int32_t count) { fill(12); w.i32(count); };
    w.text("GP4OBJECT0000");
    // With versionByte left at 0, the digit comes from the version; for example, version 7 writes
    // '7'.
    w.u8(static_cast<std::uint8_t>(k.versionByte ? k.versionByte : '0' + v));
    quoted(k.name, k.closeName);
    if (v == 7) fill(4);
    w.i32(static_cast<std::int32_t>(k.formats.size()));
    fill(12);
    w.i32(2); // materials
    // Each material is the number 7, its quoted name and filler whose length depends on the
    // version: 188 bytes for 7, 180 for 5 and 6, and 164 for 4.
    for (const char* m : {"mat_a", "mat_bodyRim"}) {
        w.i32(7);
        quoted(m);
        fill(24);
        fill(64);
        if (v > 4) fill(16);
        fill(16);
        fill(8);
        fill(28);
        fill(16);
        fill(v == 7 ? 16 : 8);
    }
    if (v == 7) { block(2); fill(2 * 80); }
    if (v > 4) {
        block(2);
        for (int i = 0; i < 2; ++i) { w.i32(1); quoted("skipped"); fill(72); }
    }
    block(2);
    quoted("tex_a.tga");
    quoted("michelin_tread_0_right_0.tga");
    // Two records, each a quoted "step9" followed by 64 bytes and then 80 more (76 for version 4);
    // none of it reaches the decoded mesh.
    block(2);
    for (int i = 0; i < 2; ++i) {
        quoted("step9");
        fill(4 * 16);
        fill(v == 4 ? 76 : 80);
    }
    for (std::size_t m = 0; m < k.formats.size(); ++m) {
        // The first mesh's prefix is 8 bytes, and each later mesh's prefix is 12.
        fill(m == 0 ? 8 : 12);
        w.i32(k.faceCount.value_or(1));
        w.i32(k.vertexCount.value_or(3));
        w.i32(k.formats[m]);
        w.i32(k.extra);
        fill(8);
        // Vertex i of mesh m has position (f, f + 0.5, -f) with f = 10m + i, normal (0, 1, 0) and
        // texture coordinates (0.25i, 1 - 0.25i). For example, mesh 1's vertex 2 is (12, 12.5,
        // -12) with (0.5, 0.5).
        for (int i = 0; i < 3; ++i) {
            float f = static_cast<float>(m * 10 + i);
            for (float x : {f, f + 0.5f, -f, 0.0f, 1.0f, 0.0f, 0.25f * i, 1.0f - 0.25f * i}) w.f32(x);
            fill(8 * static_cast<std::size_t>(k.extra));
        }
        fill(8);
        // Only the first three values of this record appear in the decoded face {0, 1, 2}; the -7
        // does not.
        w.i32(0); w.i32(1); w.i32(k.faceIndex); w.i32(-7);
        fill(12);
        w.i32(2); // groups
        // Each group record has a 20-byte written part followed by filler. For example, format 12
        // gives 8 filler bytes after each of the two records.
        std::size_t size = k.formats[m] == 23 ? 20 : k.formats[m] == 39 ? 24 : 28;
        w.i32(k.groupFirst); w.i32(k.groupCount); w.i32(k.groupMaterial); w.i32(99); w.i32(k.groupTexture);
        fill(size - 20);
        // As in the first record, the fourth value (99) has no place in the decoded group, which
        // comes out as {1, 0, 0, 0}.
        w.i32(1); w.i32(0); w.i32(0); w.i32(99); w.i32(0);
        fill(size - 20);
        fill(12);
        // Each list starts with 5 and a count, and only the first carries values. The test expects
        // the -4 count to decode, unlike a negative face count.
        w.i32(3); // lists: n = 2, n = 0, n = -4
        w.i32(5); w.i32(2); w.i32(11); w.i32(12);
        w.i32(5); w.i32(0);
        w.i32(5); w.i32(-4);
    }
    return std::move(w.data());
}

// Builds the mesh that handObject should decode to. Filler, the 99s, the -7 and the list contents
// leave no trace in it.
CarshapeMesh expectedMesh(const Knobs& k) {
    CarshapeMesh m;
    m.version = k.version;
    m.objectName = k.name;
    m.materialNames = {"mat_a", "mat_bodyRim"};
    m.textureNames = {"tex_a.tga", "michelin_tread_0_right_0.tga"};
    for (std::size_t i = 0; i < k.formats.size(); ++i) {
        CarshapeMeshPart p;
        p.vertexFormat = k.formats[i];
        for (int j = 0; j < 3; ++j) {
            float f = static_cast<float>(i * 10 + static_cast<std::size_t>(j));
            p.vertices.push_back(CarshapeVertex{{f, f + 0.5f, -f}, {0, 1, 0}, {0.25f * j, 1.0f - 0.25f * j}});
        }
        p.faces.push_back({0, 1, 2});
        p.groups = {CarshapeGroup{0, 1, 1, 1}, CarshapeGroup{1, 0, 0, 0}};
        m.meshes.push_back(p);
    }
    return m;
}

TEST(CarshapeDecode, EveryVersionAndVertexFormat) {
    const Knobs cases[] = {
        {.version = 4, .formats = {23}},
        {.version = 5, .formats = {39}, .extra = 0},
        {.version = 6, .formats = {55}, .extra = 2},
        // Meshes after the first have the longer prefix; group records change with W.
        {.version = 7, .formats = {23, 39, 12}},
        {.version = 4, .formats = {39, 23, 7}, .extra = 3},
    };
    for (const Knobs& k : cases) {
        SCOPED_TRACE("version " + std::to_string(k.version) + ", " + std::to_string(k.formats.size()) + " meshes");
        Bytes object = handObject(k);
        // The full decode and the header-only read must agree on version, object name, material
        // names and texture names.
        CarshapeMesh m = decodeCarshape(object, "test.gp4");
        EXPECT_EQ(m, expectedMesh(k));
        CarshapeHeader h = readCarshapeHeader(object, "test.gp4");
        EXPECT_EQ(h.version, k.version);
        EXPECT_EQ(h.objectName, k.name);
        EXPECT_EQ(h.materialNames, m.materialNames);
        EXPECT_EQ(h.textureNames, m.textureNames);
    }
}

TEST(CarshapeDecode, HeaderReadStopsAfterTheTextureNames) {
    Knobs k;
    Bytes object = handObject(k);
    // Cut inside the records that follow the texture names.
    Bytes cut(object.begin(), object.begin() + static_cast<std::ptrdiff_t>(object.size() - 400));
    // With the defaults, the single mesh takes 280 bytes. Dropping the last 400 therefore cuts 120
    // bytes from the second 151-byte "step9" record and leaves both texture names readable.
    EXPECT_EQ(readCarshapeHeader(cut, "cut.gp4").textureNames.size(), 2u);
    // The full decode needs the cut records, so it refuses the shortened object.
    EXPECT_THROW(decodeCarshape(cut, "cut.gp4"), FormatError);
}

TEST(CarshapeDecode, TextsUpTo99Characters) {
    Knobs k;
    k.name = std::string(99, 'n');
    // The decoder reads back a 99-character name, while the encoder refuses one of 100.
    EXPECT_EQ(decodeCarshape(handObject(k), "long.gp4").objectName, k.name);
}

TEST(CarshapeEncode, IsTheInverseOfTheDecoder) {
    for (int v = 4; v <= 7; ++v) {
        SCOPED_TRACE(v);
        Knobs k;
        k.version = v;
        k.formats = {23, 39, 28};
        CarshapeMesh m = decodeCarshape(handObject(k), "hand.gp4");
        Bytes encoded = encodeCarshape(m);
        // Decoding the encoder's output gives the same mesh, and encoding that mesh again gives
        // the same bytes, so the bytes stay fixed after one pass.
        EXPECT_EQ(decodeCarshape(encoded, "encoded.gp4"), m);
        EXPECT_EQ(encodeCarshape(decodeCarshape(encoded, "encoded.gp4")), encoded);
    }
    CarshapeMesh bad = expectedMesh(Knobs{});
    bad.objectName = std::string(100, 'x');
    EXPECT_THROW(encodeCarshape(bad), Error);
    bad = expectedMesh(Knobs{});
    // Index 3 is out of range with three vertices, so the encoder refuses it as well.
    bad.meshes[0].faces[0][1] = 3;
    EXPECT_THROW(encodeCarshape(bad), Error);
}

// One damaged object per fault; each is refused with a message naming it.
TEST(CarshapeDecode, DamagedObjectsAreRefused) {
    struct Case {
        const char* what;
        Knobs k;
        // Number of bytes removed from the end of the object after it is built.
        std::size_t cut = 0;
    };
    const Case cases[] = {
        {"truncated", Knobs{}, 10},
        {"string without its quote", Knobs{.name = std::string(120, 'q'), .closeName = false}},
        {"signature without a digit", Knobs{.versionByte = 'x'}},
        {"unknown version", Knobs{.versionByte = '9'}},
        {"vertex count past the end", Knobs{.vertexCount = 100000000}},
        {"negative face count", Knobs{.faceCount = -2}},
        {"more than 60000 faces", Knobs{.faceCount = 60001}},
        {"face index out of range", Knobs{.faceIndex = 3}},
        {"negative face index", Knobs{.faceIndex = -1}},
        {"group beyond the faces", Knobs{.groupFirst = 1, .groupCount = 1}},
        {"material index out of range", Knobs{.groupMaterial = 2}},
        {"texture index out of range", Knobs{.groupTexture = -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes object = handObject(c.k);
        // Only the truncated case removes bytes; its 10 bytes cut into the lists that end the last
        // mesh.
        object.resize(object.size() - c.cut);
        try {
            decodeCarshape(object, "cars.wad: car_x_car1_lod_0.gp4");
            ADD_FAILURE() << "accepted";
        } catch (const FormatError& e) {
            // The message must contain the entry name taken from the source string given to the
            // decoder.
            EXPECT_NE(std::string(e.what()).find("car_x_car1_lod_0.gp4"), std::string::npos);
        }
    }
}

} // namespace
} // namespace vt

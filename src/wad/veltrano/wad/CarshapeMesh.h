#pragma once
// Carshape objects (.gp4): the game's 3D objects inside cars.wad (car bodies,
// cockpit pieces, helmet, wheels), versions 4 to 7.
//
// decodeCarshape reads a whole object into a CarshapeMesh; readCarshapeHeader
// stops after the texture names. Both read only the entry's own bytes and
// check everything they read: counts that run past the entry, a string
// without its closing quote, face indices outside their mesh, groups outside
// their faces or naming a missing material or texture, more than 60000 faces
// in a mesh, an unknown version: all raise a FormatError naming the object,
// and the object is not used.
//
// encodeCarshape writes the exact inverse of the decoder (skipped blocks as
// zero bytes), so decode(encode(m)) == m for every version 4 to 7.
#include "veltrano/core/Bytes.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vt {

inline constexpr int kCarshapeMaxFaces = 60000;

struct CarshapeVertex {
    std::array<float, 3> position{};
    std::array<float, 3> normal{};
    std::array<float, 2> texCoord{}; // u, v
    bool operator==(const CarshapeVertex&) const = default;
};

// A run of faces drawn with one material and one texture.
struct CarshapeGroup {
    std::int32_t firstFace = 0;
    std::int32_t faceCount = 0;
    std::int32_t materialIndex = 0;
    std::int32_t textureIndex = 0;
    bool operator==(const CarshapeGroup&) const = default;
};

struct CarshapeMeshPart {
    std::int32_t vertexFormat = 23;        // decides the size of the group records
    std::vector<CarshapeVertex> vertices;
    std::vector<std::array<std::int32_t, 3>> faces; // vertex indices into this part
    std::vector<CarshapeGroup> groups;
    bool operator==(const CarshapeMeshPart&) const = default;
};

struct CarshapeMesh {
    int version = 7;
    std::string objectName;
    std::vector<std::string> materialNames;
    std::vector<std::string> textureNames; // file names ending in a three-letter extension
    std::vector<CarshapeMeshPart> meshes;
    bool operator==(const CarshapeMesh&) const = default;
};

// What the missing-texture check needs.
struct CarshapeHeader {
    int version = 7;
    std::string objectName;
    std::vector<std::string> materialNames;
    std::vector<std::string> textureNames;
    bool operator==(const CarshapeHeader&) const = default;
};

// source names the object in messages ("cars.wad: car_ferrari_car1_lod_0.gp4").
CarshapeMesh decodeCarshape(std::span<const std::uint8_t> object, const std::string& source);
CarshapeHeader readCarshapeHeader(std::span<const std::uint8_t> object, const std::string& source);

// Throws Error when the mesh cannot be written as an object the decoder
// accepts (a text of 100 characters or more or holding a quote, a version
// outside 4..7, indices out of range).
Bytes encodeCarshape(const CarshapeMesh& mesh);

} // namespace vt

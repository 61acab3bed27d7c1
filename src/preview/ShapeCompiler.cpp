/*
 * Compiles one decoded carshape into a display list and returns the textures it created, which the
 * caller then owns. It first loads, for each texture name, a handle, a flip flag and whether the
 * base file exists. It then records material, lighting and matrix state and the triangles of every
 * group. Each group's texture depends on the slot's kind: the fixed dashboard texture, a wheel
 * texture chosen by name and material, or the shape's own.
 */
#include "veltrano/preview/ShapeCompiler.h"

#include "veltrano/preview/GLPrimitives.h"
#include "veltrano/preview/ShapeMaterials.h"
#include "veltrano/preview/TextureLoader.h"
#include "veltrano/wad/CarshapeMesh.h"

#include <GL/gl.h>

namespace vt {

namespace {

// Any index outside the list, such as -1, yields the empty name.
const std::string& nameAt(const std::vector<std::string>& names, std::int32_t i) {
    static const std::string none;
    return i >= 0 && std::size_t(i) < names.size() ? names[std::size_t(i)] : none;
}

} // namespace

std::vector<unsigned> compileShape(const CarshapeMesh& mesh, unsigned list, unsigned slot, const ShapeLook& look,
                                   const TextureSet& fixed, TextureLoader& loader) {
    const ShapeKind kind = shapeKindOfSlot(slot);
    const std::size_t textures = mesh.textureNames.size();
    // The extra last entry is the fallback for out-of-range group indices: texture 0, no flip, no
    // base file. It is removed before returning, so the caller gets one handle per name.
    std::vector<unsigned> shapeTextures(textures + 1, 0);
    std::vector<bool> flipV(textures + 1, false);
    // Only the plain shapes draw with their own textures; the colour rule of
    // plain and dashboard groups asks whether the base file exists.
    std::vector<bool> hasBaseFile(textures + 1, false);
    for (std::size_t i = 0; i < textures; ++i) {
        ShapeTexture t = loader.loadShapeTexture(mesh.textureNames[i]);
        shapeTextures[i] = t.texture;
        flipV[i] = t.flipV;
        hasBaseFile[i] = loader.baseTextureExists(mesh.textureNames[i]);
    }

    // From here to glEndList everything is recorded, not drawn.
    glNewList(list, GL_COMPILE);
    if (kind == ShapeKind::Plain) {
        materialGrey(GL_SPECULAR, 0.4f);
        materialGrey(GL_AMBIENT, 0.1f);
        glDisable(GL_ALPHA_TEST);
    } else {
        materialGrey(GL_DIFFUSE, 1);
        materialGrey(GL_AMBIENT, 1);
        glEnable(GL_ALPHA_TEST);
    }
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 4);
    glEnable(GL_TEXTURE_2D);
    glPushMatrix();
    // In cockpit view, slots 8 and 10 are moved before scaling, so the shift is in scene units.
    if (look.cockpitView && (slot == 8 || slot == 10)) glTranslatef(0, -18, 170);
    // Wheels are tilted 45 degrees about x inside the list.
    if (kind == ShapeKind::Wheel) glRotatef(45, 1, 0, 0);
    // The negative x scale mirrors the shape; the factor 200 matches the 200-scaled offsets Scene
    // uses.
    glScalef(-200, 200, 200);

    for (const auto& part : mesh.meshes) {
        for (const auto& g : part.groups) {
            const std::string& textureName = nameAt(mesh.textureNames, g.textureIndex);
            const std::string& materialName = nameAt(mesh.materialNames, g.materialIndex);
            // For example, textureIndex 3 with two names gives ti = 2, the fallback entry.
            const std::size_t ti = g.textureIndex >= 0 && std::size_t(g.textureIndex) < textures ? std::size_t(g.textureIndex) : textures;
            unsigned texture = 0;
            switch (kind) {
            case ShapeKind::Dashboard:
                // LIGHT4 is on only while wheel groups are recorded.
                glDisable(GL_LIGHT4);
                texture = fixed.dashTexture;
                break;
            case ShapeKind::Wheel:
                glEnable(GL_LIGHT4);
                texture = wheelGroupTexture(fixed, textureName, materialName, look.brandPosition);
                break;
            case ShapeKind::Plain:
                glDisable(GL_LIGHT4);
                texture = shapeTextures[ti];
                break;
            }
            // Each group binds its texture before its material is set, because GL applies state in
            // recorded order.
            bindTextureOrPlain(texture);
            if (kind == ShapeKind::Wheel) {
                if (isRimMaterial(materialName)) {
                    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, look.rimColour.data());
                    materialGrey(GL_AMBIENT, 0.15f);
                    materialGrey(GL_SPECULAR, 1);
                    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 30);
                } else {
                    materialGrey(GL_DIFFUSE, 1);
                    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 4);
                    materialGrey(GL_SPECULAR, 0.4f);
                }
            } else if (hasBaseFile[ti]) {
                // A base file makes the diffuse white, so the texture shows unchanged; without
                // one, the group takes the arm colour.
                materialGrey(GL_DIFFUSE, 1);
            } else {
                glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, look.armColour.data());
            }
            glBegin(GL_TRIANGLES);
            const bool flip = flipV[ti];
            // The decoder guarantees that groups stay within their faces and
            // faces within their vertices.
            for (std::int32_t f = g.firstFace; f < g.firstFace + g.faceCount; ++f) {
                for (std::int32_t vi : part.faces[std::size_t(f)]) {
                    const CarshapeVertex& v = part.vertices[std::size_t(vi)];
                    // A flipped texture inverts v: 0.25 becomes 0.75.
                    glTexCoord2f(v.texCoord[0], flip ? 1 - v.texCoord[1] : v.texCoord[1]);
                    glNormal3fv(v.normal.data());
                    glVertex3fv(v.position.data());
                }
            }
            glEnd();
        }
    }
    glPopMatrix();
    // Later lists therefore start with LIGHT4 off, whatever the last group set.
    glDisable(GL_LIGHT4);
    glEndList();

    // Drops the fallback entry, which never held a texture.
    shapeTextures.pop_back();
    return shapeTextures;
}

} // namespace vt

#pragma once
// The quads the editor's own scene pieces are made of, drawn in immediate
// mode (each one glBegin(GL_QUADS) batch). Parameters in scene units.

namespace vt {

// One quad at height y, normal (0, -1, 0), no texture coordinates.
void flatQuad(float y, float zA, float xA, float zB, float xB);
// Five faces of the box spanned by the two corners (none at y = y2); only
// the first face carries texture coordinates.
void box(float z1, float y1, float x1, float z2, float y2, float x2);
// One textured quad from the edge (x1..x2, y1, z1) to the edge (x1..x2, y2, z2).
void slantQuad(float z1, float y1, float x1, float z2, float y2, float x2);

// Binds a 2D texture with texturing on; name 0 (not loaded) switches
// texturing off instead, so the surface shows its material colour (binding
// the default texture would draw it black on some drivers).
void bindTextureOrPlain(unsigned texture);

// Material helpers: front and back faces together.
void materialColour(unsigned pname, float r, float g, float b, float a = 1);
void materialGrey(unsigned pname, float v);

} // namespace vt

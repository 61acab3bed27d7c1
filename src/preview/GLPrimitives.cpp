/*
 * Immediate-mode helpers that emit quads with their normals and set material colours on both
 * faces; coordinates are passed z, y, x rather than x, y, z.
 */
#include "veltrano/preview/GLPrimitives.h"

#include <GL/gl.h>

namespace vt {

// A quad in the plane y, from corner (xA, zA) to (xB, zB), with its normal along -y.
void flatQuad(float y, float zA, float xA, float zB, float xB) {
    glBegin(GL_QUADS);
    glNormal3f(0, -1, 0);
    glVertex3f(xB, y, zB);
    glVertex3f(xB, y, zA);
    glVertex3f(xA, y, zA);
    glVertex3f(xA, y, zB);
    glEnd();
}

// Emits five faces: those at z2, x2, x1, z1 and y1; no face is drawn at y2.
void box(float z1, float y1, float x1, float z2, float y2, float x2) {
    glBegin(GL_QUADS);
    glNormal3f(0, 0, -1);
    glTexCoord2f(1, 1); glVertex3f(x2, y2, z2);
    glTexCoord2f(0, 1); glVertex3f(x1, y2, z2);
    glTexCoord2f(0, 0); glVertex3f(x1, y1, z2);
    glTexCoord2f(1, 0); glVertex3f(x2, y1, z2);

    glNormal3f(-1, 0, 0);
    glVertex3f(x2, y2, z2);
    glVertex3f(x2, y1, z2);
    glVertex3f(x2, y1, z1);
    glVertex3f(x2, y2, z1);

    glNormal3f(1, 0, 0);
    glVertex3f(x1, y2, z2);
    glVertex3f(x1, y2, z1);
    glVertex3f(x1, y1, z1);
    glVertex3f(x1, y1, z2);

    glNormal3f(0, 0, 1);
    glVertex3f(x2, y2, z1);
    glVertex3f(x2, y1, z1);
    glVertex3f(x1, y1, z1);
    glVertex3f(x1, y2, z1);

    glNormal3f(0, 1, 0);
    glVertex3f(x2, y1, z2);
    glVertex3f(x1, y1, z2);
    glVertex3f(x1, y1, z1);
    glVertex3f(x2, y1, z1);
    glEnd();
}

void slantQuad(float z1, float y1, float x1, float z2, float y2, float x2) {
    glBegin(GL_QUADS);
    glNormal3f(0, 1, 0);
    glTexCoord2f(1, 1); glVertex3f(x2, y2, z2);
    glTexCoord2f(1, 0); glVertex3f(x1, y2, z2);
    glTexCoord2f(0, 0); glVertex3f(x1, y1, z1);
    glTexCoord2f(0, 1); glVertex3f(x2, y1, z1);
    glEnd();
}

void bindTextureOrPlain(unsigned texture) {
    // Texture name 0 means no texture: texturing is switched off instead of binding, so the shape
    // takes its plain material colour.
    if (texture == 0) {
        glDisable(GL_TEXTURE_2D);
        return;
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void materialColour(unsigned pname, float r, float g, float b, float a) {
    const GLfloat c[4] = {r, g, b, a};
    glMaterialfv(GL_FRONT_AND_BACK, pname, c);
}

// Alpha is always 1 for greys.
void materialGrey(unsigned pname, float v) { materialColour(pname, v, v, v, 1); }

} // namespace vt

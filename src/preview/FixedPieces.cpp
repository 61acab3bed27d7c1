/*
 * Compiles the static scene pieces into display lists at listBase plus their slot offsets, and
 * draws wheels and arms directly into the current frame. The primitives take coordinates z first:
 * box(z1, y1, x1, z2, y2, x2) and flatQuad(y, zA, xA, zB, xB). Material settings carry over
 * between calls inside a list, so their order decides each shape's colour.
 */
#include "veltrano/preview/FixedPieces.h"

#include "veltrano/preview/GLPrimitives.h"

#include <GL/gl.h>

namespace vt {

namespace {
constexpr float kAsphalt[3] = {0.18f, 0.195f, 0.195f};
constexpr float kKerb[3] = {0.7f, 0.42f, 0.0f};
constexpr float kGrass[3] = {0.5f, 0.6f, 0.0f};

void white(unsigned pname) { materialGrey(pname, 1); }
} // namespace

void buildLandscape(unsigned listBase) {
    glNewList(listBase + slot::Landscape, GL_COMPILE);
    glEnable(GL_LIGHT6);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    materialColour(GL_SPECULAR, 0, 0, 0, 0);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0);

    materialGrey(GL_AMBIENT, 0.3f);
    white(GL_DIFFUSE);
    // Spans z 3000 to 3030, y -110 to 800 and x 700 to 730; the second pillar sits at x -1730 to
    // -1700.
    box(3030, 800, 730, 3000, -110, 700); // gantry pillars
    box(3030, 800, -1700, 3000, -110, -1730);

    materialGrey(GL_AMBIENT, 0.5f);
    white(GL_DIFFUSE);
    // Beside the track at x -1500 to 500, the lines cover x -1540 to -1500 and 500 to 540, each 40
    // wide.
    flatQuad(-110, 40000, -1500, -40000, -1540); // white lines along the track
    flatQuad(-110, 40000, 540, -40000, 500);

    materialGrey(GL_AMBIENT, 0.75f);
    white(GL_DIFFUSE);
    box(3020, 800, 700, 3010, 500, -1700); // gantry beam

    // Only the diffuse colour changes here, so the grid box keeps the 0.75 ambient set for the
    // gantry beam.
    materialGrey(GL_DIFFUSE, 0.75f); // the grid box
    // These quads sit at y -109 and the kerb at -109.5, off the track's plane at -110, so they do
    // not share its depth.
    flatQuad(-109, 380, 240, 350, -240);
    flatQuad(-109, 380, -190, 280, -240);
    flatQuad(-109, 380, 240, 280, 190);
    flatQuad(-109, 280, -225, -120, -240);
    flatQuad(-109, 280, 240, -120, 225);

    materialColour(GL_DIFFUSE, kKerb[0], kKerb[1], kKerb[2]);
    materialColour(GL_AMBIENT, kKerb[0], kKerb[1], kKerb[2]);
    flatQuad(-109.5f, 300, -100, 281, -480);

    materialColour(GL_DIFFUSE, kAsphalt[0], kAsphalt[1], kAsphalt[2]);
    materialColour(GL_AMBIENT, kAsphalt[0], kAsphalt[1], kAsphalt[2]);
    flatQuad(-110, 40000, 500, -40000, -1500); // track surface

    white(GL_DIFFUSE); // the walls keep the asphalt's ambient colour
    box(0, 80, 1000, -40000, -110, 950);
    box(40000, 80, 1000, 0, -110, 950);

    materialColour(GL_DIFFUSE, kGrass[0], kGrass[1], kGrass[2]);
    flatQuad(-110, 40000, -1540, -40000, -12300);
    flatQuad(-110, 40000, 12000, -40000, 540);

    white(GL_DIFFUSE);
    glDisable(GL_LIGHT6);
    glEndList();
}

void buildWheelBoard(unsigned listBase, const TextureSet& textures) {
    glNewList(listBase + slot::WheelBoard, GL_COMPILE);
    glEnable(GL_LIGHT5);
    glEnable(GL_ALPHA_TEST);
    white(GL_AMBIENT);
    white(GL_DIFFUSE);
    bindTextureOrPlain(textures.steeringWheelTexture);
    // A board 1 deep (z 0 to 1), 40 high (y -21 to 19) and 55 wide (x -27.5 to 27.5).
    box(1, 19, 27.5f, 0, -21, -27.5f);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_LIGHT5);
    glEndList();
}

void buildCockpitWheelBoard(unsigned listBase, const TextureSet& textures) {
    glNewList(listBase + slot::CockpitWheelBoard, GL_COMPILE);
    glEnable(GL_ALPHA_TEST);
    glEnable(GL_LIGHT5);
    white(GL_AMBIENT);
    white(GL_DIFFUSE);
    bindTextureOrPlain(textures.steeringWheelTexture);
    box(180, 6, 45, 180, -52, -45); // a flat board at z = 180
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_LIGHT5);
    glEndList();
}

void buildShadow(unsigned listBase, const TextureSet& textures) {
    glNewList(listBase + slot::Shadow, GL_COMPILE);
    glEnable(GL_ALPHA_TEST);
    bindTextureOrPlain(textures.shadowTexture);
    // The push and pop keep the translation inside the list; it moves the quad to x -175 to 235
    // and z -575 to 415.
    glPushMatrix();
    glTranslatef(35, 0, -45);
    glBegin(GL_QUADS);
    glNormal3f(0, 1, 0);
    glTexCoord2f(1, 1); glVertex3f(-210, -108, 460);
    glTexCoord2f(1, 0); glVertex3f(-210, -108, -530);
    glTexCoord2f(0, 0); glVertex3f(200, -108, -530);
    glTexCoord2f(0, 1); glVertex3f(200, -108, 460);
    glEnd();
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glEndList();
}

void drawWheels(unsigned listBase, const TyrePoints& p) {
    // Tyre points are scaled by 200 and x is negated: a point (0.5, 0.1, 1) moves by (-100, 20,
    // 200).
    auto at = [](const TyrePoint& q) { glTranslatef(-200 * q.x, 200 * q.y, 200 * q.z); };
    glPushMatrix();
    at(p[2]);
    glCallList(listBase + slot::RearWheel);
    glPopMatrix();

    glPushMatrix();
    at(p[0]);
    glCallList(listBase + slot::FrontWheel);
    glPopMatrix();

    glPushMatrix();
    at(p[3]);
    // Points 1 and 3 reuse the same wheel lists, turned half round the y axis and tilted 22.5
    // degrees about x.
    glRotatef(-180, 0, 1, 0);
    glRotatef(-22.5f, 1, 0, 0);
    glCallList(listBase + slot::RearWheel);
    glPopMatrix();

    glPushMatrix();
    at(p[1]);
    glRotatef(-180, 0, 1, 0);
    glRotatef(-22.5f, 1, 0, 0);
    glCallList(listBase + slot::FrontWheel);
    glPopMatrix();
}

void drawArms(const TextureSet& textures, float wheelBoardY, float wheelBoardZ, const std::array<float, 4>& armColour) {
    // wheelBoardY feeds the z coordinate and wheelBoardZ the y coordinate, since the primitives
    // take z first.
    const float Y = 200 * wheelBoardY, Z = 200 * wheelBoardZ;
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, armColour.data());
    glEnable(GL_ALPHA_TEST);
    // The arms are lit only by lights 3 and 6; afterwards lights 0 to 2 are on and 3 to 6 off.
    for (GLenum l : {GL_LIGHT0, GL_LIGHT1, GL_LIGHT2, GL_LIGHT4, GL_LIGHT5}) glDisable(l);
    glEnable(GL_LIGHT3);
    glEnable(GL_LIGHT6);
    materialGrey(GL_AMBIENT, 0.1f);
    bindTextureOrPlain(textures.armTexture);
    slantQuad(Y, Z - 7, 18, -50, -10, 36);   // right arm
    slantQuad(Y, Z - 7, -18, -50, -10, -36); // left arm

    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glEnable(GL_LIGHT2);
    glDisable(GL_LIGHT3);
    glDisable(GL_LIGHT6);
    glEnable(GL_LIGHT5);
    white(GL_AMBIENT);
    white(GL_DIFFUSE);
    bindTextureOrPlain(textures.gloveTexture);
    box(Y, Z - 15, 33, Y - 1, Z + 11, 16); // gloves
    box(Y, Z - 15, -33, Y - 1, Z + 11, -16);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_LIGHT5);
}

} // namespace vt

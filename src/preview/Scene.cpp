/*
 * Sets up and draws the 3D preview of the car. GLControlSetup sets the fixed GL state and lights,
 * and reserves one contiguous block of display lists whose offsets are the slots. It loads the
 * fixed textures and builds the landscape, board and shadow lists, then compiles the helmet. Each
 * GLControlRender builds the projection and camera, then reloads whichever carshape slots the
 * dirty flags in ed_.preview name, and draws car, shadow and landscape. loadShapeIntoSlot does
 * nothing before set-up, and it replaces a slot's list and textures in place.
 */
#include "veltrano/preview/Scene.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/Selection.h"
#include "veltrano/core/StoreKeys.h"
#include "veltrano/preview/ShapeCompiler.h"
#include "veltrano/preview/TextureLoader.h"
#include "veltrano/wad/CarshapeMesh.h"
#include "veltrano/wad/WadState.h"

#include <filesystem>

#include <GL/gl.h>
#include <GL/glu.h>

#ifndef VELTRANO_DATA_DIR
// An empty value means no build-time prefix, and textureFolder skips that candidate.
#define VELTRANO_DATA_DIR ""
#endif

namespace vt {

namespace {

// A w of 0 makes a directional light and a w of 1 a positional one, so LIGHT1 alone has a point
// position here.
void light(GLenum l, std::array<float, 4> position) { glLightfv(l, GL_POSITION, position.data()); }
void lightColour(GLenum l, GLenum pname, float v) {
    const GLfloat c[4] = {v, v, v, 1};
    glLightfv(l, pname, c);
}

// Only lights 0 to 2 are switched on here; the wheel lists compiled by compileShape switch LIGHT4
// on and off themselves.
void setUpLights() {
    light(GL_LIGHT0, {-300, -3000, -1000, 0});
    lightColour(GL_LIGHT0, GL_AMBIENT, 1);
    lightColour(GL_LIGHT0, GL_DIFFUSE, 0.5f);
    lightColour(GL_LIGHT0, GL_SPECULAR, 1);
    light(GL_LIGHT1, {-500, -200, -200, 1});
    lightColour(GL_LIGHT1, GL_AMBIENT, 0.5f);
    lightColour(GL_LIGHT1, GL_DIFFUSE, 0.5f);
    light(GL_LIGHT2, {300, 3000, 1000, 0});
    lightColour(GL_LIGHT2, GL_DIFFUSE, 0.2f);
    light(GL_LIGHT3, {0, -10000, 200, 0});
    lightColour(GL_LIGHT3, GL_DIFFUSE, 1);
    light(GL_LIGHT4, {300, -3000, -1000, 0});
    lightColour(GL_LIGHT4, GL_DIFFUSE, 1);
    light(GL_LIGHT5, {300, -3000, -1000, 0});
    lightColour(GL_LIGHT5, GL_DIFFUSE, 1);
    light(GL_LIGHT6, {300, 3000, -1000, 0});
    lightColour(GL_LIGHT6, GL_DIFFUSE, 1);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glEnable(GL_LIGHT2);
}

// Steps multiply the current matrix in order, so the first step in the vector is the outermost
// transform.
void apply(const std::vector<TransformStep>& steps) {
    for (const auto& s : steps) {
        if (s.kind == TransformStep::Rotate)
            glRotatef(s.angle, s.x, s.y, s.z);
        else
            glTranslatef(s.x, s.y, s.z);
    }
}

// An empty folder stays empty instead of becoming the root "/".
std::string withSlash(std::string f) {
    if (!f.empty() && f.back() != '/') f.push_back('/');
    return f;
}

// Reads the Linux /proc link; on failure the empty result makes textureFolder look for
// "CamTextures/" relative to the working directory.
std::string executableFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

} // namespace

// For example, carshape "abc" gives "car_abc_car1_lod_0.gp4".
std::string bodyObjectName(bool cockpitView, const std::string& carshapeName) {
    return cockpitView ? "car_cockpit_00.gp4" : "car_" + carshapeName + "_car1_lod_0.gp4";
}

Scene::Scene(Editor& ed) : ed_(ed) {
    message = [this](const std::string& text, const std::string& caption) {
        ed_.message(text, caption, MessageIcon::Warning); // every message of the preview is a problem
    };
}

// Passing an empty folder restores the search in textureFolder.
void Scene::setTextureFolder(std::string folder) { folder_ = withSlash(std::move(folder)); }

// Candidates in order: an explicit folder, then beside the program, then the relative share path,
// then the build-time prefix.
std::string Scene::textureFolder() const {
    if (!folder_.empty()) return folder_;
    std::string program = ed_.install.ProgramFolder;
    if (program.empty()) program = executableFolder();
    const std::string beside = withSlash(program) + "CamTextures/";
    if (folderExists(beside)) return beside;
    // Installed: <prefix>/games/veltrano finds <prefix>/share/veltrano/CamTextures,
    // wherever the prefix was moved to; then the prefix configured at build time.
    const std::string relative = withSlash(program) + "../share/veltrano/CamTextures/";
    if (folderExists(relative)) return relative;
    const std::string installed = std::string(VELTRANO_DATA_DIR).empty() ? std::string() : withSlash(VELTRANO_DATA_DIR) + "CamTextures/";
    if (!installed.empty() && folderExists(installed)) return installed;
    // When none exists, the path beside the program is still returned.
    return beside;
}

// Sums the per-slot compile counts kept by loadShapeIntoSlot.
int Scene::compileCount() const {
    int n = 0;
    for (const auto& [s, c] : compiles_) n += c;
    return n;
}

int Scene::compileCount(unsigned s) const {
    auto it = compiles_.find(s);
    return it == compiles_.end() ? 0 : it->second;
}

// Copies the four tyre positions from the archive's tyre table for drawWheels.
TyrePoints Scene::tyrePoints() const {
    TyrePoints p;
    const auto& table = wadState(ed_).tyres;
    for (int i = 0; i < 4; ++i) p[i] = {table.points[i].x, table.points[i].y, table.points[i].z};
    return p;
}

void Scene::GLControlSetup() {
    auto& pv = ed_.preview;
    // The sky is cleared with alpha 0.
    glClearColor(kSkyColour[0], kSkyColour[1], kSkyColour[2], 0);
    glShadeModel(GL_SMOOTH);
    glClearDepth(1.0);
    glEnable(GL_LIGHTING);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
    // Lights are placed with an identity model-view matrix: they stay fixed
    // to the scene's own axes.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    setUpLights();
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
    // The threshold only takes effect in lists that enable GL_ALPHA_TEST, which compileShape does
    // for its dashboard and wheel shapes.
    glAlphaFunc(GL_GREATER, 0.4f);
    glDisable(GL_BLEND);

    // Each viewport keeps its own lists; PreviewState shows the current ones.
    listBase_ = glGenLists(slot::Reserved);
    pv.listBase = listBase_;
    // A new set of lists starts with no slot textures on record.
    slotTextures_.clear();

    TextureLoader loader(message, textureFolder());
    textures_ = loader.loadTextureSet();

    // These lists use textures_, so the texture set must be loaded first.
    buildLandscape(listBase_);
    buildWheelBoard(listBase_, textures_);
    buildCockpitWheelBoard(listBase_, textures_);
    buildShadow(listBase_, textures_);
    // Must be true before the helmet load below, because loadShapeIntoSlot returns at once while
    // it is false.
    setUp_ = true;

    loadShapeIntoSlot("car_helmet_00.gp4", slot::Helmet);
    // A new set of lists holds no carshapes yet: the next frame compiles them.
    pv.wheelsDirty = pv.dashDirty = pv.bodyDirty = true;
    // The counter is set to 0 after the helmet load, so the first render raises it to 1 and a
    // missing wad is reported once, in that frame.
    carRefresh(ed_, 0);
    ed_.state.LiveUpdates = 0;
    ed_.state.SelectedCamera.number = 105;
}

void Scene::loadShapeIntoSlot(const std::string& objectName, unsigned s) {
    if (!setUp_) return;
    const std::string wad = ed_.carsWadPath();
    if (wad.empty() || !fileExists(wad)) {
        // LiveUpdates equals 1 only during the first frame after set-up, so this warning is not
        // repeated every frame.
        if (ed_.state.LiveUpdates == 1)
            message("Sorry but as the cars wad can't be found, " + objectName + " shape won't be displayed", "");
        return;
    }
    const auto& archive = wadState(ed_).archive;
    auto index = archive.findEntry(objectName);
    // A shape the archive lacks is skipped without a message.
    if (!index) return; // the slot stays as it was
    CarshapeMesh mesh;
    try {
        WadEntryData data = archive.openEntryAt(*index);
        mesh = decodeCarshape(data.bytes, data.source);
    } catch (const Error& e) {
        message(e.what(), "");
        return;
    }
    const auto& pv = ed_.preview;
    ShapeLook look;
    look.cockpitView = pv.cockpitView;
    look.rimColour = pv.rimColour;
    look.armColour = pv.armColour;
    // The brand position is read from the store key "UpDown" for the selected team, counted from
    // 1.
    look.brandPosition = ed_.store.position(key("UpDown", ed_.state.SelectedTeam + 1));
    TextureLoader loader(message, textureFolder());
    // glNewList replaces whatever the slot's list held before.
    auto created = compileShape(mesh, listBase_ + s, s, look, textures_, loader);
    // The textures of the shape this slot held before are no longer drawn.
    auto& old = slotTextures_[s];
    if (!old.empty()) glDeleteTextures(GLsizei(old.size()), old.data());
    old = std::move(created);
    // compiles_ counts successful compiles per slot and feeds compileCount.
    ++compiles_[s];
}

void Scene::recompile() {
    auto& pv = ed_.preview;
    if (pv.wheelsDirty) {
        loadShapeIntoSlot("car_wheel_rear_lod_0.gp4", slot::RearWheel);
        loadShapeIntoSlot("car_wheel_front_lod_0.gp4", slot::FrontWheel);
    }
    // The body's object name depends on cockpitView, so a change of view forces the dashboard and
    // body to reload.
    if (pv.cockpitView != pv.lastCockpitView) pv.dashDirty = pv.bodyDirty = true;
    pv.lastCockpitView = pv.cockpitView;
    if (pv.dashDirty) loadShapeIntoSlot("cockpit_dash.gp4", slot::Dashboard);
    if (pv.bodyDirty) loadShapeIntoSlot(bodyObjectName(pv.cockpitView, pv.carshapeName), slot::Body);
}

// Row 105 draws the body, wheels, cockpit wheel board and dashboard, placed by CockpitFloats.
// Every other row draws the wheel board, helmet and arms, placed by the preview offsets.
void Scene::drawCar(int c) {
    const auto& pv = ed_.preview;
    const unsigned base = listBase_;
    if (c == 105) {
        const auto& f = ed_.tables.CockpitFloats;
        glCallList(base + slot::Body);
        drawWheels(base, tyrePoints());
        glPushMatrix();
        // Offsets are scaled by 200 like the shapes themselves: f[0] = 0.1 moves the board to x =
        // -20.
        glTranslatef(-200 * f[0], 200 * f[2], 200 * f[1]);
        glCallList(base + slot::CockpitWheelBoard);
        glPopMatrix();
        glPushMatrix();
        glTranslatef(0.6f - 200 * f[3], 200 * f[5] + 3, 100 * f[4] - 5);
        glCallList(base + slot::Dashboard);
        glPopMatrix();
        return;
    }
    if (c == 5 || c == 9) return; // cameras 4 and 8 show no car
    glCallList(base + slot::Body);
    drawWheels(base, tyrePoints());
    glPushMatrix();
    glTranslatef(0, 200 * pv.wheelBoardZ, 200 * pv.wheelBoardY);
    glCallList(base + slot::WheelBoard);
    glPopMatrix();
    glPushMatrix();
    glTranslatef(0, 200 * pv.helmetZ, 200 * pv.helmetY);
    glCallList(base + slot::Helmet);
    glPopMatrix();
    drawArms(textures_, pv.wheelBoardY, pv.wheelBoardZ, pv.armColour);
}

// Projection, camera, then a reload of dirty slots before drawing; the dirty flags are cleared
// only after the car is drawn.
void Scene::GLControlRender() {
    auto& pv = ed_.preview;
    ++ed_.state.LiveUpdates;
    const int n = ed_.state.SelectedCamera.number;
    const Perspective p = framePerspective(n);
    // Every transform of the frame multiplies the projection matrix; the
    // model-view matrix stays identity, so lighting stays in the objects'
    // own axes whatever the camera does.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(p.fovY, p.aspect, p.zNear, p.zFar);
    const int c = frameCameraRow(n);
    try {
        // The first frame after an error has an empty step list, so it draws with no camera
        // transform.
        lastCamera_ = cameraTransform(ed_.store, pv, c);
    } catch (const Error& e) {
        ed_.setStatus(e.what()); // keep the last good camera while a field is being typed
    }
    apply(lastCamera_);

    // Set before recompile, so a change of view is seen in this same frame.
    pv.cockpitView = c == 105;
    recompile();
    drawCar(c);
    glCallList(listBase_ + slot::Shadow);
    glCallList(listBase_ + slot::Landscape);
    // Flags raised by callers before the next frame survive until that frame's recompile.
    pv.dashDirty = pv.bodyDirty = pv.wheelsDirty = false;
}

} // namespace vt

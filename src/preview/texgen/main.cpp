// Draws the preview's texture folder "CamTextures": the fixed textures of the
// scene and the textures named by the demo carshapes. Run by the build:
//   veltrano_texgen <output folder>
#include "Pictures.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

using namespace texgen;

namespace {

struct Team {
    const char* name;
    Colour primary, secondary;
};

const std::array<Team, 12> kTeams = {{
    {"ferrari", {0.80f, 0.04f, 0.04f, 1}, {0.95f, 0.95f, 0.95f, 1}},
    {"mclaren", {0.74f, 0.75f, 0.78f, 1}, {0.08f, 0.08f, 0.09f, 1}},
    {"williams", {0.95f, 0.95f, 0.96f, 1}, {0.08f, 0.18f, 0.60f, 1}},
    {"benetton", {0.35f, 0.60f, 0.92f, 1}, {0.96f, 0.85f, 0.10f, 1}},
    {"bar", {0.92f, 0.92f, 0.92f, 1}, {0.80f, 0.10f, 0.10f, 1}},
    {"jordan", {0.98f, 0.84f, 0.04f, 1}, {0.08f, 0.08f, 0.08f, 1}},
    {"arrows", {0.95f, 0.45f, 0.05f, 1}, {0.08f, 0.08f, 0.08f, 1}},
    {"sauber", {0.10f, 0.15f, 0.45f, 1}, {0.40f, 0.70f, 0.95f, 1}},
    {"jaguar", {0.04f, 0.35f, 0.15f, 1}, {0.95f, 0.95f, 0.95f, 1}},
    {"minardi", {0.10f, 0.10f, 0.11f, 1}, {0.95f, 0.95f, 0.95f, 1}},
    {"prost", {0.15f, 0.30f, 0.80f, 1}, {0.95f, 0.95f, 0.95f, 1}},
    {"orion", {0.45f, 0.15f, 0.60f, 1}, {0.75f, 0.75f, 0.78f, 1}},
}};

// Files that exist only in their high-detail "hi_" form, and files written
// with a TGA 2.0 footer: both are ways the game's own folders hold textures.
const std::set<std::string> kHiOnly = {"seat.tga", "helmet_visor.tga", "williams_sidepod.tga"};
const std::set<std::string> kHiToo = {"ferrari_body.tga", "cockpit_rim.tga"};
const std::set<std::string> kFooter = {"helmet_shell.tga", "carbon_fibre.tga", "ferrari_wings.tga", "jordan_wings.tga",
                                       "hi_cockpit_rim.tga"};

int failures = 0;
std::string folder;

void tga(const std::string& name, const Raster& img, TgaKind kind = TgaKind::Raw32) {
    auto write = [&](const std::string& file) {
        if (!writeTga(folder + file, img, kind, kFooter.count(file) > 0)) {
            std::fprintf(stderr, "texgen: cannot write %s%s\n", folder.c_str(), file.c_str());
            ++failures;
        }
    };
    if (!kHiOnly.count(name)) write(name);
    if (kHiOnly.count(name) || kHiToo.count(name)) write("hi_" + name);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: veltrano_texgen <output folder>\n");
        return 2;
    }
    folder = argv[1];
    if (folder.back() != '/') folder += '/';
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);

    // The fixed set of the scene.
    tga("Ormo-Arm.tga", armPicture());
    tga("Ormo-Glove.tga", glovePicture(), TgaKind::Raw24);
    tga("stwheel.tga", steeringWheelPicture(), TgaKind::Rle32);
    tga("COCKPIT_DAMAGE.tga", cockpitDamagePicture(), TgaKind::Raw24);
    tga("wheel_bridgestone_0.tga", sidewallPicture(Brand::Bridgestone), TgaKind::Rle32);
    tga("wheel_michelin_0.tga", sidewallPicture(Brand::Michelin), TgaKind::Rle32);
    tga("wheel_mclaren_0.tga", sidewallPicture(Brand::McLaren), TgaKind::Rle32);
    tga("new_steering_wheel_displays.tga", dashDisplaysPicture());
    if (!writeBmp(folder + "Ormo-Tread.bmp", treadPicture())) ++failures;

    // The demo carshapes' textures.
    for (const Team& t : kTeams) {
        const std::string n = t.name;
        tga(n + "_body.tga", bodyPicture(t.primary, t.secondary, 64), TgaKind::Rle32);
        tga(n + "_sidepod.tga", sidepodPicture(t.primary, t.secondary), TgaKind::Rle32);
        tga(n + "_wings.tga", wingsPicture(t.primary, t.secondary), TgaKind::Rle32);
    }
    // The high-detail variant differs from the plain one, so it is visible
    // which file won.
    writeTga(folder + "hi_ferrari_body.tga", bodyPicture(kTeams[0].primary, kTeams[0].secondary, 128), TgaKind::Rle32, false);
    tga("carbon_fibre.tga", carbonPicture(), TgaKind::Raw24);
    tga("cockpit_rim.tga", plainPicture({0.1f, 0.1f, 0.1f, 1}, {0.35f, 0.35f, 0.35f, 1}, 32));
    tga("seat.tga", plainPicture({0.5f, 0.5f, 0.55f, 1}, {0.3f, 0.3f, 0.35f, 1}, 32));
    tga("cockpit_body.tga", bodyPicture({0.8f, 0.04f, 0.04f, 1}, {0.95f, 0.95f, 0.95f, 1}, 64), TgaKind::Rle32);
    tga("dash_panel.tga", plainPicture({0.15f, 0.15f, 0.16f, 1}, {0.25f, 0.25f, 0.27f, 1}, 32));
    tga("dash_display.tga", dashDisplaysPicture());
    tga("helmet_shell.tga", helmetPicture());
    tga("helmet_visor.tga", plainPicture({0.35f, 0.35f, 0.4f, 1}, {0.5f, 0.5f, 0.55f, 1}, 16));
    tga("wheel_rim.tga", discPicture({0.9f, 0.9f, 0.9f, 1}, {0.6f, 0.6f, 0.6f, 1}));
    tga("brake_disc.tga", discPicture({0.4f, 0.4f, 0.4f, 1}, {0.25f, 0.22f, 0.2f, 1}));

    // Written last: the build treats the shadow file as the folder's stamp.
    tga("Ormo-Shadow.tga", shadowPicture(), TgaKind::Rle32);
    return failures == 0 ? 0 : 1;
}

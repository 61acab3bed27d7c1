/*
 * Parses the render arguments, imports the game through a CliSession, draws the preview offscreen
 * with a HeadlessView and saves one PNG for each chosen quick camera. Arguments are checked and
 * the --all folder is made before any game work, so bad usage fails before the import. Each
 * picture comes from clicking the quick-camera button through the editor's command, drawing one
 * frame and saving the view's image.
 */
#include "RenderCommand.h"

#include "CliSession.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/NumberText.h"
#include "veltrano/core/Paths.h"
#include "veltrano/preview/HeadlessView.h"
#include "veltrano/preview/PngImage.h"
#include "veltrano/tools/ViewNavigation.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace vt::cli {

namespace {

// The largest width or height --size accepts, in pixels.
constexpr int kLargestSide = 8192;

int usage(const std::string& why) {
    if (!why.empty()) say("error: " + why);
    say("usage: veltrano-cli [--game PATH] render OUT.png|--all DIR [--camera C|T|1..10|R|F|V] [--size WxH] [--team 1..11]");
    return 2;
}

// Splits at the first x or X, so "800x600" gives 800 and 600, while "800", "0x600" and "9000x10"
// are refused.
bool parseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    return tryParseInt(text.substr(0, x), w) && tryParseInt(text.substr(x + 1), h) && w >= 1 && h >= 1 &&
           w <= kLargestSide && h <= kLargestSide;
}

struct Request {
    std::string out;     // one picture
    std::string all;     // or one per quick camera into this folder
    int camera = 0;      // quick-camera button index
    int width = 640, height = 480;
    int team = -1;       // 0..10; -1 keeps the team Import All selects
};

} // namespace

// index is used directly as a position in kQuickCameraCaptions; the name is "camera-", that
// caption, then ".png".
std::string quickCameraFileName(int index) { return std::string("camera-") + kQuickCameraCaptions[index] + ".png"; }

int renderCommand(const std::string& game, const std::vector<std::string>& args) {
    Request r;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        // These four options each consume the next argument; when it is missing, usage is printed
        // with status 2.
        if (a == "--camera" || a == "--size" || a == "--team" || a == "--all") {
            if (!hasValue) return usage(a + " needs a value");
            const std::string& v = args[++i];
            if (a == "--camera") {
                r.camera = quickCameraButtonOfCaption(v);
                if (r.camera < 0) return usage("no quick camera is called \"" + v + "\"");
            } else if (a == "--size") {
                if (!parseSize(v, r.width, r.height))
                    return usage("the size \"" + v + "\" is not WIDTHxHEIGHT from 1x1 to " + std::to_string(kLargestSide) + "x" +
                                 std::to_string(kLargestSide));
            } else if (a == "--team") {
                int t = 0;
                if (!tryParseInt(v, t) || t < 1 || t > 11) return usage("the team \"" + v + "\" is not a number from 1 to 11");
                // Teams are given from 1 to 11 and stored from 0, so --team 3 keeps 2 and later
                // clicks "Panel117".
                r.team = t - 1;
            } else {
                r.all = v;
            }
        } else if (!a.empty() && a[0] != '-' && r.out.empty()) {
            r.out = a;
        } else {
            return usage("\"" + a + "\" is not understood");
        }
    }
    // Exactly one of a picture and --all must be given; both missing or both set is bad usage.
    if (r.out.empty() == r.all.empty()) return usage("name one picture or --all with a folder");

    if (!r.all.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(r.all, ec);
        // When create_directories gives no error code but the path is still not a folder, the
        // reason for ENOTDIR is shown instead.
        if (ec || !folderExists(r.all)) {
            say("error: cannot make the folder " + r.all + ": " + (ec ? ec.message() : systemReason(ENOTDIR)));
            return 1;
        }
    }

    CliSession s(game);
    if (!s.importAll()) return 1;
    Editor& ed = s.editor();
    HeadlessView view(ed, r.width, r.height);
    if (!view.valid()) {
        say("error: the preview cannot be drawn: " + view.failure());
        return 1;
    }
    // The set-up selects the cockpit camera and team 0, as the window's
    // viewport does when it is created; the asked team and camera follow.
    view.setUp();
    // The team buttons are named Panel115 upward, and all of them run the Panel115Click command
    // with the clicked button's name.
    if (r.team >= 0) ed.runCommand("Panel115Click", "Panel" + std::to_string(115 + r.team));

    std::vector<int> cameras;
    if (r.all.empty()) cameras.push_back(r.camera);
    else
        for (int i = 0; i < 15; ++i) cameras.push_back(i);
    for (int index : cameras) {
        // A failed camera click ends the run with status 1, and pictures already saved stay on
        // disk.
        if (!ed.runCommand("LMDButtonPanel1ButtonClick", std::to_string(index))) return 1;
        view.frame();
        const std::string path = r.all.empty() ? r.out : joinPath(r.all, quickCameraFileName(index));
        savePng(path, view.image());
        std::printf("rendered: %s\n", path.c_str());
    }
    // A failed flush of the "rendered:" lines turns into status 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace vt::cli

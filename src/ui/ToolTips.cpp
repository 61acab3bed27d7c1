/*
 * Supplies the tooltip texts for buttons, quick-camera buttons, colour swatches, the preview and
 * team labels. Button tips are looked up by handler name in a fixed table, and the quick-camera
 * tips are derived from the button's index. Each function is standalone and returns the text as a
 * QString, so callers attach it wherever a widget is created.
 */
#include "veltrano/ui/ToolTips.h"

#include "veltrano/core/Paths.h"

#include <map>

namespace vt {

// Returns an empty QString for handlers that have no entry, so such buttons get no tooltip.
QString buttonToolTip(const std::string& handler) {
    // The table is built once, on first call. Its keys are all lower-case because the lookup
    // lower-cases the handler first.
    static const std::map<std::string, const char*> tips = {
        {"import", "Read every value again from the game files, dropping what was not applied (Ctrl+I)"},
        {"exportclick", "Write every value into the game files (Ctrl+S)"},
        {"defaultcams", "Put every TV camera back to the original game's positions"},
        {"switchclick", "Show the chase camera from the rear or from the front"},
        {"defaultcockpit", "Put the cockpit steering wheel and dashboard back to the original positions"},
        {"defaulttcam", "Put every team's T-Cam back to the original positions"},
        {"defaulthelmet", "Put every team's helmet back to the original positions"},
        {"defaultextsw", "Put every team's external steering wheel back to the original positions"},
        {"defaulttpclick", "Put the four wheels back to the original positions"},
        {"defaultarmbutton", "Give every team its original arm colours"},
        {"defaultrimbutton", "Give every team its original rim colours"},
        {"defaultbrands", "Give every team its original tyre brand"},
        {"defaulttname", "Give every team its original team and engine names"},
        {"defaulttdata", "Give every team its original power, failure rate and gears"},
        {"defaultdname", "Give every driver the original number and name"},
        {"defaultddata", "Give every driver the original abilities"},
        {"perfsbuttonclick", "Show or hide the drivers operations and the performance calculator"},
        {"lmdbutton14click", "Change the chosen ability of every driver by the amount"},
        {"swapdriversbuttonclick", "Exchange the two drivers' data"},
        {"lmdbutton13click", "Put the ratio between power and ability back to its default"},
        {"lmdbutton11click", "Exchange the pictures of the two teams (written by Apply All)"},
        {"lmdbutton12click", "Exchange the pictures of the two drivers"},
        {"lmdapplyclick", "Copy or swap the team data between the two team slots"},
        {"defaultteam", "Give every team slot its original carshape"},
        {"lmdbutton15click", "Delete this carshape's files from the cars wad, at once"},
        {"tformsave.lmdbutton1click", "Save the checked data into a team file"},
        {"tformsave.lmdbutton2click", "Check or uncheck every box"},
        {"tform2.lmdbutton1click", "Close the credits"},
        {"tformmissingtex.lmdbutton1click", "Close the list"},
    };
    // Lower-casing makes the lookup case-insensitive, so "DefaultCams" finds "defaultcams".
    auto it = tips.find(toLower(handler));
    return it == tips.end() ? QString() : QString::fromUtf8(it->second);
}

// Index 0 is the cockpit and 1 is the T-Cam. Indices 2 to 11 map to TV cameras 1 to 10, so index 5
// gives "TV camera 4". Index 12 is the rear chase view and 13 the front chase view. Any other
// index, including 14 and negatives, falls through to the virtual camera.
QString quickCamToolTip(int index) {
    if (index == 0) return QStringLiteral("Look through the cockpit camera");
    if (index == 1) return QStringLiteral("Look through the T-Cam");
    if (index >= 2 && index <= 11) return QStringLiteral("Look through TV camera %1").arg(index - 1);
    if (index == 12) return QStringLiteral("Look through the chase camera, from the rear");
    if (index == 13) return QStringLiteral("Look through the chase camera, from the front");
    return QStringLiteral("Look through the virtual camera (the editor's own)");
}

// Describes the two mouse actions of a colour swatch in one line.
QString swatchToolTip() { return QStringLiteral("click: select the team; double-click: choose a colour"); }

// The three drag bindings are separated by newlines, so the tooltip shows them on separate lines.
QString previewToolTip() {
    return QStringLiteral("Moves the selected camera:\n"
                          "left drag: forward, back and sideways\n"
                          "right drag: up and down\n"
                          "middle drag: direction and pitch");
}

// Team labels only select, so their tooltip mentions just the click.
QString teamLabelToolTip() { return QStringLiteral("click: select the team"); }

} // namespace vt

#pragma once
// "render": pictures of the preview through the quick cameras, drawn without
// a window or a display server by the same scene as the window's preview.
#include <string>
#include <vector>

namespace vt::cli {

// args: OUT.png | --all DIR, then [--camera C|T|1..10|R|F|V] [--size WxH]
// [--team N]. game: as for the other commands. Returns the exit status: 0
// when every picture was written, 1 when the game or the GL context or a
// file failed, 2 on bad usage.
int renderCommand(const std::string& game, const std::vector<std::string>& args);

// The picture name --all gives a quick camera: "camera-C.png", ...
std::string quickCameraFileName(int index);

} // namespace vt::cli

#pragma once
// Team images: numbered .gpi files (headerless 32-bit pixels, bytes blue,
// green, red and an unused fourth) in the game's images folder, and the
// queue of image swaps that Apply All replays on them.
#include "veltrano/core/Bytes.h"
#include "veltrano/core/ParameterStore.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vt {

class GameWriteTransaction;

inline constexpr std::uint64_t kDriverImageBytes = 262144; // 256 x 256
inline constexpr std::uint64_t kGridImageBytes = 39200;    // 200 x 49

// Decodes a file's contents of exactly width * height * 4 bytes; nullptr for
// any other size.
std::shared_ptr<RgbImage> decodeGpi(const Bytes& data, int width, int height);
// Encodes a picture as a .gpi file's contents (fourth byte 0).
Bytes encodeGpi(const RgbImage& image);

// The file names of the default image numbers: entries 2t and 2t + 1 the
// drivers of team t, 22 + t its grid car ("33.gpi" ...).
std::string defaultImageFile(int entry);

// Exchanges ImageNames entries as a queue entry (i, j) does.
void exchangeImageNames(std::vector<std::string>& names, std::pair<int, int> entry);

// Swapfiles: exchanges the contents of files a and b of the folder in the
// write transaction; at commit each file is replaced whole by a rename. No
// other file of the folder is used.
void Swapfiles(GameWriteTransaction& tx, const std::string& folder, const std::string& a, const std::string& b);

// SwapGPIs: replays the queue on the default file names of the folder, in
// order, in the write transaction: all swaps are carried out or none. Every
// file the queue names must exist before anything is swapped (FileError
// otherwise).
void SwapGPIs(GameWriteTransaction& tx, const std::string& folder, const std::vector<std::pair<int, int>>& queue);

} // namespace vt

/*
 * Converts .gpi pixel data, four bytes per pixel in blue, green, red order plus a spare byte, to
 * RGB and back. It also exchanges the game's team image files inside a write transaction. SwapGPIs
 * first checks every queue entry and every file it would touch, so a bad entry or a missing file
 * leaves nothing swapped. Only then does it swap file contents pair by pair, in queue order.
 */
#include "veltrano/gamefiles/TeamImages.h"

#include "veltrano/core/Defaults2001.h"
#include "veltrano/core/Error.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/GameWriteTransaction.h"
#include "veltrano/core/ImageArrangement.h"
#include "veltrano/core/Paths.h"

namespace vt {

std::shared_ptr<RgbImage> decodeGpi(const Bytes& data, int width, int height) {
    // Any size mismatch gives null; for example, 200 x 49 needs exactly 39200 bytes.
    if (data.size() != static_cast<std::size_t>(width) * height * 4) return nullptr;
    auto img = std::make_shared<RgbImage>();
    img->width = width;
    img->height = height;
    img->rgb.resize(static_cast<std::size_t>(width) * height * 3);
    const std::uint8_t* s = data.data();
    std::uint8_t* d = img->rgb.data();
    for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i, s += 4, d += 3) {
        d[0] = s[2];
        d[1] = s[1];
        // Blue and red trade places, and the fourth byte of each pixel is dropped.
        d[2] = s[0];
    }
    return img;
}

Bytes encodeGpi(const RgbImage& image) {
    std::size_t n = static_cast<std::size_t>(image.width) * image.height;
    Bytes out(n * 4);
    for (std::size_t i = 0; i < n; ++i) {
        out[4 * i] = image.rgb[3 * i + 2];
        out[4 * i + 1] = image.rgb[3 * i + 1];
        out[4 * i + 2] = image.rgb[3 * i];
        // The spare fourth byte is always written as zero.
        out[4 * i + 3] = 0;
    }
    return out;
}

// at() throws std::out_of_range for an entry outside the default table.
std::string defaultImageFile(int entry) { return std::to_string(defaults2001::kImageNumbers.at(entry)) + ".gpi"; }

void exchangeImageNames(std::vector<std::string>& names, std::pair<int, int> e) { exchangeImageEntries(names, e); }

void Swapfiles(GameWriteTransaction& tx, const std::string& folder, const std::string& a, const std::string& b) {
    Bytes& ca = tx.content(joinPath(folder, a));
    Bytes& cb = tx.content(joinPath(folder, b));
    // Swapping the two buffers exchanges the files' contents, while their names stay as they are.
    std::swap(ca, cb);
}

namespace {
// The pairs of default entries one queue entry exchanges.
std::vector<std::pair<int, int>> filePairs(std::pair<int, int> e) {
    auto [i, j] = e;
    // An entry of 20 or more names a single file; for example, (21, 23) swaps files 1 and 3.
    if (i >= 20) return {{i - 20, j - 20}};
    // Equal entries swap a team's two driver files; for example, team 3 swaps files 6 and 7.
    if (i == j) return {{2 * i, 2 * i + 1}};
    // Two teams swap both drivers and the grid image; for example, (1, 4) gives (2, 8), (3, 9) and
    // (23, 26).
    return {{2 * i, 2 * j}, {2 * i + 1, 2 * j + 1}, {22 + i, 22 + j}};
}

bool validEntry(std::pair<int, int> e) {
    auto [i, j] = e;
    // Single-file entries must both lie in 20..41, and team entries in 0..10.
    if (i >= 20) return j >= 20 && i - 20 < 22 && j - 20 < 22;
    return i >= 0 && j >= 0 && i < 11 && j < 11;
}
} // namespace

void SwapGPIs(GameWriteTransaction& tx, const std::string& folder, const std::vector<std::pair<int, int>>& queue) {
    for (auto e : queue) {
        if (!validEntry(e))
            throw Error("An image swap between " + std::to_string(e.first) + " and " + std::to_string(e.second) +
                        " names no team or driver; no image was swapped.");
        for (auto [a, b] : filePairs(e))
            for (int x : {a, b}) {
                std::string f = resolveCaseInsensitive(joinPath(folder, defaultImageFile(x)));
                if (!fileExists(f)) throw FileError("Cannot open file \"" + f + "\": No such file or directory; no image was swapped.");
            }
    }
    for (auto e : queue)
        for (auto [a, b] : filePairs(e)) {
            // Only the name part is kept, because Swapfiles joins it to the folder again.
            std::string fa = fileNamePart(resolveCaseInsensitive(joinPath(folder, defaultImageFile(a))));
            std::string fb = fileNamePart(resolveCaseInsensitive(joinPath(folder, defaultImageFile(b))));
            Swapfiles(tx, folder, fa, fb);
        }
}

} // namespace vt

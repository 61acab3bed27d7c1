#include "veltrano/gamefiles/ImageCache.h"

#include "veltrano/core/FileIO.h"
#include "veltrano/gamefiles/TeamImages.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <tuple>

namespace vt {

namespace {

struct FileState {
    std::string path;
    std::uint64_t size = 0, inode = 0, device = 0;
    std::int64_t mtimeNs = 0;
    int width = 0, height = 0;
    auto tie() const { return std::tie(path, size, inode, device, mtimeNs, width, height); }
    bool operator<(const FileState& o) const { return tie() < o.tie(); }
};

struct Cached {
    std::shared_ptr<const RgbImage> picture;
    std::uint64_t lastUse = 0;
};

// A few dozen pictures at most: the 33 team images of one folder, plus some.
constexpr std::size_t kMaxPictures = 48;

std::mutex mutex;
std::map<FileState, Cached> cache;
std::uint64_t uses = 0;

} // namespace

std::shared_ptr<const RgbImage> loadGpiPicture(const std::string& path, int width, int height) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        fileSize(path); // raises the file error, naming the file and the reason (a pipe or folder too)
        return nullptr;
    }
    FileState key{path,
                  static_cast<std::uint64_t>(st.st_size),
                  static_cast<std::uint64_t>(st.st_ino),
                  static_cast<std::uint64_t>(st.st_dev),
                  static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                  width,
                  height};
    // A file of another size is no picture of this shape: no need to read it.
    if (key.size != static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4) return nullptr;
    {
        std::lock_guard lock(mutex);
        auto it = cache.find(key);
        if (it != cache.end()) {
            it->second.lastUse = ++uses;
            return it->second.picture;
        }
    }
    std::shared_ptr<const RgbImage> picture = decodeGpi(readFile(path), width, height);
    std::lock_guard lock(mutex);
    if (cache.size() >= kMaxPictures) {
        auto oldest = cache.begin();
        for (auto it = cache.begin(); it != cache.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        cache.erase(oldest);
    }
    cache[key] = Cached{picture, ++uses};
    return picture;
}

void clearGpiPictures() {
    std::lock_guard lock(mutex);
    cache.clear();
}

} // namespace vt

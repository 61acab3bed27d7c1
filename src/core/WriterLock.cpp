/*
 * Makes writers to one game folder take turns, both across processes and between threads of this
 * process. A map shared by the whole process is keyed by the folder's canonical path and counts
 * nested GameFolderLock objects. Only the first holder opens the lock file and takes an exclusive
 * flock. It retries every 50 ms until the wait set by setWait runs out. The last destructor closes
 * the descriptor, which releases the flock, and removes the entry. Every map access holds
 * heldMutex.
 */
#include "veltrano/core/WriterLock.h"

#include "veltrano/core/Error.h"
#include "veltrano/core/FileIO.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace vt {

namespace {
struct Held {
    int fd = -1;
    int holders = 0;
};
std::mutex heldMutex;
std::map<std::string, Held>& held() {
    static std::map<std::string, Held> m;
    return m;
}
std::chrono::milliseconds waitTime{5000};

// canonical makes "." and its absolute path share one entry; an empty folder means the current
// directory, and when resolving fails the text is used as given.
std::string lockKey(const std::string& folder) {
    std::error_code ec;
    auto p = std::filesystem::canonical(folder.empty() ? "." : folder, ec);
    return ec ? folder : p.string();
}
} // namespace

void GameFolderLock::setWait(std::chrono::milliseconds wait) { waitTime = wait; }

GameFolderLock::GameFolderLock(const std::string& folder) : key_(lockKey(folder)) {
    std::lock_guard<std::mutex> g(heldMutex);
    // operator[] creates the entry on first use, so each failure path below must erase it again.
    Held& h = held()[key_];
    // A nested lock on the same folder only counts up and never touches the file again.
    if (h.holders > 0) {
        ++h.holders;
        return;
    }
    std::string path = (std::filesystem::path(key_) / kLockName).string();
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        int err = errno;
        held().erase(key_);
        throw FileError("Cannot lock the game folder \"" + folder + "\" for writing (\"" + path + "\": " + systemReason(err) +
                        "); nothing was written.");
    }
    auto deadline = std::chrono::steady_clock::now() + waitTime;
    // The retry loop runs with heldMutex held, so other threads that construct or destroy any lock
    // wait meanwhile; with the default 5000 ms that is about 100 tries.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // EINTR and EWOULDBLOCK are retried; any other error, or reaching the deadline, closes the
        // file and throws.
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            held().erase(key_);
            throw Error("Another Veltrano is writing the game files in \"" + folder +
                        "\"; nothing was written. Please try again once it has finished.");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    h.fd = fd;
    h.holders = 1;
}

GameFolderLock::~GameFolderLock() {
    std::lock_guard<std::mutex> g(heldMutex);
    auto it = held().find(key_);
    if (it == held().end()) return;
    if (--it->second.holders > 0) return;
    ::close(it->second.fd); // releases the lock
    held().erase(it);
}

} // namespace vt

#pragma once
// One writer at a time per game folder: an advisory lock on a hidden lock
// file in the folder, held for the whole of a writing command. Within one
// process the lock is shared by nested holders. A second process waits up
// to the wait time, then is refused with an Error naming the folder.
#include <chrono>
#include <string>

namespace vt {

inline constexpr const char* kLockName = ".veltrano-lock";

class GameFolderLock {
public:
    explicit GameFolderLock(const std::string& folder);
    ~GameFolderLock();
    GameFolderLock(const GameFolderLock&) = delete;
    GameFolderLock& operator=(const GameFolderLock&) = delete;

    // How long a second writer waits (a few seconds by default).
    static void setWait(std::chrono::milliseconds wait);

private:
    std::string key_;
};

} // namespace vt

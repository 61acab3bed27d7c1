#include "veltrano/core/GameWriteTransaction.h"

#include "GameJournal.h"
#include "veltrano/core/Error.h"
#include "veltrano/core/FaultSeam.h"
#include "veltrano/core/FileIO.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vt {

using namespace journal;

namespace {
const char* const kCompletedLater =
    " The change is recorded in the game folder and will be completed the next time Veltrano starts or writes.";
} // namespace

GameWriteTransaction::GameWriteTransaction(GameFileSet files, bool keepOriginals)
    : files_(std::move(files)), folder_(files_.journalFolder), keepOriginals_(keepOriginals) {}

GameWriteTransaction::GameWriteTransaction(std::string journalFolder, bool keepOriginals)
    : folder_(std::move(journalFolder)), keepOriginals_(keepOriginals) {
    files_.journalFolder = folder_;
}

GameWriteTransaction::~GameWriteTransaction() {
    if (!done_) discardTemps();
}

void GameWriteTransaction::discardTemps() {
    for (Change& c : changes_)
        if (!c.temp.empty()) {
            ::unlink(c.temp.c_str());
            c.temp.clear();
        }
}

std::string GameWriteTransaction::journalName(const std::string& target) const {
    Place t = placeOf(target);
    for (const auto& f : files_.files)
        if (!f.path.empty()) {
            Place p = placeOf(f.path);
            if (p.folder == t.folder && p.file == t.file) return f.name;
        }
    if (files_.files.empty() && t.folder == normal(folder_)) return t.file;
    return {};
}

GameWriteTransaction::Change& GameWriteTransaction::change(const std::string& path) {
    std::string target = followLinks(path);
    for (Change& c : changes_)
        if (c.target == target) return c;
    changes_.push_back(Change{});
    changes_.back().target = target;
    return changes_.back();
}

Bytes& GameWriteTransaction::content(const std::string& path) {
    Change& c = change(path);
    if (!c.temp.empty() || !c.patches.empty())
        throw Error("The file \"" + c.target + "\" is changed twice in different ways by one command; nothing was written.");
    if (!c.loaded) {
        c.before = readFile(c.target);
        c.after = c.before;
        c.loaded = true;
    }
    return c.after;
}

void GameWriteTransaction::replace(const std::string& path, const std::function<void(int, const std::string&)>& produce) {
    Change& c = change(path);
    if (c.loaded) throw Error("The file \"" + c.target + "\" is changed twice in different ways by one command; nothing was written.");
    if (!c.temp.empty()) ::unlink(c.temp.c_str());
    c.temp.clear();
    c.patches.clear();
    std::string temp;
    Fd f;
    f.fd = createTempBeside(c.target, temp);
    try {
        produce(f.fd, c.target);
        struct stat st {};
        // The new file keeps the old one's permissions, made writable for
        // its owner now that it is written.
        if (::stat(c.target.c_str(), &st) == 0) ::fchmod(f.fd, (st.st_mode & 07777) | S_IWUSR);
        else ::fchmod(f.fd, 0644);
        flushFile(f.fd, c.target);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    c.temp = temp;
}

void GameWriteTransaction::patch(const std::string& path, std::uint64_t offset, Bytes bytes) {
    Change& c = change(path);
    if (c.loaded || !c.temp.empty())
        throw Error("The file \"" + c.target + "\" is changed twice in different ways by one command; nothing was written.");
    c.patches.emplace_back(offset, std::move(bytes));
}

std::vector<std::pair<std::uint64_t, Bytes>> GameWriteTransaction::pendingPatches(const std::string& path) const {
    std::string target = followLinks(path);
    for (const Change& c : changes_)
        if (c.target == target) return c.patches;
    return {};
}

void GameWriteTransaction::onCommitted(std::function<void()> f) { committed_.push_back(std::move(f)); }

void GameWriteTransaction::writeJournal() {
    std::vector<Step> steps;
    for (const Change& c : changes_) {
        if (!c.temp.empty()) {
            Step s;
            s.kind = kRename;
            s.name = c.name;
            s.suffix = c.temp.substr(c.temp.size() - kTempSuffixLength);
            steps.push_back(std::move(s));
        } else {
            for (const auto& [offset, bytes] : c.patches) {
                Step s;
                s.kind = kPatch;
                s.name = c.name;
                s.offset = offset;
                s.bytes = bytes;
                steps.push_back(std::move(s));
            }
        }
    }
    Bytes j = encodeJournal(steps);
    std::string path = journalPath(folder_), temp;
    Fd f;
    f.fd = createTempBeside(path, temp);
    try {
        writeAllAt(f.fd, j.data(), j.size(), 0, path);
        flushFile(f.fd, path);
        renameFile(temp, path);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
}

void GameWriteTransaction::apply() {
    // The steps the journal records, as they were prepared.
    std::vector<Placed> steps;
    for (const Change& c : changes_) {
        Place p = placeOf(c.target);
        if (!c.temp.empty()) {
            Placed s;
            s.kind = kRename;
            s.folder = p.folder;
            s.file = p.file;
            s.temp = fs::path(c.temp).filename().string();
            steps.push_back(std::move(s));
        } else {
            for (const auto& [offset, bytes] : c.patches) {
                Placed s;
                s.kind = kPatch;
                s.folder = p.folder;
                s.file = p.file;
                s.offset = offset;
                s.bytes = bytes;
                steps.push_back(std::move(s));
            }
        }
    }
    runSteps(steps);
    // Once the files are in place and flushed, the journal is spent. Should
    // its removal not reach the disk, replaying it finds every step done.
    ::unlink(journalPath(folder_).c_str());
}

namespace {
// Hard links the old file as its untouched copy, when there is none yet;
// where the file system has no hard links, copies it.
void keepOriginalLink(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    std::string copy = path + kOriginalSuffix;
    struct stat cs {};
    if (::lstat(copy.c_str(), &cs) == 0 || errno != ENOENT) {
        keepOriginalCopy(path); // keeps a plain copy as it is, refuses anything else
        return;
    }
    // link() refuses any existing name: a link planted meanwhile is neither
    // replaced nor followed.
    int err = faultseam::faultPoint(faultseam::Op::Rename);
    if (err == 0 && ::link(path.c_str(), copy.c_str()) != 0) err = errno;
    if (err == EPERM || err == EOPNOTSUPP || err == EMLINK || err == EXDEV || err == EEXIST) {
        keepOriginalCopy(path);
        return;
    }
    if (err) throw FileError("Cannot keep the untouched copy of \"" + path + "\" as \"" + copy + "\": " + systemReason(err));
    flushFolder(folderOfFile(copy));
}

// The file's content with the patches in it, written to fd.
void copyWithPatches(const std::string& from, int fd, const std::string& name,
                     const std::vector<std::pair<std::uint64_t, Bytes>>& patches) {
    Fd in(::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (in.fd < 0) throw FileError("Cannot open file \"" + from + "\": " + systemReason(errno));
    struct stat st {};
    if (::fstat(in.fd, &st) != 0 || !S_ISREG(st.st_mode)) throw FileError("Cannot read file \"" + from + "\": it is not a regular file");
    Bytes buf(1 << 20);
    std::uint64_t at = 0;
    for (;;) {
        ssize_t r = ::read(in.fd, buf.data(), buf.size());
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) throw FileError("Cannot read file \"" + from + "\": " + systemReason(errno));
        if (r == 0) break;
        writeAllAt(fd, buf.data(), static_cast<std::size_t>(r), at, name);
        at += static_cast<std::uint64_t>(r);
    }
    for (const auto& [offset, bytes] : patches) {
        if (offset + bytes.size() < offset || offset + bytes.size() > at)
            throw FileError("Cannot write file \"" + name + "\": the change would reach beyond its end");
        writeAllAt(fd, bytes.data(), bytes.size(), offset, name);
    }
}
} // namespace

void GameWriteTransaction::commit() {
    if (done_) return;
    // A file whose content is the content it had needs no writing; the
    // prepared temporaries are recorded in the change it belongs to.
    for (Change& c : changes_)
        if (c.loaded && c.after == c.before) c.loaded = false;
    // Neither do bytes written in place that the file holds already (an
    // archive whose tyre points are unchanged is not copied or touched).
    for (Change& c : changes_)
        if (c.temp.empty())
            std::erase_if(c.patches, [&](const std::pair<std::uint64_t, Bytes>& p) {
                try {
                    return readAt(c.target, p.first, p.second.size()) == p.second;
                } catch (const Error&) {
                    return false; // written, and reported, at commit
                }
            });
    auto pending = [](const Change& c) { return c.loaded || !c.temp.empty() || !c.patches.empty(); };
    bool any = std::any_of(changes_.begin(), changes_.end(), pending);
    if (!any) {
        done_ = true;
        for (auto& f : committed_) f();
        return;
    }
    bool pointPassed = false;
    try {
        for (Change& c : changes_) {
            if (!pending(c)) continue;
            c.name = journalName(c.target);
            if (c.name.empty())
                throw FileError("Cannot write file \"" + c.target + "\": it is not one of the game files of \"" + folder_ + "\"");
        }
        for (Change& c : changes_) {
            if (!pending(c)) continue;
            if (c.loaded) {
                Bytes data = std::move(c.after);
                c.loaded = false;
                replace(c.target, [&](int fd, const std::string& name) { writeAllAt(fd, data.data(), data.size(), 0, name); });
            } else if (!c.patches.empty()) {
                // Bytes written in place would reach every other name of the
                // file: a file with more than one is written whole instead.
                struct stat st {};
                if (::stat(c.target.c_str(), &st) == 0 && st.st_nlink > 1) {
                    auto patches = c.patches;
                    replace(c.target, [&](int fd, const std::string& name) { copyWithPatches(c.target, fd, name, patches); });
                }
            }
            if (keepOriginals_) {
                if (!c.temp.empty()) keepOriginalLink(c.target);
                else keepOriginalCopy(c.target);
            }
        }
        // Every new file and the folder entry that names it are on the disk
        // before the journal says they are complete.
        std::set<std::string> tempFolders;
        for (const Change& c : changes_)
            if (!c.temp.empty()) tempFolders.insert(folderOfFile(c.temp));
        tempFolders.erase(folder_);
        for (const auto& f : tempFolders) flushFolder(f);
        writeJournal();
        flushFolder(folder_);
        pointPassed = true;
        apply();
    } catch (const Error& e) {
        if (!pointPassed) {
            discardTemps();
            done_ = true;
            throw FileError(std::string(e.what()) + "." + kNothingChanged);
        }
        done_ = true;
        throw FileError(std::string(e.what()) + "." + kCompletedLater);
    }
    done_ = true;
    for (auto& f : committed_) f();
}

} // namespace vt

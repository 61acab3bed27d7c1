#include "veltrano/core/GameWriteTransaction.h"

#include "veltrano/core/Error.h"
#include "veltrano/core/FileIO.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vt {

namespace {
const char* const kCompletedLater =
    " The change is recorded in the game folder and will be completed the next time Veltrano starts or writes.";
const std::uint8_t kMagic[4] = {'V', 'T', 'J', '1'};
enum : std::uint8_t { kRename = 1, kPatch = 2 };

struct Fd {
    int fd = -1;
    ~Fd() { if (fd >= 0) ::close(fd); }
};

std::string folderOfFile(const std::string& p) {
    std::string f = fs::path(p).parent_path().string();
    return f.empty() ? "." : f;
}

std::string journalPath(const std::string& folder) { return (fs::path(folder) / kJournalName).string(); }

std::uint64_t fnv1a(const std::uint8_t* d, std::size_t n) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < n; ++i) h = (h ^ d[i]) * 1099511628211ull;
    return h;
}

// A length and the text's bytes.
void putStr(ByteWriter& w, const std::string& s) {
    w.u32(static_cast<std::uint32_t>(s.size()));
    w.text(s);
}

struct Step {
    std::uint8_t kind = 0;
    std::string target, temp;
    std::uint64_t offset = 0;
    Bytes bytes;
};

// The steps of a complete journal; nothing when it is cut short or damaged.
std::optional<std::vector<Step>> parseJournal(const Bytes& j) {
    if (j.size() < 16 || !std::equal(kMagic, kMagic + 4, j.begin())) return std::nullopt;
    std::size_t end = j.size() - 8;
    const std::span<const std::uint8_t> all(j);
    ByteReader sum{all.subspan(end), "journal"};
    if (sum.u64() != fnv1a(j.data(), end)) return std::nullopt;
    ByteReader r{all.first(end), "journal"};
    auto str = [&r] {
        std::uint32_t n = r.u32();
        auto b = r.bytes(n);
        return std::string(b.begin(), b.end());
    };
    std::vector<Step> steps;
    try {
        r.skip(4);
        std::uint32_t count = r.u32();
        for (std::uint32_t k = 0; k < count; ++k) {
            Step s;
            s.kind = r.u8();
            s.target = str();
            if (s.kind == kRename) {
                s.temp = str();
                // Only a temporary file of this program, beside its target, is
                // ever put in place.
                if (!isLeftoverName(fs::path(s.temp).filename().string()) ||
                    fs::path(s.temp).parent_path() != fs::path(s.target).parent_path())
                    return std::nullopt;
            } else if (s.kind == kPatch) {
                s.offset = r.u64();
                std::string b = str();
                s.bytes.assign(b.begin(), b.end());
            } else {
                return std::nullopt;
            }
            steps.push_back(std::move(s));
        }
    } catch (const FormatError&) {
        return std::nullopt; // cut short
    }
    return steps;
}

void patchFile(const std::string& target, std::uint64_t offset, const Bytes& bytes) {
    // A read-only game file is made writable now, as it is written.
    makeOwnerWritable(target);
    Fd f;
    f.fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
    if (f.fd < 0) throw FileError("Cannot open file \"" + target + "\": " + systemReason(errno));
    writeAllAt(f.fd, bytes.data(), bytes.size(), offset, target);
    flushFile(f.fd, target);
}

// Renames that were done already find their temporary file gone; patches are
// written again. Both can be repeated any number of times.
void runSteps(const std::vector<Step>& steps) {
    std::set<std::string> folders;
    for (const Step& s : steps) {
        if (s.kind == kRename) {
            struct stat st {};
            if (::lstat(s.temp.c_str(), &st) == 0) renameFile(s.temp, s.target);
        } else {
            patchFile(s.target, s.offset, s.bytes);
        }
        folders.insert(folderOfFile(s.target));
    }
    for (const auto& f : folders) flushFolder(f);
}

std::vector<std::string> leftoversIn(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string n = it->path().filename().string();
        if (!isLeftoverName(n)) continue;
        std::error_code e2;
        if (it->is_directory(e2)) continue; // only files are ever made under these names
        out.push_back(it->path().string());
    }
    return out;
}

std::vector<std::string> sweepFolders(const std::string& journalFolder, const std::vector<std::string>& folders) {
    std::vector<std::string> all{journalFolder};
    for (const auto& f : folders)
        if (!f.empty() && std::find(all.begin(), all.end(), f) == all.end()) all.push_back(f);
    return all;
}
} // namespace

GameWriteTransaction::GameWriteTransaction(std::string journalFolder, bool keepOriginals)
    : folder_(std::move(journalFolder)), keepOriginals_(keepOriginals) {}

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
    std::uint32_t count = 0;
    ByteWriter body;
    for (const Change& c : changes_) {
        if (!c.temp.empty()) {
            body.u8(kRename);
            putStr(body, c.target);
            putStr(body, c.temp);
            ++count;
        } else {
            for (const auto& [offset, bytes] : c.patches) {
                body.u8(kPatch);
                putStr(body, c.target);
                body.u64(offset);
                putStr(body, std::string(bytes.begin(), bytes.end()));
                ++count;
            }
        }
    }
    ByteWriter w;
    w.bytes(kMagic);
    w.u32(count);
    w.bytes(body.data());
    w.u64(fnv1a(w.data().data(), w.size()));
    Bytes& j = w.data();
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
    Bytes j = readFile(journalPath(folder_));
    auto steps = parseJournal(j);
    if (!steps) throw FileError("Cannot read file \"" + journalPath(folder_) + "\": it was not written whole");
    runSteps(*steps);
    // Once the files are in place and flushed, the journal is spent. Should
    // its removal not reach the disk, replaying it finds every step done.
    ::unlink(journalPath(folder_).c_str());
}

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
    bool any = std::any_of(changes_.begin(), changes_.end(), [](const Change& c) {
        return c.loaded || !c.temp.empty() || !c.patches.empty();
    });
    if (!any) {
        done_ = true;
        for (auto& f : committed_) f();
        return;
    }
    bool pointPassed = false;
    try {
        for (Change& c : changes_) {
            if (!c.loaded && c.temp.empty() && c.patches.empty()) continue;
            if (keepOriginals_) keepOriginalCopy(c.target);
            if (c.loaded) {
                Bytes data = std::move(c.after);
                c.loaded = false;
                replace(c.target, [&](int fd, const std::string& name) { writeAllAt(fd, data.data(), data.size(), 0, name); });
            }
        }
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

bool hasInterruptedWrites(const std::string& journalFolder, const std::vector<std::string>& folders) {
    struct stat st {};
    if (::lstat(journalPath(journalFolder).c_str(), &st) == 0) return true;
    for (const auto& f : sweepFolders(journalFolder, folders))
        if (!leftoversIn(f).empty()) return true;
    return false;
}

bool recoverGameWrites(const std::string& journalFolder, const std::vector<std::string>& folders) {
    bool any = false;
    std::string jp = journalPath(journalFolder);
    struct stat st {};
    if (::lstat(jp.c_str(), &st) == 0) {
        any = true;
        std::optional<std::vector<Step>> steps;
        if (S_ISREG(st.st_mode)) steps = parseJournal(readFile(jp));
        if (steps) runSteps(*steps);
        if (::unlink(jp.c_str()) != 0 && errno != ENOENT)
            throw FileError("Cannot remove file \"" + jp + "\": " + systemReason(errno));
        flushFolder(journalFolder);
    }
    for (const auto& f : sweepFolders(journalFolder, folders))
        for (const auto& p : leftoversIn(f)) {
            any = true;
            ::unlink(p.c_str());
        }
    return any;
}

} // namespace vt

#include "veltrano/core/GameWriteTransaction.h"

#include "veltrano/core/Error.h"
#include "veltrano/core/FaultSeam.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/PrintableText.h"

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <map>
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
const std::uint8_t kMagic[4] = {'V', 'T', 'J', '2'};
enum : std::uint8_t { kRename = 1, kPatch = 2 };
const char* const kOriginalSuffix = ".original";

struct Fd {
    int fd = -1;
    Fd() = default;
    explicit Fd(int f) : fd(f) {}
    Fd(Fd&& o) noexcept : fd(o.fd) { o.fd = -1; }
    Fd& operator=(Fd&&) = delete;
    ~Fd() { if (fd >= 0) ::close(fd); }
};

std::string folderOfFile(const std::string& p) {
    std::string f = fs::path(p).parent_path().string();
    return f.empty() ? "." : f;
}

std::string normal(const std::string& p) { return fs::path(p).lexically_normal().string(); }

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

// A journal step as written: a file by its name in the set, and either the
// suffix of the temporary that replaces it or bytes written at an offset.
struct Step {
    std::uint8_t kind = 0;
    std::string name, suffix;
    std::uint64_t offset = 0;
    Bytes bytes;
};

// A step with its file found: the folder and the plain names in it.
struct Placed {
    std::uint8_t kind = 0;
    std::string folder, file, temp; // temp: for a rename
    std::uint64_t offset = 0;
    Bytes bytes;
};

// Where a file of the set is written: its folder and plain name once links
// are followed, as every write finds it.
struct Place {
    std::string folder, file;
};
Place placeOf(const std::string& path) {
    std::string real = normal(followLinks(path));
    return {folderOfFile(real), fs::path(real).filename().string()};
}

// The steps of a whole journal; nothing when it is cut short or damaged.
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
            s.name = str();
            if (s.kind == kRename) {
                s.suffix = str();
            } else if (s.kind == kPatch) {
                s.offset = r.u64();
                std::string b = str();
                s.bytes.assign(b.begin(), b.end());
            } else {
                return std::nullopt;
            }
            steps.push_back(std::move(s));
        }
        if (r.remaining() != 0) return std::nullopt;
    } catch (const FormatError&) {
        return std::nullopt; // cut short
    }
    return steps;
}

Fd openFolder(const std::string& folder) {
    Fd d(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (d.fd < 0) throw FileError("Cannot open folder \"" + folder + "\": " + systemReason(errno));
    return d;
}

std::string inFolder(const std::string& folder, const std::string& name) { return (fs::path(folder) / name).string(); }

void patchFile(int dir, const Placed& s) {
    std::string shown = inFolder(s.folder, s.file);
    struct stat st {};
    // A read-only game file is made writable now, as it is written.
    if (::fstatat(dir, s.file.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR))
        ::fchmodat(dir, s.file.c_str(), (st.st_mode & 07777) | S_IWUSR, 0);
    // Never created, never through a link, never past the file's end.
    Fd f(::openat(dir, s.file.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (f.fd < 0) throw FileError("Cannot open file \"" + shown + "\": " + systemReason(errno));
    if (::fstat(f.fd, &st) != 0) throw FileError("Cannot read file \"" + shown + "\": " + systemReason(errno));
    if (!S_ISREG(st.st_mode) || s.offset + s.bytes.size() < s.offset ||
        s.offset + s.bytes.size() > static_cast<std::uint64_t>(st.st_size))
        throw FileError("Cannot write file \"" + shown + "\": the change would reach beyond its end");
    writeAllAt(f.fd, s.bytes.data(), s.bytes.size(), s.offset, shown);
    flushFile(f.fd, shown);
}

// Renames that were done already find their temporary file gone; patches are
// written again. Both can be repeated any number of times.
void runSteps(const std::vector<Placed>& steps) {
    std::map<std::string, Fd> folders;
    auto dirOf = [&](const std::string& folder) {
        auto it = folders.find(folder);
        if (it == folders.end()) it = folders.emplace(folder, openFolder(folder)).first;
        return it->second.fd;
    };
    for (const Placed& s : steps) {
        int dir = dirOf(s.folder);
        if (s.kind == kRename) {
            struct stat st {};
            if (::fstatat(dir, s.temp.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            int err = faultseam::faultPoint(faultseam::Op::Rename);
            if (err == 0 && ::renameat(dir, s.temp.c_str(), dir, s.file.c_str()) != 0) err = errno;
            if (err) throw FileError("Cannot write file \"" + inFolder(s.folder, s.file) + "\": " + systemReason(err));
        } else {
            patchFile(dir, s);
        }
    }
    for (const auto& [folder, fd] : folders) flushFolderFd(fd.fd, folder);
}

bool validSuffix(const std::string& s) {
    return s.size() == kTempSuffixLength && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
           });
}

// The files of a set by their journal names, where every write finds them.
std::map<std::string, Place> placesOf(const GameFileSet& set) {
    std::map<std::string, Place> out;
    for (const auto& f : set.files)
        if (!f.path.empty()) out.emplace(f.name, placeOf(f.path));
    return out;
}

// Checks every step of a journal before any runs and finds its file; the
// reason for refusing the journal, or nothing.
std::optional<std::string> placeSteps(const std::vector<Step>& steps, const GameFileSet& set, std::vector<Placed>& out) {
    auto places = placesOf(set);
    std::map<std::string, Fd> folders;
    for (const Step& s : steps) {
        auto p = places.find(s.name);
        if (p == places.end()) return "it names \"" + printable(s.name) + "\", which is not a game file this program writes";
        const Place& place = p->second;
        auto it = folders.find(place.folder);
        if (it == folders.end()) {
            Fd d(::open(place.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            if (d.fd < 0) return "the folder of " + s.name + " cannot be opened (" + systemReason(errno) + ")";
            it = folders.emplace(place.folder, std::move(d)).first;
        }
        int dir = it->second.fd;
        std::string shown = inFolder(place.folder, place.file);
        // Only the program's own untouched copy makes a change undoable: a
        // step on a file without one is no step this program wrote.
        struct stat file {}, copy {};
        bool fileThere = ::fstatat(dir, place.file.c_str(), &file, AT_SYMLINK_NOFOLLOW) == 0;
        if (::fstatat(dir, (place.file + kOriginalSuffix).c_str(), &copy, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(copy.st_mode))
            return "it changes \"" + shown + "\", of which no untouched copy was kept";
        if (fileThere && !S_ISREG(file.st_mode)) return "\"" + shown + "\" is not a regular file";
        Placed d;
        d.kind = s.kind;
        d.folder = place.folder;
        d.file = place.file;
        if (s.kind == kRename) {
            if (!validSuffix(s.suffix)) return "it names a temporary file this program does not make";
            d.temp = "." + place.file + ".vt-new-" + s.suffix;
            struct stat t {};
            if (::fstatat(dir, d.temp.c_str(), &t, AT_SYMLINK_NOFOLLOW) == 0 && (!S_ISREG(t.st_mode) || t.st_nlink != 1))
                return "the new content of \"" + shown + "\" is not a plain file of its own";
        } else {
            if (!fileThere) return "it writes into \"" + shown + "\", which does not exist";
            if (file.st_nlink != 1) return "it writes into \"" + shown + "\", which has other names";
            if (s.offset + s.bytes.size() < s.offset || s.offset + s.bytes.size() > static_cast<std::uint64_t>(file.st_size))
                return "it writes beyond the end of \"" + shown + "\"";
            d.offset = s.offset;
            d.bytes = s.bytes;
        }
        out.push_back(std::move(d));
    }
    return std::nullopt;
}

// Every folder where the set's files (and so their temporaries) stand, with
// the names temporaries are made for there.
std::map<std::string, std::set<std::string>> sweepRoots(const GameFileSet& set) {
    std::map<std::string, std::set<std::string>> roots;
    roots[normal(set.journalFolder)].insert(kJournalName);
    for (const auto& [name, place] : placesOf(set)) {
        roots[place.folder].insert(place.file);
        roots[place.folder].insert(place.file + kOriginalSuffix);
    }
    return roots;
}

// Leftover temporaries in one folder: only names this program makes for the
// files it writes there, and only plain files.
std::vector<std::string> leftoversIn(int dir, const std::set<std::string>& targets) {
    std::vector<std::string> out;
    int listed = ::dup(dir);
    if (listed < 0) return out;
    DIR* d = ::fdopendir(listed);
    if (!d) {
        ::close(listed);
        return out;
    }
    while (const dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (!targets.count(leftoverTarget(n))) continue;
        struct stat st {};
        if (::fstatat(dir, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) out.push_back(n);
    }
    ::closedir(d);
    return out;
}

// Gives a journal that is not used a name that says so; the message.
std::string setAside(int dir, const std::string& folder, const std::string& reason) {
    std::string path = journalPath(folder);
    std::string base = std::string(kJournalName) + ".not-used";
    std::string kept, why;
    for (int n = 1; n <= 100 && kept.empty(); ++n) {
        std::string name = n == 1 ? base : base + "-" + std::to_string(n);
        if (::renameat2(dir, kJournalName, dir, name.c_str(), RENAME_NOREPLACE) == 0) kept = inFolder(folder, name);
        else if (errno != EEXIST) {
            why = systemReason(errno);
            break;
        }
    }
    std::string msg = "The journal \"" + path + "\" that an earlier run left was not used: " + reason +
                      ". No game file was changed by it";
    if (!kept.empty()) return msg + "; it was kept as \"" + kept + "\".";
    return msg + "; it could not be set aside (" + (why.empty() ? "every name was taken" : why) + ").";
}

// The journal's bytes, read without following a link or waiting on a pipe
// and only up to the size a journal can have; the reason it is refused
// otherwise.
std::optional<std::string> readJournal(int dir, Bytes& out) {
    struct stat st {};
    if (::fstatat(dir, kJournalName, &st, AT_SYMLINK_NOFOLLOW) != 0) return "it cannot be read (" + systemReason(errno) + ")";
    if (!S_ISREG(st.st_mode)) return "it is not a regular file";
    if (static_cast<std::uint64_t>(st.st_size) > kMaxJournalBytes)
        return "it is larger (" + std::to_string(st.st_size) + " bytes) than any journal this program writes";
    Fd f(::openat(dir, kJournalName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (f.fd < 0) return "it cannot be opened (" + systemReason(errno) + ")";
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) > kMaxJournalBytes)
        return "it is not a regular file of a journal's size";
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < out.size()) {
        ssize_t r = ::pread(f.fd, out.data() + got, out.size() - got, static_cast<off_t>(got));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return "it cannot be read (" + systemReason(errno) + ")";
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
    out.resize(got);
    return std::nullopt;
}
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
    std::uint32_t count = 0;
    ByteWriter body;
    for (const Change& c : changes_) {
        if (!c.temp.empty()) {
            body.u8(kRename);
            putStr(body, c.name);
            putStr(body, c.temp.substr(c.temp.size() - kTempSuffixLength));
            ++count;
        } else {
            for (const auto& [offset, bytes] : c.patches) {
                body.u8(kPatch);
                putStr(body, c.name);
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

bool hasInterruptedWrites(const GameFileSet& set) {
    struct stat st {};
    if (::lstat(journalPath(set.journalFolder).c_str(), &st) == 0) return true;
    for (const auto& [folder, targets] : sweepRoots(set)) {
        Fd d(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (d.fd >= 0 && !leftoversIn(d.fd, targets).empty()) return true;
    }
    return false;
}

RecoveryReport recoverGameWrites(const GameFileSet& set) {
    RecoveryReport report;
    const std::string& folder = set.journalFolder;
    Fd dir = openFolder(folder.empty() ? "." : folder);
    struct stat st {};
    if (::fstatat(dir.fd, kJournalName, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        report.any = true;
        Bytes j;
        std::vector<Placed> steps;
        std::optional<std::string> refusal = readJournal(dir.fd, j);
        if (!refusal) {
            auto parsed = parseJournal(j);
            if (!parsed) refusal = "it is damaged";
            else refusal = placeSteps(*parsed, set, steps);
        }
        if (refusal) {
            report.setAside = setAside(dir.fd, folder, *refusal);
        } else {
            runSteps(steps);
            if (::unlinkat(dir.fd, kJournalName, 0) != 0 && errno != ENOENT)
                throw FileError("Cannot remove file \"" + journalPath(folder) + "\": " + systemReason(errno));
        }
        flushFolderFd(dir.fd, folder);
    }
    for (const auto& [root, targets] : sweepRoots(set)) {
        Fd d(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (d.fd < 0) continue;
        for (const auto& n : leftoversIn(d.fd, targets)) {
            report.any = true;
            ::unlinkat(d.fd, n.c_str(), 0);
        }
    }
    return report;
}

} // namespace vt

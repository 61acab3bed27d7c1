/*
 * Completes or sets aside a journal left by an interrupted game-file write, then removes leftover
 * temporaries. recoverGameWrites reads the journal without following links and parses it, and
 * placeSteps checks every step against the files of the set before runSteps applies any of them. A
 * journal refused at any stage is renamed out of the way, and none of its steps run. Afterwards
 * sweepRoots and leftoversIn find temporaries beside the set's files, and these are unlinked;
 * hasInterruptedWrites only reports whether a journal or such temporaries exist.
 */
#include "GameJournal.h"

#include "veltrano/core/Error.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/GameWriteTransaction.h"
#include "veltrano/core/PrintableText.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace vt {

using namespace journal;

namespace {
// A suffix is exactly kTempSuffixLength characters, each a digit or a lowercase letter, so a
// journal cannot name a temporary containing a separator or a dot.
bool validSuffix(const std::string& s) {
    return s.size() == kTempSuffixLength && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
           });
}

// The files of a set by their journal names, where every write finds them.
std::map<std::string, Place> placesOf(const GameFileSet& set) {
    // Files with an empty path are left out, so a step naming one is refused as not a game file.
    std::map<std::string, Place> out;
    for (const auto& f : set.files)
        if (!f.path.empty()) out.emplace(f.name, placeOf(f.path));
    return out;
}

// Checks every step of a journal before any runs and finds its file; the
// reason for refusing the journal, or nothing.
std::optional<std::string> placeSteps(const std::vector<Step>& steps, const GameFileSet& set, std::vector<Placed>& out) {
    auto places = placesOf(set);
    // Folder descriptors are opened once per folder and closed when the check returns; runSteps
    // opens its own.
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
        // A missing file is allowed here for a rename, whose temporary will take the name; a patch
        // needs the file, which is checked below.
        if (fileThere && !S_ISREG(file.st_mode)) return "\"" + shown + "\" is not a regular file";
        Placed d;
        d.kind = s.kind;
        d.folder = place.folder;
        d.file = place.file;
        if (s.kind == kRename) {
            if (!validSuffix(s.suffix)) return "it names a temporary file this program does not make";
            // For "cars.wad" and suffix s, the temporary is ".cars.wad.vt-new-" followed by s.
            d.temp = "." + place.file + ".vt-new-" + s.suffix;
            struct stat t {};
            // An absent temporary passes, since its rename may already be done; one that exists
            // must be a regular file with a single link.
            if (::fstatat(dir, d.temp.c_str(), &t, AT_SYMLINK_NOFOLLOW) == 0 && (!S_ISREG(t.st_mode) || t.st_nlink != 1))
                return "the new content of \"" + shown + "\" is not a plain file of its own";
        } else {
            if (!fileThere) return "it writes into \"" + shown + "\", which does not exist";
            // A file with other hard links is refused, since writing into it would change those
            // names too.
            if (file.st_nlink != 1) return "it writes into \"" + shown + "\", which has other names";
            // The first test catches an offset whose sum with the length wraps around.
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
    // The journal folder is normalized only as text, while the files' folders come from placeOf
    // with links followed.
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
    // fdopendir takes over the descriptor it is given and closedir closes it, so a duplicate is
    // listed and dir stays open for fstatat.
    int listed = ::dup(dir);
    if (listed < 0) return out;
    DIR* d = ::fdopendir(listed);
    if (!d) {
        ::close(listed);
        return out;
    }
    while (const dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        // Names whose leftoverTarget is not one of this folder's targets are left alone.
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
    // Tries ".not-used", then ".not-used-2" up to "-100"; RENAME_NOREPLACE keeps an earlier
    // set-aside journal from being overwritten, and any error other than a taken name ends the
    // search.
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
    // This fstatat refuses links and non-regular files before opening; the fstat after opening
    // repeats the test on what was actually opened.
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
    // pread is repeated after EINTR and after short reads; a zero read ends early if the file
    // shrank, and the buffer is cut to what was read.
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

bool hasInterruptedWrites(const GameFileSet& set) {
    struct stat st {};
    // Any entry under the journal's name counts, even one that recovery will refuse.
    if (::lstat(journalPath(set.journalFolder).c_str(), &st) == 0) return true;
    for (const auto& [folder, targets] : sweepRoots(set)) {
        Fd d(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        // A folder that cannot be opened is skipped.
        if (d.fd >= 0 && !leftoversIn(d.fd, targets).empty()) return true;
    }
    return false;
}

RecoveryReport recoverGameWrites(const GameFileSet& set) {
    RecoveryReport report;
    const std::string& folder = set.journalFolder;
    // An empty journal folder stands for the current folder.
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
        // A refused journal is renamed, not removed, and the game files are left as they are.
        if (refusal) {
            report.setAside = setAside(dir.fd, folder, *refusal);
        } else {
            runSteps(steps);
            // ENOENT is accepted because the journal is already gone; any other failure leaves it
            // in place for the next start.
            if (::unlinkat(dir.fd, kJournalName, 0) != 0 && errno != ENOENT)
                throw FileError("Cannot remove file \"" + journalPath(folder) + "\": " + systemReason(errno));
        }
        // Flushing the folder makes the unlink or the set-aside rename durable.
        flushFolderFd(dir.fd, folder);
    }
    // Leftover temporaries are removed whether the journal was run, set aside or absent; a failed
    // unlink is ignored.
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

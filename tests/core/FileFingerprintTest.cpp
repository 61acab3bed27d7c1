// A file's fingerprint tells a changed file from an unchanged one, even a
// rewrite of the same size under the same time, and takes anything but a
// regular file for an absent one without waiting on it.
#include "TempDir.h"

#include "veltrano/core/FileFingerprint.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace vt {
namespace {

// Gives the file the modification time it had.
void keepTime(const std::string& path, const struct timespec& t) {
    // Sets both the access and the modification time to t. A rewrite therefore leaves the
    // modification time the case read beforehand, so only size or content can reveal the change.
    struct timespec times[2] = {t, t};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Each case writes a fresh 100100-byte file and fingerprints it both quickly (false) and fully. It
// then applies one change, fingerprints again in both modes, and checks which mode notices.
TEST(FileFingerprint, TellsEveryChangeFromNone) {
    struct Case {
        const char* name;
        std::function<void(test::TempDir&, const std::string&)> change;
        bool quickSees, fullSees;
    };
    const Case cases[] = {
        {"untouched", [](test::TempDir&, const std::string&) {}, false, false},
        {"one byte, same size and time",
         [](test::TempDir& d, const std::string& p) {
             struct stat st {};
             ::stat(p.c_str(), &st);
             // Replaces the byte at offset 100000, keeping the length at 100100 before the time is
             // put back.
             d.write("f", std::string(100000, 'a') + "b" + std::string(99, 'a'));
             keepTime(p, st.st_mtim);
         },
         true, true},
        {"the last byte of an odd length",
         [](test::TempDir& d, const std::string& p) {
             struct stat st {};
             ::stat(p.c_str(), &st);
             d.write("f", std::string(100099, 'a') + "b");
             keepTime(p, st.st_mtim);
         },
         true, true},
        {"longer", [](test::TempDir& d, const std::string&) { d.write("f", std::string(100101, 'a')); }, true, true},
        {"removed", [](test::TempDir&, const std::string& p) { std::filesystem::remove(p); }, true, true},
        {"a folder in its place",
         [](test::TempDir&, const std::string& p) {
             std::filesystem::remove(p);
             std::filesystem::create_directory(p);
         },
         true, true},
        {"a named pipe in its place",
         [](test::TempDir&, const std::string& p) {
             std::filesystem::remove(p);
             ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
         },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir d;
        d.write("f", std::string(100100, 'a'));
        const std::string p = d.file("f");
        // quick passes false and full uses the default argument, so each mode is compared only
        // with itself.
        FileFingerprint quick = fingerprintFile(p, false), full = fingerprintFile(p);
        ASSERT_TRUE(full.present);
        EXPECT_EQ(full.size, 100100u);
        c.change(d, p);
        FileFingerprint q = fingerprintFile(p, false), f = fingerprintFile(p);
        EXPECT_EQ(!(q == quick), c.quickSees);
        EXPECT_EQ(!(f == full), c.fullSees);
        // A removed file, a folder or a named pipe at the path all give a full fingerprint with
        // present false.
        if (!std::filesystem::is_regular_file(p)) {
            EXPECT_FALSE(f.present);
        }
    }
}

} // namespace
} // namespace vt

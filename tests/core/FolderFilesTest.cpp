// One listing of a folder finds and checks its files exactly as the
// per-file path resolution and checks do, whatever stands at each name.
#include "veltrano/core/FileIO.h"
#include "veltrano/core/Paths.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using vt::test::TempDir;

TEST(FolderFiles, FindsAndChecksEachNameAsThePerFileFunctionsDo) {
    TempDir dir;
    std::string gpi = dir.file("Gpi");
    dir.write("Gpi/A.gpi", "a");
    dir.write("Gpi/b.GPI", "b");
    dir.write("Gpi/H.gpi", "h");
    dir.write("Gpi/h.gpi", "h2");
    fs::create_directories(dir.file("Gpi/c.gpi"));
    ASSERT_EQ(::mkfifo(dir.file("Gpi/d.gpi").c_str(), 0600), 0);
    fs::create_symlink(dir.file("Gpi/nowhere"), dir.file("Gpi/e.gpi"));
    fs::create_symlink(dir.file("Gpi/A.gpi"), dir.file("Gpi/f.gpi"));
    fs::create_symlink(dir.file("Gpi/c.gpi"), dir.file("Gpi/g.gpi"));
    fs::create_symlink(dir.file("Gpi/nowhere"), dir.file("Gpi/k.gpi"));
    dir.write("Gpi/K.GPI", "k");

    const char* names[] = {"A.gpi", "a.GPI", "B.gpi", "b.GPI", "c.gpi", "C.GPI", "d.gpi", "e.gpi", "E.gpi", "f.gpi",
                           "g.gpi", "h.gpi", "H.GPI", "k.gpi", "K.gpi", "missing.gpi", "sub/x.gpi", "..", "A.gpi "};
    // The folder as given, in another letter case, with a final separator,
    // with "\", and missing altogether.
    for (const std::string& folder : {gpi, dir.file("gpi"), gpi + "/", dir.str() + "\\GPI", dir.file("Nothing")}) {
        vt::FolderFiles files(folder);
        for (const std::string name : names) {
            std::string want = vt::resolveCaseInsensitive(vt::joinPath(folder, name));
            vt::FolderFiles::File got = files.find(name);
            EXPECT_EQ(got.path, want) << folder << " " << name;
            EXPECT_EQ(got.regular, vt::fileExists(want)) << folder << " " << name;
            EXPECT_EQ(got.notAFile, vt::notAFileMessage(want)) << folder << " " << name;
        }
    }
}

} // namespace

// Team images: display, swaps between teams, the replay on the files.
#include "GameFixture.h"

#include "veltrano/core/Defaults2001.h"
#include "veltrano/core/FaultSeam.h"
#include "veltrano/core/Selection.h"
#include "veltrano/core/StoreKeys.h"
#include "veltrano/gamefiles/DemoImages.h"
#include "veltrano/gamefiles/TeamImages.h"

#include <cerrno>
#include <filesystem>
#include <map>

namespace vt::test {
namespace {

std::vector<std::string> defaultNames() {
    std::vector<std::string> v;
    for (int n : defaults2001::kImageNumbers) v.push_back(std::to_string(n));
    return v;
}

void swapTeams(DemoGame& g, int a, int b) {
    g.store().setIndex("LMDImage1", a);
    g.store().setIndex("LMDImage2", b);
    ASSERT_TRUE(g.ed.runCommand("LMDButton11Click"));
}

TEST(TeamImages, GeneratedPicturesDifferPerDriverAndTeam) {
    std::vector<RgbImage> drivers, grids;
    for (int d = 0; d < 22; ++d) drivers.push_back(demoDriverImage(d));
    for (int t = 0; t < 11; ++t) grids.push_back(demoGridImage(t));
    for (auto* set : {&drivers, &grids})
        for (std::size_t i = 0; i < set->size(); ++i)
            for (std::size_t j = i + 1; j < set->size(); ++j) EXPECT_FALSE((*set)[i].rgb == (*set)[j].rgb) << i << " " << j;
    // Encoding and decoding give the picture back (bytes blue, green, red, spare).
    RgbImage img = demoGridImage(3);
    Bytes file = encodeGpi(img);
    ASSERT_EQ(file.size(), kGridImageBytes);
    EXPECT_EQ(file[0], img.rgb[2]);
    EXPECT_EQ(decodeGpi(file, 200, 49)->rgb, img.rgb);
    EXPECT_FALSE(decodeGpi(file, 256, 256));
}

TEST(TeamImages, ShowsTheSelectedTeamAndMarksImagesOfUnknownSize) {
    DemoGame g('A', false);
    Bytes d2 = readFile(g.image("272.gpi"));
    writeFileAtomic(g.image("72.gpi"), Bytes(kDriverImageBytes - 1, 7));
    g.importOk();
    carRefresh(g.ed, 2);
    auto& s = g.store();
    EXPECT_FALSE(s.picture("ImageD1"));
    EXPECT_EQ(s.caption("Panel126"), "Unknown Img size");
    ASSERT_TRUE(s.picture("ImageD2"));
    EXPECT_EQ(s.picture("ImageD2")->rgb, decodeGpi(d2, 256, 256)->rgb);
    EXPECT_TRUE(s.picture("ImageC"));
    EXPECT_EQ(s.caption("Panel127"), "");
    EXPECT_EQ(s.text("Memo1"), "1st Driver :\nRalf Schumacher");
    EXPECT_EQ(s.text("Memo2"), "2nd Driver :\nJuan Pablo Montoya");
    // A team whose images are fine clears the mark again.
    carRefresh(g.ed, 0);
    EXPECT_TRUE(s.picture("ImageD1"));
    EXPECT_EQ(s.caption("Panel126"), "");
}

TEST(TeamImages, MissingImageStaysBlankAndEverythingElseImports) {
    DemoGame g('A', false);
    std::filesystem::remove(g.image("178.gpi")); // the grid car of the first team
    g.dialogs.messages.clear();
    EXPECT_TRUE(g.ed.runCommand("Import"));
    EXPECT_EQ(g.ed.status(), "Import Done");
    ASSERT_EQ(g.dialogs.messages.size(), 1u);
    EXPECT_NE(g.lastMessage().find("178.gpi"), std::string::npos) << g.lastMessage();
    auto& s = g.store();
    EXPECT_FALSE(s.picture("ImageC"));
    EXPECT_EQ(s.caption("Panel128"), "Missing 178.gpi");
    EXPECT_TRUE(s.picture("ImageD1"));
    EXPECT_NE(s.text("LMDDN0"), "");
    // Another team shows its pictures; choosing the first again is no error.
    carRefresh(g.ed, 1);
    EXPECT_TRUE(s.picture("ImageC"));
    EXPECT_EQ(s.caption("Panel128"), "");
    carRefresh(g.ed, 0);
    EXPECT_EQ(g.dialogs.messages.size(), 1u);
}

TEST(TeamImages, MissingImagesFolderIsOneMessage) {
    DemoGame g('A', false);
    std::filesystem::remove_all(g.image(""));
    g.dialogs.messages.clear();
    EXPECT_TRUE(g.ed.runCommand("Import"));
    ASSERT_EQ(g.dialogs.messages.size(), 1u);
    EXPECT_NE(g.lastMessage().find("images folder"), std::string::npos) << g.lastMessage();
    EXPECT_EQ(g.store().caption("Panel126"), "Missing 33.gpi");
}

TEST(TeamImages, SwapWithItselfExchangesTheDrivers) {
    DemoGame g('A');
    swapTeams(g, 3, 3);
    EXPECT_EQ(g.ed.state.ImageNames[6], "62");
    EXPECT_EQ(g.ed.state.ImageNames[7], "66");
    EXPECT_EQ(g.ed.state.ImageSwapQueue, (std::vector<std::pair<int, int>>{{3, 3}}));
}

TEST(TeamImages, ApplyReplaysTheQueueOnTheFiles) {
    DemoGame g('A');
    std::map<std::string, Bytes> before;
    for (auto& n : defaultNames()) before[n] = readFile(g.image(n + ".gpi"));

    swapTeams(g, 0, 1);
    EXPECT_EQ(g.ed.state.ImageNames[0], "193");
    g.applyOk();
    EXPECT_TRUE(readFile(g.image("33.gpi")) == before["193"]);
    EXPECT_TRUE(readFile(g.image("193.gpi")) == before["33"]);
    EXPECT_TRUE(readFile(g.image("61.gpi")) == before["63"]);
    EXPECT_TRUE(readFile(g.image("178.gpi")) == before["179"]);
    EXPECT_TRUE(readFile(g.image("179.gpi")) == before["178"]);
    EXPECT_FALSE(std::filesystem::exists(g.image("0.gpi"))); // no scratch file
    // The files now carry the swap: the queue is spent, the default numbers
    // name the files, and a second Apply All swaps nothing back.
    EXPECT_TRUE(g.ed.state.ImageSwapQueue.empty());
    EXPECT_EQ(g.ed.state.ImageNames, defaultNames());
    g.applyOk();
    EXPECT_TRUE(readFile(g.image("33.gpi")) == before["193"]);
}

TEST(TeamImages, SeveralSwapsLeaveTheFilesAsTheNamesShowed) {
    DemoGame g('A');
    std::map<std::string, Bytes> before;
    for (auto& n : defaultNames()) before[n] = readFile(g.image(n + ".gpi"));
    swapTeams(g, 0, 1);
    swapTeams(g, 1, 2);
    swapTeams(g, 4, 4);
    g.ed.state.ImageSwapQueue.push_back({20 + 3, 20 + 10}); // a driver image swap
    exchangeImageNames(g.ed.state.ImageNames, {23, 30});
    auto shown = g.ed.state.ImageNames;
    g.applyOk();
    auto defaults = defaultNames();
    for (int e = 0; e < 33; ++e) EXPECT_TRUE(readFile(g.image(defaults[e] + ".gpi")) == before[shown[e]]) << e;
}

TEST(TeamImages, SwapsUseNoOtherFileAndAFailedOneChangesNothing) {
    DemoGame g('A');
    Bytes a = readFile(g.image("33.gpi"));
    // A picture of the user's own under the name an older swap used as scratch.
    g.dir.write("MenuData/PC/GP2001/images/0.gpi", "mine");
    swapTeams(g, 0, 1);
    swapTeams(g, 2, 3);
    faultseam::arm(1, ENOSPC); // the disk is full from the first write on
    bool ok = g.ed.runCommand("ExportClick");
    faultseam::disarm();
    EXPECT_FALSE(ok);
    EXPECT_NE(g.lastMessage().find("No space left on device"), std::string::npos) << g.lastMessage();
    EXPECT_NE(g.lastMessage().find("Nothing was changed"), std::string::npos) << g.lastMessage();
    EXPECT_NE(g.ed.status(), "All game data have been updated.");
    EXPECT_TRUE(readFile(g.image("33.gpi")) == a);
    EXPECT_EQ(readFile(g.image("0.gpi")), (Bytes{'m', 'i', 'n', 'e'}));
    // Nothing was carried out: both swaps stay queued and shown.
    EXPECT_EQ(g.ed.state.ImageSwapQueue.size(), 2u);
    EXPECT_EQ(g.ed.state.ImageNames[0], "193");
}

TEST(TeamImages, SwapOfAMissingFileIsSkippedWithAMessage) {
    DemoGame g('A');
    Bytes a = readFile(g.image("33.gpi")), b = readFile(g.image("193.gpi"));
    std::filesystem::remove(g.image("184.gpi")); // the grid car of team 3
    // Read again: a file gone since Import All would make Apply All read the
    // game again first (and say that the picture is missing).
    ASSERT_TRUE(g.ed.runCommand("Import"));
    swapTeams(g, 0, 1);
    swapTeams(g, 3, 2);
    g.dialogs.messages.clear();
    EXPECT_TRUE(g.ed.runCommand("ExportClick"));
    ASSERT_EQ(g.dialogs.messages.size(), 1u);
    EXPECT_NE(g.lastMessage().find("184.gpi"), std::string::npos) << g.lastMessage();
    // The swap of complete teams was carried out, the other dropped.
    EXPECT_TRUE(readFile(g.image("33.gpi")) == b);
    EXPECT_TRUE(readFile(g.image("193.gpi")) == a);
    EXPECT_TRUE(g.ed.state.ImageSwapQueue.empty());
    EXPECT_EQ(g.ed.state.ImageNames, defaultNames());
}

TEST(TeamImages, ChangeImagesPathShowsAnotherFolderWhileSwapsStayInTheGame) {
    DemoGame g('A', true, true);
    TempDir other;
    std::string folder = other.file("pics");
    std::filesystem::create_directories(folder);
    for (auto& n : defaultNames())
        writeFileAtomic(folder + "/" + n + ".gpi", n == "33" ? encodeGpi(demoDriverImage(5)) : readFile(g.image(n + ".gpi")));
    g.dialogs.answerFile(folder + "/33.gpi");
    ASSERT_TRUE(g.ed.runCommand("ChangeImagesPath1Click"));
    EXPECT_EQ(g.dialogs.fileRequests.back().title, "Choose one of the gpi of the new folder");
    EXPECT_EQ(g.settings.readString("", "GpiPath").value_or(""), folder + "/");
    EXPECT_EQ(g.store().picture("ImageD1")->rgb, demoDriverImage(5).rgb);

    Bytes game193 = readFile(g.image("193.gpi"));
    swapTeams(g, 0, 1);
    g.applyOk();
    EXPECT_TRUE(readFile(g.image("33.gpi")) == game193);
    EXPECT_TRUE(readFile(folder + "/193.gpi") == game193); // the shown folder is not swapped
}

} // namespace
} // namespace vt::test

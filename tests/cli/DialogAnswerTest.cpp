// Message boxes and questions as the tool prints and answers them.
#include "CliRunner.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

// Item 11 of LMDDelTeam is the carshape the question names; each click must print the question on
// stderr followed by the answer the tool took, with its line breaks printed as the two characters
// backslash and n.
TEST(CliDialogs, QuestionsTakeTheQueuedAnswerAndCancelWithoutOne) {
    Cli cli;
    TempDir game;
    VT_REQUIRE_DEMO(cli, game.str());
    if (!cli.hasHandlers({"LMDButton15Click"})) GTEST_SKIP() << "the carshape deletion is not available";
    const std::string wad = game.file("cars.wad");
    const std::string before = readText(wad);
    const std::string asked = "question: Warning : All Orion files will be deleted immediately from current cars "
                              "wad.\\n\\nAre you sure you want to delete this carshape ? -> ";

    // No answer queued, then an explicit cancel: the archive stays as it is.
    CliResult kept = cli.script(game.str(),
                                "select LMDDelTeam 11\n"
                                "click LMDButton15Click\n"
                                "select LMDDelTeam 11\n"
                                "answer cancel\n"
                                "click LMDButton15Click\n");
    // The second search starts one past the first match, so both clicks must have printed a
    // cancel: the first had no answer queued, the second used the queued "answer cancel".
    ASSERT_EQ(kept.status, 0) << kept.err;
    std::size_t first = kept.err.find(asked + "cancel\n");
    ASSERT_NE(first, std::string::npos) << kept.err;
    EXPECT_NE(kept.err.find(asked + "cancel\n", first + 1), std::string::npos) << kept.err;
    // A cancelled deletion must leave the archive byte for byte as it was read before the script
    // ran.
    EXPECT_EQ(readText(wad), before);

    CliResult gone = cli.script(game.str(),
                                "select LMDDelTeam 11\n"
                                "answer yes\n"
                                "click LMDButton15Click\n"
                                "expect LMDDelTeam items [\"Ferrari\", \"Mclaren\", \"Williams\", \"Benetton\", \"Bar\", "
                                "\"Jordan\", \"Arrows\", \"Sauber\", \"Jaguar\", \"Minardi\", \"Prost\"]\n");
    // With "yes" queued, the deletion runs; the expected item list in the script already lacks the
    // deleted carshape, and the listing below checks that no entry name still holds "orion".
    ASSERT_EQ(gone.status, 0) << gone.err;
    EXPECT_NE(gone.err.find(asked + "yes\n"), std::string::npos) << gone.err;
    EXPECT_NE(gone.err.find("message: All team files have been deleted\n"), std::string::npos) << gone.err;
    CliResult list = cli.run({"wad", "list", wad});
    EXPECT_EQ(list.out.find("orion"), std::string::npos) << list.out;
}

TEST(CliDialogs, ColourAnswersReachTheColourDialogInOrder) {
    Cli cli;
    TempDir game;
    VT_REQUIRE_DEMO(cli, game.str());
    if (!cli.hasHandlers({"EditColor"})) GTEST_SKIP() << "colour editing is not available";
    // Answers are used in the order queued; a dialog with none left is
    // cancelled and keeps the colour.
    CliResult r = cli.script(game.str(),
                             "answer colour 255 128 0\n"
                             "answer colour 0 0 0\n"
                             "click EditColor PanelAC2\n"
                             "click EditColor PanelRC2\n"
                             "colour PanelAC5 9 9 9\n"
                             "click EditColor PanelAC5\n"
                             "expect PanelAC2 colour 33023\n"
                             "expect PanelRC2 colour 65793\n"
                             "expect PanelAC5 colour 592137\n"
                             "expect state selectedTeam 5\n");
    // The colours are stored as red + 256·green + 65536·blue, so 255 128 0 gives 255 + 32768 =
    // 33023, and 9 9 9 gives 592137.
    EXPECT_EQ(r.status, 0) << r.err;
    // The third dialog finds no queued answer left, so it is cancelled and PanelAC5 keeps the 9 9
    // 9 set just before it.
    EXPECT_NE(r.err.find("colour: cancel\n"), std::string::npos) << r.err;
}

TEST(CliDialogs, MessagesWithLineBreaksArePrintedOnOneLine) {
    Cli cli;
    TempDir game;
    VT_REQUIRE_DEMO(cli, game.str());
    // Without the save file, the dump reports the missing-file message, whose text holds carriage
    // returns and newlines.
    std::filesystem::remove(game.file("f1gstate.sav"));
    CliResult r = cli.run({"--game", game.str(), "dump"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("message: Sorry but f1gstate.sav file can't be found.\\r\\nYou have to run GP4 once to built "
                         "it.\\r\\nDefault Tyre Brands will be used.\n"),
              std::string::npos)
        << r.err;
    // Each raw carriage return in stderr adds its own failure, since the search restarts one past
    // every match.
    for (std::size_t at = 0; (at = r.err.find('\r', at)) != std::string::npos; ++at) ADD_FAILURE() << "a raw line break";
}

} // namespace
} // namespace vt::test

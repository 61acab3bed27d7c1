// The arrangement of pictures under the team image files: the swaps Apply
// All needs, and names read against files that have been swapped since.
#include "veltrano/core/ImageArrangement.h"

#include <gtest/gtest.h>

#include <random>

using namespace vt;

namespace {
// An arrangement reached from the defaults by random team and driver swaps.
std::vector<std::string> shuffled(std::mt19937& rng, int swaps) {
    std::vector<std::string> v = defaultImageNames();
    std::uniform_int_distribution<int> team(0, 10), driver(0, 21), kind(0, 2);
    for (int k = 0; k < swaps; ++k) {
        int how = kind(rng);
        if (how == 0) exchangeImageEntries(v, {team(rng), team(rng)});
        else if (how == 1) exchangeImageEntries(v, {20 + driver(rng), 20 + driver(rng)});
        else {
            int t = team(rng);
            exchangeImageEntries(v, {t, t});
        }
    }
    return v;
}

int entryOf(const std::vector<std::string>& v, const std::string& name) {
    for (int e = 0; e < static_cast<int>(v.size()); ++e)
        if (v[e] == name) return e;
    return -1;
}
} // namespace

TEST(ImageArrangement, NeededSwapsReachEveryArrangement) {
    std::mt19937 rng(7);
    EXPECT_TRUE(imageSwapsNeeded(defaultImageNames()).empty());
    for (int round = 0; round < 200; ++round) {
        auto names = shuffled(rng, round % 9);
        auto held = defaultImageNames();
        auto swaps = imageSwapsNeeded(names);
        for (auto s : swaps) {
            // Only what the file swaps can carry out: distinct teams or drivers.
            EXPECT_NE(s.first, s.second);
            EXPECT_EQ(s.first >= 20, s.second >= 20);
            exchangeImageEntries(held, s);
        }
        EXPECT_EQ(held, names) << round;
        EXPECT_LE(swaps.size(), 32u);
    }
    EXPECT_TRUE(imageSwapsNeeded({"33", "61"}).empty()) << "not an arrangement";
}

TEST(ImageArrangement, RebasedNamesShowTheSamePictures) {
    std::mt19937 rng(11);
    for (int round = 0; round < 100; ++round) {
        auto filesThen = shuffled(rng, round % 5), filesNow = shuffled(rng, round % 7);
        auto names = shuffled(rng, 3);
        auto rebased = rebaseImageNames(names, filesThen, filesNow);
        const auto defaults = defaultImageNames();
        for (int e = 0; e < 33; ++e) {
            // The picture entry e showed, and the one it shows now.
            const std::string& then = filesThen[entryOf(defaults, names[e])];
            const std::string& now = filesNow[entryOf(defaults, rebased[e])];
            EXPECT_EQ(then, now) << round << " entry " << e;
        }
    }
}

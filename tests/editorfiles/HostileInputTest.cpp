// Damaged or foreign files of every kind this layer reads end in a vt::Error
// naming the file or load as far as they go; none crashes the editor.
#include "EditorFixture.h"

#include "veltrano/editorfiles/CameraSet.h"
#include "veltrano/editorfiles/PerformanceFile.h"
#include "veltrano/editorfiles/TeamFile.h"

#include <gtest/gtest.h>

#include <random>

using namespace vt;
using vt::test::EditorFixture;

TEST(HostileInput, RandomBytesNeverCrashTheReaders) {
    EditorFixture f;
    f.fillShownValues();
    std::mt19937 rng(20011);
    std::string p = f.path("noise");
    for (int round = 0; round < 300; ++round) {
        std::size_t size = rng() % 700;
        Bytes b(size);
        for (auto& c : b) c = static_cast<std::uint8_t>(rng());
        // Versioned headers with random masks, and the old layout's sizes.
        if (size >= 2 && round % 3 != 2) {
            b[0] = static_cast<std::uint8_t>(3 + round % 3);
            b[1] = 0;
            // Mostly masks that name what exists, so that the sections are read.
            for (std::size_t at = 2; at + 1 < std::min<std::size_t>(size, 20) && round % 5 != 0; at += 2)
                b[at + 1] &= at == 2 ? 0x0F : 0x07;
        }
        if (round % 7 == 0) b.resize(round % 2 ? 556 : 580);
        EditorFixture::writeBytes(p, b);
        try {
            readTeamFile(f.ed, p);
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(p), std::string::npos) << e.what();
        }
        try {
            readCameraSet(f.ed, p);
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(p), std::string::npos) << e.what();
        }
        std::string text(b.begin(), b.end());
        for (const char* mark : {"[Team #00]\n", "[Tyres]\n", "[Gears]\n", "[File]\n"})
            if (rng() % 2) text.insert(rng() % (text.size() + 1), mark);
        try {
            readTextPerformanceFile(f.ed, p, splitLines(text));
        } catch (const Error&) {
        }
        try {
            readSectionedPerformanceFile(f.ed, p, splitLines(text));
        } catch (const Error&) {
        }
        EXPECT_GE(f.ed.state.LiveUpdates, 1);
    }
}

// Executables with damaged tables: floats that have no integer form.
#include "GameFixture.h"

#include "veltrano/core/StoreKeys.h"
#include "veltrano/gamefiles/ExeLayout.h"

#include <cstring>
#include <limits>

namespace vt::test {
namespace {

Bytes floatBytes(float f) {
    Bytes b(4);
    std::memcpy(b.data(), &f, 4);
    return b;
}

// A helmet position of NaN, infinity or 1e30 is shown at the end of the
// integer range (NaN as 0); the import goes through, and Apply All refuses
// the value beyond the field's range, naming the field, until it is mended.
TEST(HostileExecutable, HelmetFloatsWithoutIntegerFormImport) {
    DemoGame g('A', false);
    const ExeLayout& l = kLayoutA;
    poke(g.exe(), l.helmets + 0, floatBytes(std::numeric_limits<float>::quiet_NaN())); // team 0 Z
    poke(g.exe(), l.helmets + 4, floatBytes(1e30f));                                  // team 0 Y
    poke(g.exe(), l.helmets + 8 + 4, floatBytes(-std::numeric_limits<float>::infinity())); // team 1 Y
    g.importOk();
    EXPECT_EQ(g.store().text("LMDHP20"), "0");
    EXPECT_EQ(g.store().text("LMDHP0"), "9223372036854775807");
    EXPECT_EQ(g.store().text("LMDHP1"), "-9223372036854775808");
    Bytes before = readFile(g.exe());
    EXPECT_FALSE(g.ed.runCommand("ExportClick"));
    EXPECT_EQ(g.lastMessage().rfind("Positions › Ferrari › Helmet Y: '9223372036854775807' is out of the range of the "
                                    "game's numbers (allowed: -1000000 to 1000000)",
                                    0),
              0u)
        << g.lastMessage();
    EXPECT_TRUE(readFile(g.exe()) == before);
    g.store().setText("LMDHP0", "12");
    g.store().setText("LMDHP1", "-3");
    g.applyOk();
    Bytes exe = readFile(g.exe());
    float z0, y1;
    std::memcpy(&z0, exe.data() + l.helmets, 4);
    std::memcpy(&y1, exe.data() + l.helmets + 12, 4);
    EXPECT_EQ(z0, 0.0f);
    EXPECT_EQ(y1, -0.03f);
}

} // namespace
} // namespace vt::test

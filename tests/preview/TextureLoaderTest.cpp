// Loading the CamTextures images into GL textures: the fixed set, the "hi_"
// variant and the footer flip of carshape textures, and the messages of
// files that cannot be used (the program goes on without them).
#include "PreviewFixture.h"

#include "veltrano/preview/TextureLoader.h"

#include <GL/gl.h>

#include <filesystem>
#include <sys/stat.h>

namespace vt::test {

namespace {

// A w x 1 uncompressed 32-bit TGA, optionally ending in a TGA 2.0 footer.
std::string tga(int w, bool footer) {
    std::string f(18, '\0');
    f[2] = 2;
    f[12] = char(w);
    f[14] = 1;
    f[16] = 32;
    f += std::string(std::size_t(w) * 4, '\x7f');
    if (footer) f += std::string(8, '\0') + "TRUEVISION-XFILE" + std::string(".\0", 2);
    return f;
}

int boundWidth(unsigned texture) {
    GLint w = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    return w;
}

struct GLTextures : ::testing::Test {
    GLTextures() : p(64, 64) { p.view->makeCurrent(); }
    TextureLoader loader(const std::string& folder) {
        return TextureLoader([this](const std::string& t, const std::string& c) { messages.push_back(t); captions.push_back(c); }, folder);
    }
    DemoPreview p;
    TempDir dir;
    std::vector<std::string> messages;
    std::vector<std::string> captions;
};

} // namespace

TEST_F(GLTextures, TheBuiltFolderHoldsTheWholeFixedSet) {
    TextureSet t = loader(builtTextures()).loadTextureSet();
    EXPECT_TRUE(messages.empty()) << messages.front();
    for (unsigned name : {t.shadowTexture, t.armTexture, t.gloveTexture, t.steeringWheelTexture, t.cockpitDamageTexture,
                          t.brandTextures[0], t.brandTextures[1], t.brandTextures[2], t.treadTexture, t.dashTexture})
        EXPECT_NE(name, 0u);
}

TEST_F(GLTextures, ShapeTexturesPreferTheHighDetailFileAndFlipByFooter) {
    dir.write("both.tga", tga(2, false));
    dir.write("hi_both.tga", tga(4, true));
    dir.write("hi_only.tga", tga(8, false));
    dir.write("plain.tga", tga(16, false));
    TextureLoader l = loader(dir.str() + "/");

    ShapeTexture both = l.loadShapeTexture("both.tex");
    EXPECT_EQ(boundWidth(both.texture), 4); // the "hi_" file won
    EXPECT_TRUE(both.flipV);                // and it ends in a footer

    ShapeTexture hiOnly = l.loadShapeTexture("only.tex");
    EXPECT_EQ(boundWidth(hiOnly.texture), 8);
    EXPECT_FALSE(hiOnly.flipV);
    EXPECT_FALSE(l.baseTextureExists("only.tex")); // drawn with the arm colour as diffuse
    EXPECT_TRUE(l.baseTextureExists("plain.tex"));

    ShapeTexture missing = l.loadShapeTexture("nothing.tex");
    EXPECT_EQ(missing.texture, 0u);
    EXPECT_TRUE(messages.empty()); // a missing carshape texture is no error
}

TEST_F(GLTextures, UnusableFilesAreReportedAndLeftOut) {
    // Copy the built folder, then spoil two of its files.
    for (const auto& e : std::filesystem::directory_iterator(builtTextures()))
        std::filesystem::copy_file(e.path(), dir.file(e.path().filename().string()));
    std::filesystem::remove(dir.file("Ormo-Tread.bmp"));
    dir.write("Ormo-Arm.tga", std::string("\0\0\x03", 3) + std::string(15, '\0'));
    const std::string folder = dir.str() + "/";
    TextureSet t = loader(folder).loadTextureSet();
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Couldn't load \"" + folder + "Ormo-Arm.tga\". Only 24 and 32 bit TGA files supported.",
                            "Error opening \"" + folder + "Ormo-Tread.bmp",
                            "Unable to load " + folder + "Ormo-Tread.bmp",
                        }));
    EXPECT_EQ(captions, (std::vector<std::string>{"TGA File Error", "BMP Unit", "Loading Textures"}));
    EXPECT_EQ(t.armTexture, 0u);
    EXPECT_EQ(t.treadTexture, 0u);
    EXPECT_NE(t.gloveTexture, 0u);
    EXPECT_NE(t.dashTexture, 0u); // loading went on after the tread
}

TEST_F(GLTextures, PipesUnderTextureNamesAreRefusedWithoutWaiting) {
    // A pipe opened for reading the usual way would wait for a writer forever.
    for (const auto& e : std::filesystem::directory_iterator(builtTextures()))
        std::filesystem::copy_file(e.path(), dir.file(e.path().filename().string()));
    const std::string folder = dir.str() + "/";
    for (const char* name : {"Ormo-Shadow.tga", "Ormo-Tread.bmp"}) {
        std::filesystem::remove(dir.file(name));
        ASSERT_EQ(::mkfifo(dir.file(name).c_str(), 0644), 0);
    }
    TextureSet t = loader(folder).loadTextureSet();
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Cannot open file \"" + folder + "Ormo-Shadow.tga\": it is a named pipe, not a file",
                            "Cannot open file \"" + folder + "Ormo-Tread.bmp\": it is a named pipe, not a file",
                            "Unable to load " + folder + "Ormo-Tread.bmp",
                        }));
    EXPECT_EQ(t.shadowTexture, 0u);
    EXPECT_EQ(t.treadTexture, 0u);
    EXPECT_NE(t.armTexture, 0u); // the rest of the set still loads
}

} // namespace vt::test

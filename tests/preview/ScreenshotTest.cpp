// Saves screenshots of the preview from the cameras a user checks first, when
// VELTRANO_SCREENSHOTS names a folder; otherwise it only checks that every
// one of these views renders something besides the clear colour.
#include "PreviewFixture.h"

#include <cstdlib>
#include <vector>

namespace vt::test {

TEST(PreviewScreenshots, EveryQuickCameraRendersTheScene) {
    DemoPreview p(640, 480);
    ASSERT_TRUE(p.view->valid());
    const char* folder = std::getenv("VELTRANO_SCREENSHOTS");
    struct Shot {
        const char* name;
        int camera;
        bool chaseFront;
    };
    const Shot shots[] = {{"cockpit", 105, false}, {"tcam", 106, false}, {"camera1", 2, false}, {"camera3", 4, false},
                          {"chase-rear", 101, false}, {"chase-front", 101, true}, {"virtual", 104, false}};
    for (const Shot& s : shots) {
        p.selectCamera(s.camera);
        p.ed.preview.chaseFront = s.chaseFront;
        QImage img = p.render();
        ASSERT_FALSE(img.isNull()) << s.name;
        if (folder) img.save(QString::fromStdString(std::string(folder) + "/" + s.name + ".png"));
        // The lower half always shows ground, never the sky's clear colour.
        EXPECT_GT(colourDistance(img.pixel(img.width() / 2, img.height() - 2), skyPixel()), 20) << s.name;
    }
    if (folder) {
        // The cockpit seen from above and behind the driver: helmet, arms,
        // gloves and the steering wheel together.
        std::vector<std::string> above = {"0", "-250", "250", "0", "-45", "0"};
        if (const char* cam = std::getenv("VELTRANO_SHOT_CAM")) {
            std::string text = cam;
            for (std::size_t k = 0, at = 0; k < 6 && at <= text.size(); ++k) {
                std::size_t comma = text.find(',', at);
                above[k] = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
                at = comma == std::string::npos ? text.size() + 1 : comma + 1;
            }
        }
        for (int k = 0; k < 6; ++k) p.ed.store.setText(key("LMDEdit", 104 + 10 * k), above[std::size_t(k)], false);
        p.selectCamera(104);
        p.render().save(QString::fromStdString(std::string(folder) + "/driver.png"));

        // The same without the car body (a carshape the archive lacks): the
        // driver's arms must reach the steering wheel.
        DemoPreview q(640, 480);
        q.ed.store.setItems("lmdSlot0", {"Nobody"});
        q.ed.store.setIndex("lmdSlot0", 0, false);
        carRefresh(q.ed, 0);
        for (int k = 0; k < 6; ++k) q.ed.store.setText(key("LMDEdit", 104 + 10 * k), above[std::size_t(k)], false);
        q.selectCamera(104);
        q.render("driver-only");
    }
}

} // namespace vt::test

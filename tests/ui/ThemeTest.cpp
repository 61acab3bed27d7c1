// The editor's own colours read on light and dark palettes alike.
#include "veltrano/ui/FieldWidgets.h"
#include "veltrano/ui/Theme.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace vt {
namespace {

// The contrast ratio of two colours as the accessibility guidelines define it.
double luminance(const QColor& c) {
    // Each sRGB channel is turned into linear light, with a straight line below 0.03928. For
    // example, 0.5 gives ((0.5 + 0.055) / 1.055)^2.4 ≈ 0.214.
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    // The channels are weighted by how bright each looks, so green counts about ten times as much
    // as blue.
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}
double contrast(const QColor& a, const QColor& b) {
    double x = luminance(a), y = luminance(b);
    // The ratio runs from 1, for equal colours, to 21, for black on white: (1 + 0.05) / (0 +
    // 0.05).
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

TEST(Theme, MarksTintsAndLabelsReadOnLightAndDarkPalettes) {
    // The light case uses Fusion's standard palette. The style object is owned by the unique_ptr.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const struct {
        const char* name;
        QPalette palette;
        bool dark;
    } cases[] = {{"light", fusion->standardPalette(), false}, {"dark", darkPalette(), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QPalette& p = c.palette;
        EXPECT_EQ(isDarkPalette(p), c.dark);
        // Text and fields must reach 4.5. Marks and large or selected labels may use 3.0.
        EXPECT_GE(contrast(markColour(p), p.color(QPalette::Base)), 4.5) << "a marked field";
        EXPECT_GE(contrast(markColour(p), labelNormalColour(p)), 3.0) << "a marked label";
        EXPECT_GE(contrast(p.color(QPalette::Text), problemTint(p)), 4.5) << "a refused field's text";
        // A ratio of 1.2 only makes sure the tint is visibly different from the plain background.
        EXPECT_GE(contrast(problemTint(p), p.color(QPalette::Base)), 1.2) << "the tint shows";
        EXPECT_GT(problemTint(p).red(), problemTint(p).green()) << "a red tint";
        EXPECT_GE(contrast(p.color(QPalette::ButtonText), labelNormalColour(p)), 4.5) << "a label";
        EXPECT_GE(contrast(p.color(QPalette::HighlightedText), labelHighlightColour(p)), 3.0) << "the selected label";
        EXPECT_GE(contrast(p.color(QPalette::WindowText), p.color(QPalette::Window)), 4.5) << "the status line";
        EXPECT_GE(contrast(quietTextColour(p), p.color(QPalette::Button)), 3.0)
            << "the other quick cameras";
    }
}

} // namespace
} // namespace vt

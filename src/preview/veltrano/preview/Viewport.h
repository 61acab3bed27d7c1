#pragma once
// The viewport's own GL state, shared by the window control and the
// offscreen renderer: the context parameters, the size rule and the
// projection reset. The window's context parameters are in ViewportFormat.h.
#include <cstdint>

namespace vt {

struct ViewportSize {
    int width = 150, height = 150;
    // A height of 0 is stored as 1, so the aspect stays finite.
    void set(int w, int h) {
        width = w;
        height = h > 0 ? h : 1;
    }
    double aspect() const { return double(width) / double(height); }
};

// Projection: 35 degrees, the viewport's aspect, from 1 to 100; model-view
// selected; GL viewport (0, 0, width, height). The scene replaces the
// projection in every frame; the GL viewport stays.
void projectionReset(const ViewportSize& size);
// The start of every frame: clears colour and depth, model-view identity.
void beginFrame();
// glClearColor from a 0x00BBGGRR colour.
void applyClearColour(std::uint32_t colour);

} // namespace vt

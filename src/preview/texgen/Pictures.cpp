/*
 * Draws each preview texture procedurally by handing a lambda to Raster::paint, which calls it
 * once per pixel with u and v in 0..1. Shapes come from signed distances (roundRect), smoothstep
 * edges and stripe tests on fractional parts. Within a lambda, later assignments paint over
 * earlier ones, so the order of the tests decides which feature shows on top. The livery pictures
 * take team colours; the others are fixed. Only bodyPicture and plainPicture take their size.
 */
#include "Pictures.h"

namespace texgen {

namespace {

constexpr float kPi = 3.14159265f;

// This is smoothstep: 0 at or below edge0, 1 at or above edge1, and 3t²-2t³ between them, so the
// midpoint gives 0.5.
float smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
// Signed distance to a rounded rectangle given by its corners and radius.
float roundRect(float u, float v, float u0, float v0, float u1, float v1, float r) {
    const float cu = (u0 + u1) / 2, cv = (v0 + v1) / 2;
    const float hu = (u1 - u0) / 2 - r, hv = (v1 - v0) / 2 - r;
    const float du = std::max(std::fabs(u - cu) - hu, 0.0f), dv = std::max(std::fabs(v - cv) - hv, 0.0f);
    const float inside = std::min(std::max(std::fabs(u - cu) - hu, std::fabs(v - cv) - hv), 0.0f);
    return std::sqrt(du * du + dv * dv) + inside - r;
}
// Half-open, so touching stripes never both claim a pixel.
bool in(float x, float a, float b) { return x >= a && x < b; }

const Colour kBlack{0.05f, 0.05f, 0.05f, 1}, kWhite{0.95f, 0.95f, 0.95f, 1};

} // namespace

Raster shadowPicture() {
    Raster img(64, 128);
    img.paint([](float u, float v, Colour& c) {
        // The car's footprint: the body along the middle, wider at the axles.
        float d = roundRect(u, v, 0.30f, 0.04f, 0.70f, 0.96f, 0.08f);
        // Taking the minimum of the distances gives the union of the rectangles.
        d = std::min(d, roundRect(u, v, 0.06f, 0.14f, 0.94f, 0.32f, 0.06f));
        d = std::min(d, roundRect(u, v, 0.06f, 0.66f, 0.94f, 0.86f, 0.06f));
        d = std::min(d, roundRect(u, v, 0.16f, 0.30f, 0.84f, 0.62f, 0.10f));
        // Alpha is 0.85 wherever d is -0.05 or less and 0 wherever d is 0.06 or more.
        const float alpha = 0.85f * (1 - smooth(-0.05f, 0.06f, d)); // soft outline
        c = {0.08f, 0.08f, 0.09f, alpha};
    });
    return img;
}

Raster armPicture() {
    Raster img(64, 32);
    img.paint([](float u, float v, Colour& c) {
        const float across = std::fabs(v - 0.5f) * 2; // 0 in the middle, 1 at the edges
        float light = 0.95f - 0.35f * across * across;
        if (std::fabs(u - 0.35f) < 0.02f || std::fabs(u - 0.7f) < 0.02f) light *= 0.75f; // seams
        // Alpha fades from 1 at across = 0.8 to 0 at the very edge.
        c = {light, light, light, 1 - smooth(0.8f, 1.0f, across)};
    });
    return img;
}

Raster glovePicture() {
    Raster img(32, 32);
    img.paint([](float u, float v, Colour& c) {
        c = {0.12f, 0.12f, 0.14f, 1};
        for (int k = 0; k < 4; ++k)
            if (std::fabs(u - (0.2f + 0.2f * float(k))) < 0.06f && in(v, 0.15f, 0.45f)) c = {0.8f, 0.8f, 0.82f, 1};
    });
    return img;
}

Raster steeringWheelPicture() {
    Raster img(128, 96);
    img.paint([](float u, float v, Colour& c) {
        const float body = roundRect(u, v, 0.16f, 0.18f, 0.84f, 0.82f, 0.08f);
        const float leftGrip = roundRect(u, v, 0.02f, 0.10f, 0.22f, 0.96f, 0.09f);
        const float rightGrip = roundRect(u, v, 0.78f, 0.10f, 0.98f, 0.96f, 0.09f);
        // The background outside the body and grips stays fully transparent. The grips then cover
        // the body, the display covers both, and the buttons come last.
        c = {0, 0, 0, 0};
        if (body < 0) c = {0.18f, 0.18f, 0.2f, 1};
        if (leftGrip < 0 || rightGrip < 0) c = {0.06f, 0.06f, 0.06f, 1};
        if (in(u, 0.36f, 0.64f) && in(v, 0.26f, 0.46f)) c = {0.1f, 0.45f, 0.15f, 1}; // display
        auto button = [&](float bu, float bv, Colour col) {
            // A squared radius of 0.0016 makes each button 0.04 in radius.
            if ((u - bu) * (u - bu) + (v - bv) * (v - bv) < 0.0016f) c = col;
        };
        button(0.30f, 0.62f, {0.9f, 0.1f, 0.1f, 1});
        button(0.70f, 0.62f, {0.95f, 0.8f, 0.1f, 1});
        button(0.42f, 0.70f, {0.1f, 0.3f, 0.9f, 1});
        button(0.58f, 0.70f, {0.9f, 0.9f, 0.9f, 1});
    });
    return img;
}

Raster cockpitDamagePicture() {
    Raster img(64, 64);
    img.paint([](float u, float v, Colour& c) {
        // A point is on a scratch when the fractional part of u*7+v*3 lies within 0.03 of 0.5,
        // which gives parallel diagonal lines.
        const bool scratch = std::fabs(std::fmod(u * 7 + v * 3, 1.0f) - 0.5f) < 0.03f;
        c = scratch ? Colour{0.6f, 0.6f, 0.6f, 1} : Colour{0.15f, 0.15f, 0.16f, 1};
    });
    return img;
}

Raster sidewallPicture(Brand brand) {
    Raster img(128, 128);
    img.paint([brand](float u, float v, Colour& c) {
        // Shapes map the wheel's side onto the middle of the picture: the rim
        // inside radius 0.112, the tyre wall out to 0.17.
        const float du = u - 0.5f, dv = v - 0.5f;
        const float r = std::sqrt(du * du + dv * dv);
        const float a = std::atan2(dv, du);
        if (r < 0.112f) {
            // sin(5a) crosses zero ten times per turn, so this gives ten narrow spokes. The r >
            // 0.03 test leaves a solid hub.
            const bool spoke = std::fabs(std::sin(a * 5)) < 0.25f && r > 0.03f;
            c = spoke ? Colour{0.95f, 0.95f, 0.95f, 1} : Colour{0.72f, 0.72f, 0.74f, 1};
            return;
        }
        c = {0.07f, 0.07f, 0.07f, 1};
        if (r > 0.128f && r < 0.158f) {
            // The brand lettering: blocks round the wall in the brand's colours.
            const bool letter = std::fmod(a + kPi, kPi / 9) < kPi / 14;
            switch (brand) {
            case Brand::Bridgestone:
                // Bridgestone keeps the black wall between its letters; the other two brands fill
                // the ring with their own colour first.
                if (letter) c = kWhite;
                break;
            case Brand::Michelin:
                c = {0.1f, 0.2f, 0.7f, 1};
                if (letter) c = {0.98f, 0.85f, 0.1f, 1};
                break;
            case Brand::McLaren:
                c = {0.85f, 0.12f, 0.1f, 1};
                if (letter) c = kWhite;
                break;
            }
        }
    });
    return img;
}

Raster treadPicture() {
    Raster img(64, 64);
    img.paint([](float u, float, Colour& c) {
        // Grooves are centred where u*5 has a fractional part of 0.5, that is at u 0.1, 0.3, 0.5,
        // 0.7 and 0.9, each 0.024 wide.
        const bool groove = std::fabs(std::fmod(u * 5, 1.0f) - 0.5f) < 0.06f;
        c = groove ? Colour{0.04f, 0.04f, 0.04f, 1} : Colour{0.16f, 0.16f, 0.17f, 1};
    });
    return img;
}

Raster dashDisplaysPicture() {
    Raster img(128, 64);
    img.paint([](float u, float v, Colour& c) {
        c = {0.2f, 0.2f, 0.22f, 1};
        if (in(u, 0.3f, 0.7f) && in(v, 0.3f, 0.7f)) {
            c = {0.05f, 0.25f, 0.08f, 1};
            // This gives ten digit cells per unit of u with 60% of each lit, so four cells fit the
            // box from 0.3 to 0.7.
            const bool digit = std::fmod(u * 10, 1.0f) < 0.6f && std::fabs(v - 0.5f) < 0.12f;
            if (digit) c = {0.3f, 0.95f, 0.35f, 1};
        }
        if (in(v, 0.1f, 0.2f)) {
            const float k = u * 12;
            // k runs from 0 to 12, giving twelve lights with 60% of each lit: the first five are
            // green, the next four yellow and the last three red.
            if (std::fmod(k, 1.0f) < 0.6f) c = k < 5 ? Colour{0.2f, 0.9f, 0.2f, 1} : k < 9 ? Colour{0.95f, 0.8f, 0.1f, 1} : Colour{0.95f, 0.1f, 0.1f, 1};
        }
    });
    return img;
}

Raster bodyPicture(Colour primary, Colour secondary, int size) {
    Raster img(size, size);
    img.paint([&](float u, float v, Colour& c) {
        c = primary;
        if (in(v, 0.58f, 0.68f)) c = secondary;            // a band along the flanks
        if (std::fabs(u - 0.5f) < 0.035f) c = secondary;   // a stripe along the top
        // Painted last, this dark line under the band also cuts through the top stripe.
        if (in(v, 0.68f, 0.7f)) c = shade(primary, 0.6f);
    });
    return img;
}

Raster sidepodPicture(Colour primary, Colour secondary) {
    Raster img(64, 64);
    img.paint([&](float u, float v, Colour& c) {
        c = primary;
        // fmod(u*2) repeats the panel on each half of the width.
        if (in(std::fmod(u * 2, 1.0f), 0.15f, 0.75f) && in(v, 0.55f, 0.8f)) c = kWhite; // sponsor panel
        if (in(std::fmod(u * 2, 1.0f), 0.25f, 0.65f) && in(v, 0.62f, 0.73f)) c = secondary;
    });
    return img;
}

Raster wingsPicture(Colour primary, Colour secondary) {
    Raster img(64, 64);
    // The middle 0.3 to 0.7 of u takes the primary colour and the outer parts the secondary.
    img.paint([&](float u, float, Colour& c) { c = std::fabs(u - 0.5f) < 0.2f ? primary : secondary; });
    return img;
}

Raster carbonPicture() {
    Raster img(32, 32);
    img.paint([](float u, float v, Colour& c) {
        // This is a 16 by 16 checkerboard; on the 32-pixel raster each square is 2 pixels.
        const bool weave = (int(u * 16) + int(v * 16)) % 2 == 0;
        c = weave ? Colour{0.13f, 0.13f, 0.14f, 1} : Colour{0.2f, 0.2f, 0.22f, 1};
    });
    return img;
}

Raster plainPicture(Colour base, Colour line, int size) {
    Raster img(size, size);
    img.paint([&](float u, float v, Colour& c) {
        c = base;
        // Grid lines fall where u*4 or v*4 has a fractional part of 0.5, that is at 0.125, 0.375,
        // 0.625 and 0.875.
        if (std::fabs(std::fmod(u * 4, 1.0f) - 0.5f) < 0.04f || std::fabs(std::fmod(v * 4, 1.0f) - 0.5f) < 0.04f) c = line;
    });
    return img;
}

Raster helmetPicture() {
    // The helmet's faces map onto the middle of the picture (about 0.43 to
    // 0.57 across and 0.36 to 0.64 down), so the design is drawn small.
    Raster img(128, 128);
    img.paint([](float u, float v, Colour& c) {
        c = kWhite;
        if (std::fabs(v - 0.47f) < 0.015f) c = {0.95f, 0.8f, 0.05f, 1};
        if (std::fabs(u - 0.5f) < 0.008f) c = {0.1f, 0.25f, 0.8f, 1};
        if (std::fabs(v - 0.53f) < 0.01f) c = {0.85f, 0.1f, 0.1f, 1};
    });
    return img;
}

Raster discPicture(Colour centre, Colour edge) {
    Raster img(32, 32);
    img.paint([&](float u, float v, Colour& c) {
        // Scaled so r is 0 at the centre and 1 at the middle of each edge. mix clamps t, so the
        // corners (r about 1.41) take the edge colour.
        const float r = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2;
        c = mix(centre, edge, r);
    });
    return img;
}

} // namespace texgen

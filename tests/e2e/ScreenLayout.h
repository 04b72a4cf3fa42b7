#pragma once

#include "Frame.h"

namespace e2e {

// The clear colour of every frame, 178 in each channel, and how far a channel may stray from it.
constexpr int kClearGrey = 178;
constexpr int kClearGreyTolerance = 1;

inline bool isClearGrey(Rgb pixel) { return isGrey(pixel, kClearGrey, kClearGreyTolerance); }

// The title, rules and credits screens draw a 2:1 image, black lettering on a translucent grey
// ground, over the frame's clear grey. It fills a centred rectangle 1.4 times the window's shorter
// side wide, so (136, 108)-(1144, 612) in a 1280x720 window.
PixelRect screenImageRect(int windowWidth, int windowHeight);

// What a frame shows where the screen image should be, as shares from 0 to 1. The arena's
// objects may show dimly through the image, hence shares rather than exact pixel values.
struct ScreenImageShares {
    double ground = 0;      // pixels of the rectangle in the image's grey ground
    double lettering = 0;   // pixels of the rectangle in black lettering
    double clearSides = 0;  // pixels left and right of the rectangle in exactly the clear grey

    // Grey ground with some lettering inside, nothing but the clear grey beside it.
    bool showsImage() const { return ground > 0.5 && lettering > 0.01 && clearSides == 1.0; }
};

ScreenImageShares examineScreenImage(const Frame& frame);

// More of the rectangle than the drifting arena objects under the translucent image can change
// between two frames: a larger change means another screen image is showing.
constexpr double kOtherImageShare = 0.05;

}  // namespace e2e

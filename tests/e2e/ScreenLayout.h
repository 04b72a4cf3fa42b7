#pragma once

#include "Frame.h"

namespace e2e {

// The clear colour of every frame, 178 in each channel, and how far a channel may stray from it.
constexpr int kClearGrey = 178;
constexpr int kClearGreyTolerance = 1;

inline bool isClearGrey(Rgb pixel) { return isGrey(pixel, kClearGrey, kClearGreyTolerance); }

// Black lettering, smoothed edges aside: the screen images' and the final time's.
constexpr int kLetteringBrightest = 40;

inline bool isLettering(Rgb pixel) {
    return pixel.r < kLetteringBrightest && pixel.g < kLetteringBrightest && pixel.b < kLetteringBrightest;
}

// The title, rules and credits screens draw a 2:1 image, black lettering on a translucent grey
// ground, over the frame's clear grey. It fills the game's own screen-image rectangle (centred,
// 1.4 times the window's shorter side wide), so (136, 108)-(1144, 612) in a 1280x720 window.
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

// The band along the top of a 1280x720 window, above the screen image, where the game-over and
// continue screens show the survived time.
constexpr PixelRect kFinalTimeBand{0, 0, 1280, 100};

// More of the rectangle than the drifting arena objects under the translucent image can change
// between two frames: a larger change means another screen image is showing.
constexpr double kOtherImageShare = 0.05;

// The game-over and continue images share their heading; the continue image adds a line below it
// ("NEVER STOP SHOOTING") in the lower part of the rectangle, which the game-over image leaves
// empty. The share of that part in black lettering, from 0 to 1, tells the two apart.
double lowerImageLettering(const Frame& frame);
constexpr double kBareLowerImage = 0.002;  // at most this on the game-over image
constexpr double kContinueLine = 0.01;     // more than this with the continue image's line

inline bool showsContinueLine(const Frame& frame) { return lowerImageLettering(frame) > kContinueLine; }

// During play a floor of diagonal stripes, a third in the clear grey and two thirds black, fills
// the window except a disc round the ship at the centre, 10.5 world units in radius, which the
// camera shows 0.18 of the window's height in radius. Off play no floor is drawn: the frame is
// then mostly the clear grey.
struct FloorShares {
    double black = 0;        // pixels of the window's left and right quarters in black
    double grey = 0;         // pixels of those quarters in the clear grey
    double clearCentre = 0;  // pixels of a square round the centre, inside the disc, in the clear grey

    // Both stripe colours beside the centre; inside the disc the clear grey with only the ship
    // and thin rings on it.
    bool showsFloor() const { return black > 0.45 && grey > 0.2 && clearCentre > 0.7; }
};

FloorShares examineFloor(const Frame& frame);

// The floor's stripes run at 45 degrees in the world. Where the camera's projection has the
// proportions of the window it is drawn in, as each size report makes it, they lie as far apart
// along a row of the frame as down a column; a projection left at other proportions stretches one
// against the other by the ratio of the two. Distances in pixels between the starts of successive
// black stripes, on average, along the top row and down the left column (far from the disc round
// the ship); 0 where fewer than three stripes start.
struct StripeSpacing {
    double alongRow = 0;
    double downColumn = 0;
};

StripeSpacing measureStripeSpacing(const Frame& frame);

// Whether the floor's stripes start along all four edges of the frame. A frame drawn for an earlier
// size of the window, in the moment before the game hears of the new one, leaves a band without
// them along one edge or more.
bool stripesReachEveryEdge(const Frame& frame);

// While the ship charges, the camera's eye moves off its place at every fixed step by a new
// random share of 20 units of the plane per unit of charge, in x and in y alike; at rest it stays
// put. The whole scene, the ship's white body at the centre with it, shifts by as much: at the
// camera's scale (the floor's 10.5-unit disc 0.18 of the window's height in radius) up to 7.4
// pixels in a 720-pixel-high window at the full charge. So the ship's shift from where it lay in
// a frame at rest shows at least the charge that moves the eye that far.
constexpr double kFullCharge = 0.03;

// The least charge, from 0 to about kFullCharge, that the ship's shift from `atRest` to `frame`
// shows (frames of one size, the ship turned alike in both); 0 when either shows no ship.
double chargeShownByShake(const Frame& atRest, const Frame& frame);

}  // namespace e2e

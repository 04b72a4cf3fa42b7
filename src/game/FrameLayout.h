// The numbers behind each frame's drawing: the scene viewport, the rectangle of the screen image
// and the text of the final time. Pure functions over sizes and times, with no GL and no game
// state, so the end-to-end tests compile this file too and find the image where the game draws it.
#pragma once

#include <string>

#include "kit/Rect.h"

namespace orv {

// The viewport in pixels for a window of W x H points at content scale s.
cinder::Area sceneViewport(int width, int height, float contentScale);

// Where a 2:1 screen image goes in a W x H window, in points from the top left: 1.4 times the
// shorter side wide, centred; it reaches past the left and right edges of a narrow window.
cinder::Area screenImageRect(int width, int height);

// The survived time as hours:minutes:seconds:hundredths, each field at least two digits and the
// hundredths cut, never rounded.
std::string finalTimeText(float survivedTime);

}  // namespace orv

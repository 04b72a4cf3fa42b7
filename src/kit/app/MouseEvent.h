// Mouse button and drag events, in window points with the origin at the top left.
#pragma once

#include "kit/Vector.h"

namespace cinder::app {

class MouseEvent {
public:
    MouseEvent(int x, int y) : position_(x, y) {}

    Vec2i getPos() const { return position_; }

private:
    Vec2i position_;
};

}  // namespace cinder::app

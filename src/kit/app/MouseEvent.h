// Mouse button and drag events, in window points with the origin at the top left.
#pragma once

#include "kit/Vector.h"

namespace cinder::app {

class MouseEvent {
public:
    enum Button : unsigned { LEFT_DOWN = 1, RIGHT_DOWN = 2, MIDDLE_DOWN = 4 };

    MouseEvent(int x, int y, unsigned buttons) : x_(x), y_(y), buttons_(buttons) {}

    int getX() const { return x_; }
    int getY() const { return y_; }
    Vec2i getPos() const { return Vec2i(x_, y_); }
    bool isLeftDown() const { return buttons_ & LEFT_DOWN; }
    bool isRightDown() const { return buttons_ & RIGHT_DOWN; }
    bool isMiddleDown() const { return buttons_ & MIDDLE_DOWN; }

    void setHandled(bool handled = true) { handled_ = handled; }
    bool isHandled() const { return handled_; }

private:
    int x_, y_;
    unsigned buttons_;
    bool handled_ = false;
};

}  // namespace cinder::app

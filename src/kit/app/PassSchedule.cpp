#include "kit/app/PassSchedule.h"

#include <algorithm>

namespace cinder::app {

namespace {

// Behind by more than this, the schedule starts afresh from now.
constexpr double kMostBehindSeconds = 1.0;

}  // namespace

PassSchedule::PassSchedule(float framesPerSecond, double now)
    : period_(framesPerSecond > 0.0f ? 1.0 / framesPerSecond : 0.0), due_(now) {}

double PassSchedule::passDone(double now, bool displayPaced) {
    due_ += displayPaced ? period_ : std::max(period_, 1.0 / kUnpacedPassesPerSecond);
    if (now - due_ > kMostBehindSeconds) due_ = now;
    return due_;
}

}  // namespace cinder::app

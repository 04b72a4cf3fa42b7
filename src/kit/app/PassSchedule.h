// When the frame loop's next pass is due, on the application clock (seconds).
//
// Passes follow the application's frame rate. Where no display refresh paces them, they come at
// most kUnpacedPassesPerSecond a second: when the application asked for vertical sync and the
// driver refused it (so a swap waits for nothing), while the window is hidden or minimised (so
// nothing is drawn or swapped at all), and with a video driver that shows no window (SDL's
// "offscreen" accepts the swap interval, but its swaps reach no display that could honour it).
// 120 is about a display's refresh, and it keeps a pass within 8.3 ms, so an application that
// runs its logic in fixed 1 ms steps, at most 16 a pass, keeps exact time wherever the machine
// can run passes that fast. Where vertical sync is granted and the window shows on a display, the
// display paces the swaps and the frame rate alone sets the schedule. A schedule that has fallen
// more than a second behind gives up the passes it missed rather than rush through them.
#pragma once

namespace cinder::app {

class PassSchedule {
public:
    static constexpr double kUnpacedPassesPerSecond = 120.0;

    // `framesPerSecond` as the application's settings give it; 0 or less: as fast as the
    // display allows. The first pass is due at `now`.
    PassSchedule(float framesPerSecond, double now);

    // After a pass that ended at `now`: moves the due time on by one period, the longer unpaced
    // period when the display did not pace the pass, and returns it.
    double passDone(double now, bool displayPaced);

    double due() const { return due_; }

private:
    double period_;  // seconds between passes at the application's frame rate
    double due_;     // when the next pass may start
};

}  // namespace cinder::app

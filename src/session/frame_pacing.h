#pragma once
// When an animation's frames run and when they are shown. An animation that
// keeps its own time runs when it says, and faster frames than the display
// shows are shown at most once a refresh, the latest one; any other runs and
// is shown once a refresh. Every front end that shows frames on a display
// paces them here, through its frame driver.

#include "platform/tick_clock.h"
#include "session/paced_animation.h"
#include "session/refresh_pacer.h"

namespace quor {

class frame_pacing {
public:
    // `refresh_rate` in hertz, 0 when it cannot be read.
    frame_pacing(tick_clock& clock, double refresh_rate) : display_(clock, refresh_rate) {}

    // 0 when the animation's next frame may run now; otherwise the seconds to wait.
    double seconds_until_frame(paced_animation& animation) {
        return animation.keeps_own_time() ? animation.seconds_until_next_frame() : display_.seconds_until_due();
    }
    // A frame of the animation ran: true when it is to be shown now.
    bool frame_ran(const paced_animation& animation) {
        if (animation.keeps_own_time() && display_.seconds_until_due() > 0.0) return false;
        display_.frame_ran();
        return true;
    }

    double refresh_rate() const { return display_.refresh_rate(); }
    void set_refresh_rate(double refresh_rate) { display_.set_refresh_rate(refresh_rate); }

private:
    refresh_pacer display_;
};

}  // namespace quor

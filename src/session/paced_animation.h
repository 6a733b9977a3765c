#pragma once
// The contract every animation here keeps with whoever shows it: it runs one
// frame at a time and says when the next one is due, and never waits itself.
// The ring session and the about box's point cloud both keep it, so one pacing
// rule serves every front end.

namespace quor {

class paced_animation {
public:
    // 0 when the next frame may run now; otherwise the seconds until it is due
    // by the animation's own clock. Only asked while keeps_own_time() is true.
    virtual double seconds_until_next_frame() = 0;
    // True when the animation keeps its own beat (speed fixing on); false when
    // it runs one frame a display refresh.
    virtual bool keeps_own_time() const = 0;

protected:
    ~paced_animation() = default;
};

}  // namespace quor

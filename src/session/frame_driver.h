#pragma once
// One setting's frames on a display, for every front end that shows them (the
// full-screen window, the screensaver module, the wallpaper and the saver, the
// web player). It owns what lies around the animation session: the user's
// pause, holding still under the settings form, the pacing (the regulation,
// or one frame a refresh, and never more shown than the display shows),
// auto-cycling, and whether the picture was shown already. A front end asks
// for a turn, waits as it is told in its own way, and presents the picture
// when one is due; it keeps no frame loop of its own.

#include "session/animation_session.h"
#include "session/auto_cycler.h"
#include "session/frame_pacing.h"
#include "render/enlarged_picture.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace quor {

struct frame_driver_parts {
    animation_session_parts session;  // the setting, its palette, generators, messages, clock
    double refresh_rate = 0.0;        // of the display shown on, hertz; 0 when unknown
    int pixel_size = 1;               // screen pixels per side of one pixel of the animation
    // Auto-cycling as these options say; none for a front end that never cycles.
    const options_controls* cycle_options = nullptr;
    // Loads a random setting of the library into the form, tagged ones only when asked.
    std::function<void(bool tagged_only)> pick_random_setting = {};
    // After every rebuild of the rings (a new setting, a new size).
    std::function<void()> rings_rebuilt = {};
};

// What a front end does after a turn.
struct frame_turn {
    double wait_seconds = 0.0;  // > 0: no frame ran; turn again after this long, or at an event
    bool until_event = false;   // nothing is to run before the next event (held, or paused in "Mouse move cycling")
};

class frame_driver {
public:
    // A black picture of `width` x `height` device pixels with the engine built
    // from the form (see animation_session), drawn at 1/pixel_size of that and
    // shown enlarged. The parts must outlive the driver.
    frame_driver(const frame_driver_parts& parts, int width, int height);
    frame_driver(const frame_driver&) = delete;
    frame_driver& operator=(const frame_driver&) = delete;

    // The next frame if it is due, and what to do next.
    frame_turn turn();
    // The halves of a turn. 0 when the next frame may run now (always while held).
    double seconds_until_frame();
    // One frame now (while held only the palette phase moves), then the
    // auto-cycle check. True when nothing is to run before the next event.
    bool run_frame();

    // True when a frame that is to be shown has run and the picture differs
    // from the one last taken (or none was taken yet); never while held.
    bool picture_due();
    // The picture to show, at the target's size; what is drawn from here on counts afresh.
    session_picture take_picture();
    // The picture as last taken, at the target's size.
    index_image shown_image() const { return pixel_size() == 1 ? image_of(session_.screen()) : enlarged_.image(); }
    // The front end's target was made anew: the next picture is due whole.
    void picture_lost();

    bool paused() const { return session_.paused(); }
    void set_paused(bool paused) { session_.set_paused(paused); }
    // While true (the settings form is open) frames only turn the palette phase.
    bool& held() { return held_; }
    bool held() const { return held_; }
    // While true (the settings form is open with live preview) the frames run
    // but auto-cycling waits.
    bool& cycling_held() { return cycling_held_; }
    // The form changed: the rings are rebuilt from it before the next frame.
    void rebuild_before_next_frame() { rebuild_pending_ = true; }

    // The form holds another setting: the screen is cleared and the rings
    // rebuilt from it. Throws as the session's restart does; the old rings then run on.
    void restart_rings();
    // The current setting runs its full cycle from now.
    void setting_started() {
        if (cycler_) cycler_->setting_started();
    }
    // restart_rings, and the setting runs its full cycle from now: a setting
    // changed by the user starts as one chosen by auto-cycling does.
    void start_setting() {
        restart_rings();
        setting_started();
    }
    // A target of another size, or pixels of another size: the picture
    // follows, cleared, and the rings are rebuilt.
    void resize(int width, int height, int pixel_size);
    void resize(int width, int height) { resize(width, height, pixel_size()); }
    int pixel_size() const { return enlarged_.pixel_size(); }
    // The target's size, in screen pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // A point of the target in the animation's own pixels (the mouse).
    point animation_point(int x, int y) const { return {x / pixel_size(), y / pixel_size()}; }
    void set_refresh_rate(double refresh_rate) { pacing_.set_refresh_rate(refresh_rate); }
    double refresh_rate() const { return pacing_.refresh_rate(); }

    animation_session& session() { return session_; }
    const animation_session& session() const { return session_; }
    // Seconds on the clock when the current setting started; 0 without cycling.
    double last_cycle() const { return cycler_ ? cycler_->last_cycle() : 0.0; }

private:
    frame_driver_parts parts_;
    animation_session session_;
    frame_pacing pacing_;
    std::optional<auto_cycler> cycler_;
    enlarged_picture enlarged_;  // what is shown, when the pixels are larger than one
    int width_ = 0;              // the target's, screen pixels
    int height_ = 0;
    bool held_ = false;
    bool cycling_held_ = false;
    bool rebuild_pending_ = false;
    bool show_pending_ = true;  // a frame to be shown has run since the last picture
    bool shown_once_ = false;
    std::uint64_t shown_pixels_ = 0;  // the session's versions as last taken
    std::uint64_t shown_palette_ = 0;
};

}  // namespace quor

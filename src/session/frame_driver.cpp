/*
 * Drives one setting's frames for a front end. turn asks the pacing how long to wait, and when the
 * wait is over it runs a frame through run_frame. While held, run_frame only skips the frame.
 * Otherwise it applies a pending rebuild, steps the session and marks a picture as pending when
 * the pacing says this frame is shown. picture_due and take_picture compare the session's pixel
 * and palette versions with those last taken, so an unchanged picture is not presented again. The
 * optional auto-cycler calls back into restart_rings, which tells the front end through
 * rings_rebuilt.
 */
#include "session/frame_driver.h"

namespace quor {

frame_driver::frame_driver(const frame_driver_parts& parts, int width, int height)
    : parts_(parts),
      session_(parts.session, enlarged_picture::source_side(width, parts.pixel_size),
               enlarged_picture::source_side(height, parts.pixel_size)),
      pacing_(parts.session.clock, parts.refresh_rate) {
    enlarged_.resize(width, height, parts.pixel_size);
    width_ = width;
    height_ = height;
    // Shown by a display: the speed average measures the frames as shown.
    session_.regulator().set_display_paced(true);
    // Without cycle options there is no cycler, so setting_started does nothing and last_cycle
    // returns 0. The restart callback captures this driver.
    if (parts_.cycle_options)
        cycler_.emplace(auto_cycler_parts{*parts_.cycle_options, parts_.session.random.uniform, parts_.session.clock,
                                          parts_.pick_random_setting, [this] { restart_rings(); }});
}

frame_turn frame_driver::turn() {
    if (const double wait = seconds_until_frame(); wait > 0.0) return {wait, false};
    const bool until_event = run_frame();
    return {0.0, until_event || held_};
}

double frame_driver::seconds_until_frame() { return held_ ? 0.0 : pacing_.seconds_until_frame(session_); }

bool frame_driver::run_frame() {
    if (held_) {
        session_.skip_frame();
    } else {
        // The rebuild comes before the step, so the frame that follows already runs on the rings
        // built from the changed form.
        if (rebuild_pending_) {
            rebuild_pending_ = false;
            restart_rings();
        }
        session_.step();
        // Faster frames than the display shows: the steps between add to what the next shown one converts.
        if (pacing_.frame_ran(session_)) show_pending_ = true;
    }
    const bool until_event = paused() && parts_.session.form.pause_mouse.checked();
    // Cycling is checked only for unpaused frames that are not held. The cycler's start time is
    // not reset by a hold, so time under the settings form still counts toward the cycle.
    if (!paused() && !held_ && !cycling_held_ && cycler_) cycler_->frame();
    return until_event;
}

bool frame_driver::picture_due() {
    if (!show_pending_ || held_) return false;
    // Neither version has moved since the last take: the pending show is dropped instead of
    // presenting the same picture twice.
    if (shown_once_ && !session_.picture_differs(shown_pixels_, shown_palette_)) {
        show_pending_ = false;
        return false;
    }
    return true;
}

session_picture frame_driver::take_picture() {
    const session_picture picture = session_.picture();
    shown_pixels_ = picture.pixels_version;
    shown_palette_ = picture.palette_version;
    shown_once_ = true;
    show_pending_ = false;
    // At pixel size 1 the session's picture goes out as is. Otherwise it is enlarged, and the
    // drawn area is returned in target pixels.
    if (pixel_size() == 1) return picture;
    const pixel_area drawn = enlarged_.enlarge(picture.pixels, picture.drawn);
    return {enlarged_.image(), picture.colours, picture.pixels_version, picture.palette_version, drawn};
}

void frame_driver::picture_lost() {
    shown_once_ = false;
    show_pending_ = true;
}

void frame_driver::restart_rings() {
    session_.restart();
    if (parts_.rings_rebuilt) parts_.rings_rebuilt();
}

void frame_driver::resize(int width, int height, int pixel_size) {
    enlarged_.resize(width, height, pixel_size);
    width_ = width;
    height_ = height;
    session_.resize(enlarged_picture::source_side(width, pixel_size),
                    enlarged_picture::source_side(height, pixel_size));
    if (parts_.rings_rebuilt) parts_.rings_rebuilt();
}

}  // namespace quor

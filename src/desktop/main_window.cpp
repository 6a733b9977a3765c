/*
 * Runs one animation session through a single frame_driver and turns the main window's events into
 * work on it: a left click shows the settings form, keys ask the program for other settings
 * through services_.act, and mouse moves are passed to the session. FormClick snapshots the form
 * as text before showing it, so that Cancel can restore it and OK can tell whether anything
 * changed. While the form is open the driver is held, either wholly or only its cycling when live
 * preview is on. In live preview a component_watch asks for a rebuild after each control change.
 */
#include "desktop/main_window.h"

#include "engine/rounding.h"
#include "desktop/flag_guard.h"
#include "storage/setting_conversion.h"

namespace quor {

namespace {

// A watcher of every change of a form's controls, for as long as it lives.
class component_watch {
public:
    // Takes over the form's single on_component_changed slot; the destructor empties it rather
    // than restoring any watcher set before.
    component_watch(control_set& form, std::function<void(control&)> watcher) : form_(form) {
        form_.on_component_changed = std::move(watcher);
    }
    ~component_watch() { form_.on_component_changed = nullptr; }
    component_watch(const component_watch&) = delete;
    component_watch& operator=(const component_watch&) = delete;

private:
    control_set& form_;
};

}  // namespace

main_window::main_window(const main_window_services& services, int width, int height)
    : services_(services),
      driver_(
          {{services.form, services.palette, services.random, services.messages, services.clock, services.make_rings},
           0.0,  // the view sets the refresh rate of its screen
           wanted_pixel_size(),
           &services.options,
           services.pick_random_setting,
           [this] { select_cursor(); }},
          width, height) {
    // Without rings no cursor is chosen here; the callback given to the driver is the other place
    // that selects it.
    if (session().has_rings()) select_cursor();
}

main_window::~main_window() = default;

void main_window::select_cursor() {
    services_.cursors.select_cursor(services_.form.hide_cursor.checked() ? hidden_cursor_slot : dotted_cursor_slot);
}

void main_window::restart_rings() { driver_.restart_rings(); }

void main_window::resize(int width, int height) { driver_.resize(width, height, wanted_pixel_size()); }

// While the settings form holds the driver this returns 0, so the loop runs at once instead of
// waiting on the session's timing.
double main_window::seconds_until_next_frame() { return settings_open() ? 0.0 : session().seconds_until_next_frame(); }

void main_window::FormClick() {
    settings_controls& form = services_.form;
    // With live preview the animation runs on behind the form and follows each
    // change; otherwise it holds still while the form is open, as designed.
    const bool live = services_.options.live_preview.checked();
    flag_guard open(live ? driver_.cycling_held() : driver_.held());
    form.f_speed.set_caption(std::to_string(round_to_int(regulator().speed().average)));
    // Taken after the speed caption is set, so Cancel restores that caption too, and
    // settings_changed later compares against the same state.
    const std::vector<std::string> snapshot = controls_to_lines(form, temporary_setting_name);
    modal_result answer = modal_result::cancel;
    {
        // The watch is scoped to the showing alone, so it is gone before the answer is acted on;
        // without live preview an empty function is installed.
        const component_watch follow(
            form, live ? [this](control&) { driver_.rebuild_before_next_frame(); } : std::function<void(control&)>());
        answer = services_.show_settings_form();
    }
    if (answer != modal_result::ok) {
        lines_to_controls(form, snapshot);
        // What ran behind the form goes back to the snapshot too.
        if (live) driver_.restart_rings();
        return;
    }
    check_box& run_mode = services_.options.Run_mode;
    // The question is asked only in auto-cycling mode, only when form.setting_loaded is false, and
    // only if the text differs from the snapshot; a yes turns cycling off.
    if (run_mode.checked() && !form.setting_loaded && settings_changed(snapshot) &&
        services_.messages.ask_yes_no(auto_cycling_question))
        run_mode.set_checked(false);
    // A pixel size chosen in the options takes effect with the rebuild.
    if (const int pixel_size = wanted_pixel_size(); pixel_size != driver_.pixel_size())
        driver_.resize(driver_.width(), driver_.height(), pixel_size);
    else
        driver_.restart_rings();
    // After OK the animation always runs unpaused, whatever the pause state was when the form
    // opened.
    driver_.set_paused(false);
    driver_.setting_started();
    if (services_.setting_accepted) services_.setting_accepted();
}

bool main_window::FormKeyDown(int key, bool control) {
    const auto act = [this](animation_action action) { return services_.act && services_.act(action); };
    // The pause is lifted only when act reports that another setting was put on the form; a false
    // result, or no act at all, leaves things as they were.
    const auto change_setting = [&](animation_action action) {
        // Started as auto-cycling starts one: cleared, rebuilt, its full cycle from now.
        if (!act(action)) return;
        driver_.set_paused(false);
        driver_.start_setting();
    };
    // With Control held only C is handled; every other combination returns false and is left to
    // the caller.
    if (control) {
        if (key != virtual_key::letter_c) return false;
        act(animation_action::copy_name);
        return true;
    }
    switch (key) {
        // Space toggles the pause exactly as a right click does.
        case virtual_key::space: FormMouseDown(mouse_button::right); return true;
        case virtual_key::enter:
        case virtual_key::escape: FormClick(); return true;
        case virtual_key::right:
        case virtual_key::letter_n: change_setting(animation_action::next_setting); return true;
        case virtual_key::left:
        case virtual_key::letter_p: change_setting(animation_action::previous_setting); return true;
        case virtual_key::letter_r: change_setting(animation_action::random_setting); return true;
        case virtual_key::letter_t: act(animation_action::toggle_tag); return true;
        case virtual_key::letter_i: act(animation_action::show_name); return true;
        case virtual_key::f1: act(animation_action::help); return true;
        default: return false;
    }
}

void main_window::FormMouseDown(mouse_button button) {
    if (button == mouse_button::right) driver_.set_paused(!driver_.paused());
}

void main_window::FormMouseMove(int x, int y) {
    const point at = driver_.animation_point(x, y);
    session().mouse().mouse_x = at.x;
    session().mouse().mouse_y = at.y;
}

void main_window::FormPaint() {
    // A repaint is dropped while the about box shows, so the screen that black_out cleared stays
    // black.
    if (services_.about_box_visible && services_.about_box_visible()) return;
    session().repaint();
}

void main_window::black_out() { session().clear(); }

bool main_window::settings_changed(const std::vector<std::string>& snapshot) const {
    // Both texts are built with the same temporary name, so only the parameters can make them
    // differ.
    return controls_to_lines(services_.form, temporary_setting_name) != snapshot;
}

}  // namespace quor

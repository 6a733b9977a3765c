/*
 * Runs start-up in a fixed order. The display mode may be switched, and once it has been, a guard
 * puts it back on every way out, including exceptions. Two phases of form creation are each
 * wrapped in the thinking box.
 */
#include "desktop/startup.h"

#include "desktop/startup_text.h"

namespace quor {

namespace {

// Puts a changed display mode back however start-up or the loop is left.
class display_restorer {
public:
    explicit display_restorer(display_switch& display) : display_(display) {}
    // Runs when `run_startup` returns or unwinds, after the message loop too.
    ~display_restorer() { display_.restore(); }
    // Copying is deleted, so only one restorer exists per display and the mode is put back once.
    display_restorer(const display_restorer&) = delete;
    display_restorer& operator=(const display_restorer&) = delete;

private:
    display_switch& display_;
};

}  // namespace

int run_startup(const startup_services& services) {
    startup_steps& steps = services.steps;
    TThinking_box& box = services.thinking_box;

    steps.initialise_modules();
    check_processor(services.processor, services.messages);

    display_switch display(services.modes, services.messages);
    // Leaves before the restorer exists, so `restore` is not called when preparation fails.
    if (!display.prepare_display()) return 0;
    // Declared after `display`, so it is destroyed first, while `display` is still alive.
    display_restorer restorer(display);

    check_scroll_bars(steps.vertical_scroll_bar_width(), services.messages);

    box.think_show(nullptr, startup_text::initializing);
    steps.install_cursors();
    steps.initialise_application();
    steps.init_angle_tables();
    steps.create_settings_form();
    steps.create_options_form();
    box.think_hide();

    // Exit code 0, with the display mode still put back by the restorer.
    if (!steps.create_library_form()) return 0;

    box.think_show(nullptr, startup_text::initializing_second_phase);
    steps.create_main_window();
    steps.create_about_form();
    box.think_hide();

    steps.install_idle_handler();
    return steps.run_message_loop();
}

}  // namespace quor

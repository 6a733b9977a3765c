#include "desktop/library_preview.h"

#include "session/setting_rules.h"

#include <exception>

namespace quor {

library_preview::library_preview(const animation_palette& palette_folders, tick_clock& clock)
    : palette_folders_(palette_folders), clock_(clock), palette_(messages_) {}

bool library_preview::play(const std::vector<std::string>* setting_lines) {
    if (setting_lines && lines_ == *setting_lines) return false;
    stop();
    if (!setting_lines) return false;
    lines_ = *setting_lines;
    messages_.said = false;
    try {
        const std::vector<std::string>& folders = palette_folders_.palette_dirs();
        if (!folders.empty())
            palette_.set_palette_dir(palette_folders_.data_dir(), {folders.begin() + 1, folders.end()});
        // Fresh controls: what shows is the setting alone, whatever played before.
        form_.emplace();
        list_palette_files(*form_, palette_);
        apply_setting(*form_, *lines_);
        fall_back_to_first_palette(*form_);
        // Never cycling, and nobody to tell of a rebuild.
        driver_.emplace(frame_driver_parts{{*form_, palette_, random_, messages_, clock_}, refresh_rate_}, width,
                        height);
    } catch (const std::exception&) {
        messages_.said = true;
    }
    // A palette not found, or rings not built, would show something else than the setting.
    if (messages_.said || (driver_ && !driver_->session().has_rings())) driver_.reset();
    return playing();
}

void library_preview::stop() {
    give_up();
    lines_.reset();
}

void library_preview::give_up() {
    driver_.reset();
    form_.reset();
}

void library_preview::set_refresh_rate(double refresh_rate) {
    refresh_rate_ = refresh_rate;
    if (driver_) driver_->set_refresh_rate(refresh_rate);
}

}  // namespace quor

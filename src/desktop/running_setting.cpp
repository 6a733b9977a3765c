/*
 * Tracks which library row is running, and moves it. `started` is the one place that sets the row
 * and writes the history. `next`, `previous` and `random` pick a row; the form gets its values
 * through `apply` before the row is recorded. `changed_` marks form values that differ from the
 * stored setting. While it is set, `previous` goes back to the stored values and `toggle_tag`
 * refuses.
 */
#include "desktop/running_setting.h"

#include "storage/setting_conversion.h"

#include <algorithm>

namespace quor {

running_setting::running_setting(settings_library& library, library_dialog& dialog, settings_controls& form,
                                 const options_controls& options)
    : library_(library), dialog_(dialog), form_(form), options_(options) {}

// Clears `changed_` and records the row unless it is already the newest entry. Watching 3, 3, 5
// leaves the history as [3, 5]. Past 100 entries the oldest one is dropped.
void running_setting::started(std::size_t row) {
    row_ = row;
    changed_ = false;
    if (!watched_.empty() && watched_.back() == row) return;
    watched_.push_back(row);
    if (watched_.size() > history_length) watched_.pop_front();
}

void running_setting::form_accepted() {
    const std::vector<std::string> lines = controls_to_lines(form_, "");
    // Skips each first line and needs equal line counts. A setting whose strings are empty is left
    // out, because begin() + 1 on it would be invalid.
    const auto same_values = [&](const Quor_setting& setting) {
        return std::equal(lines.begin() + 1, lines.end(), setting.control_strings.begin() + 1,
                          setting.control_strings.end());
    };
    // The running one first: a library may hold the same values twice.
    if (row_ && valid(*row_) && !library_.settings[*row_].control_strings.empty() &&
        same_values(library_.settings[*row_]))
        return started(*row_);
    for (std::size_t row = 0; row < library_.settings.size(); ++row)
        if (!library_.settings[row].control_strings.empty() && same_values(library_.settings[row])) return started(row);
    // No stored setting matches, so `row_` keeps the last one, now marked as changed.
    changed_ = true;
}

void running_setting::apply(std::size_t row) {
    dialog_.select_row(static_cast<int>(row));
    lines_to_controls(form_, library_.settings[row].control_strings);
}

bool running_setting::next() {
    if (library_.settings.empty()) return false;
    // Wraps at the end: with 5 settings, row 4 goes to 0. With no valid running row it starts at
    // 0.
    const std::size_t row = row_ && valid(*row_) ? (*row_ + 1) % library_.settings.size() : 0;
    apply(row);
    // Called after `apply`, so a setting the form refuses leaves the running row and the history
    // as they were.
    started(row);
    return true;
}

bool running_setting::previous() {
    // Values changed on the form: back to the setting as stored first.
    if (changed_ && row_ && valid(*row_)) {
        apply(*row_);
        changed_ = false;
        return true;
    }
    // Rows of settings no longer there are passed over.
    while (watched_.size() > 1) {
        // Drops the running entry, then tries the one before it, discarding rows that no longer
        // exist. With [2, 7, 4] and 5 settings, 4 and then 7 are dropped and 2 is applied. Going
        // back adds nothing to the history.
        watched_.pop_back();
        if (!valid(watched_.back())) continue;
        const std::size_t row = watched_.back();
        apply(row);
        row_ = row;
        changed_ = false;
        return true;
    }
    return false;
}

bool running_setting::random() {
    // Only tagged settings are eligible when cycle_tagged is checked. The dialog chooses the row;
    // this only records it.
    const std::optional<std::size_t> row = dialog_.pick_random_setting(options_.cycle_tagged.checked());
    if (!row) return false;
    started(*row);
    return true;
}

bool running_setting::toggle_tag() {
    // Changed form values are not the stored setting, so its tag is left alone.
    if (!row_ || !valid(*row_) || changed_) return false;
    Quor_setting& setting = library_.settings[*row_];
    setting.setscreensave(!setting.screensave());
    library_.library_modified = true;
    return true;
}

std::string running_setting::name() const {
    if (!row_ || !valid(*row_)) return {};
    return library_.settings[*row_].name() + (changed_ ? " (changed)" : "");
}

}  // namespace quor

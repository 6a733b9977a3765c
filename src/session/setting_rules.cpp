/*
 * Derives the values the settings form keeps in step with its controls, for front ends that run
 * without the form. apply_setting first scans the setting's lines to learn whether the speed
 * number or the speed bar is named last. It then applies the lines and writes the bar's position
 * into the number only when the bar moved and the number was not written after it.
 */
#include "session/setting_rules.h"

#include "platform/integer_text.h"
#include "storage/setting_conversion.h"
#include "storage/setting_lines.h"

#include <algorithm>

namespace quor {

int designed_speed(const settings_controls& form) {
    // A caption of "0", "-5" or "fast" gives 1.
    const auto speed = parse_integer<int>(form.designed_speed.caption());
    return speed && *speed >= 1 ? *speed : 1;
}

void apply_setting(settings_controls& form, const std::vector<std::string>& lines) {
    const int bar_before = form.speed_scroll.position();
    // Which of the two comes last decides what the form would show.
    bool number_written_last = false;
    std::vector<std::string> fields;
    for (std::size_t index = 1; index < lines.size(); ++index) {
        split_fields(lines[index], fields);
        const control* named = fields.empty() ? nullptr : form.find(fields.front());
        if (named == &form.designed_speed) number_written_last = true;
        if (named == &form.speed_scroll) number_written_last = false;
    }
    // Example: the bar is at 30, and the lines move it to 0 without naming the number afterwards,
    // so the number becomes 1. If the lines leave the bar at 30, the number stays as the lines
    // left it.
    const auto follow_the_bar = [&] {
        if (!number_written_last && form.speed_scroll.position() != bar_before)
            form.designed_speed.set_caption(std::to_string(std::max(form.speed_scroll.position(), 1)));
    };
    try {
        lines_to_controls(form, lines);
    } catch (...) {
        // The lines before the refused one stay applied, and so does the rule.
        follow_the_bar();
        throw;
    }
    follow_the_bar();
}

void list_palette_files(settings_controls& form, const animation_palette& palette) {
    std::vector<std::string> names;
    palette.find_palette_files(names);
    form.fill_palette_list(names);
}

void fall_back_to_first_palette(settings_controls& form) {
    // A selection that is already there is kept, and an empty list stays empty with nothing
    // selected.
    if (!form.palette_list.has_selection() && form.palette_list.count() > 0) form.palette_list.set_item_index(0);
}

}  // namespace quor

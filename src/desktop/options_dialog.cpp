/*
 * Attaches handlers to the options controls and checks their values. The settings file name is
 * trimmed and checked while it is typed. On exit a name with a problem reverts to the last
 * accepted one, and a real change marks the library modified. The two cycle times are parsed on
 * exit, and a box left below one second claims the focus back; only one box holds that claim at a
 * time. OK runs all three exit checks and closes only when valid_cycle_times accepts the pair.
 */
#include "desktop/options_dialog.h"

#include "engine/text_case.h"
#include "storage/file_name_check.h"

#include <string_view>

namespace quor {

options_dialog::options_dialog(options_controls& options, message_box& messages, settings_library* library)
    : options_(options),
      messages_(messages),
      library_(library),
      accepted_file_name_(options.Settings_file_name.text()) {
    // Both up-downs share one check. It reads the positions before the change, so any change is
    // allowed while UpDown2 is above UpDown1 (say 5 over 3), and every change is refused once the
    // two are equal.
    handlers_.attach({&options_.UpDown1.on_changing, &options_.UpDown2.on_changing},
                     [this](up_down& sender, bool& allow) { UpDown2Changing(sender, allow); });
    handlers_.attach(options_.Settings_file_name.on_change, [this](edit_box&) { Settings_file_nameChange(); });
    handlers_.attach({&options_.UseCompression.on_click, &options_.SaveText.on_click},
                     [this](radio_button&) { UseCompressionClick(); });
    handlers_.attach(options_.OK_btn.on_click, [this](button&) { OK_btnClick(); });
}

// Each showing starts afresh: the accepted name becomes whatever the box holds now, and both times
// are read again from their boxes.
void options_dialog::FormShow() {
    modal_result_ = modal_result::still_open;
    file_name_hint.set_caption({});
    accepted_file_name_ = options_.Settings_file_name.text();
    taking_focus_back_ = nullptr;
    options_.min_seconds = read_time_value(options_.min_time.text());
    options_.max_seconds = read_time_value(options_.max_time.text());
}

bool options_dialog::time_exit(edit_box& box, std::int32_t& seconds) {
    seconds = read_time_value(box.text());
    // The box is rewritten with the parsed seconds, so what it shows is exactly the value that was
    // checked.
    box.set_text(std::to_string(seconds));
    if (seconds >= 1) {
        // A box that holds a time again is done taking the focus back.
        if (taking_focus_back_ == &box) taking_focus_back_ = nullptr;
        return true;
    }
    // A second bad box does not take the claim from a first box that is still waiting to get the
    // focus back.
    if (taking_focus_back_ && taking_focus_back_ != &box) return false;
    focus_back = taking_focus_back_ = &box;
    return false;
}

void options_dialog::time_box_entered(edit_box& box) {
    if (taking_focus_back_ == &box) taking_focus_back_ = nullptr;
}

bool options_dialog::min_timeExit() { return time_exit(options_.min_time, options_.min_seconds); }

bool options_dialog::max_timeExit() { return time_exit(options_.max_time, options_.max_seconds); }

void options_dialog::OK_btnClick() {
    // The exit checks run here too, so values typed into a box that never lost focus are still
    // judged before the times are compared.
    Settings_file_nameExit();
    min_timeExit();
    max_timeExit();
    if (!valid_cycle_times(options_.min_seconds, options_.max_seconds)) {
        messages_.show_message(invalid_times_message);
        // Invalid times keep the dialog open, with modal_result_ still at still_open.
        return;
    }
    modal_result_ = modal_result::ok;
    if (on_close) on_close();
}

void options_dialog::UpDown2Changing(up_down&, bool& allow_change) {
    allow_change = options_.UpDown2.position() > options_.UpDown1.position();
}

void options_dialog::Settings_file_nameChange() {
    edit_box& box = options_.Settings_file_name;
    const std::string name(trim_blanks(box.text()));
    // Setting the text runs this handler again, with the final text.
    if (name != box.text()) return box.set_text(name);
    file_name_hint.set_caption(settings_file_name_problem(name).value_or(std::string()));
}

void options_dialog::Settings_file_nameExit() {
    edit_box& box = options_.Settings_file_name;
    if (const std::optional<std::string> problem = settings_file_name_problem(box.text())) {
        box.set_text(accepted_file_name_);
        // Still says why the typed name gave way.
        file_name_hint.set_caption(*problem);
        return;
    }
    // Neither a rejected name nor an unchanged one marks the library modified.
    if (box.text() == accepted_file_name_) return;
    accepted_file_name_ = box.text();
    mark_library_modified();
}

// Choosing either radio button marks the library modified, even when that choice was already
// selected.
void options_dialog::UseCompressionClick() { mark_library_modified(); }

void options_dialog::mark_library_modified() {
    if (library_) library_->library_modified = true;
}

}  // namespace quor

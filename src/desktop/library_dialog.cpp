/*
 * Runs the settings library dialog over a settings_library and the settings form's controls. It
 * has four modes: the index view (apply, rename, tag), a read-only text view of one setting,
 * overwrite (store the form's controls over a chosen setting) and new name (a setting appended
 * from the controls, waiting for its name). The grid reads and writes names directly in the
 * library through callbacks. The search box decides which rows count as shown, and actions refuse
 * rows it hides. An Enter in the grid's editor sets commit_pending, which settings_listValidate
 * consumes to accept the edit. close records the modal result and calls on_close.
 */
#include "desktop/library_dialog.h"

#include "engine/text_case.h"
#include "storage/file_name_check.h"
#include "storage/setting_conversion.h"

#include <algorithm>
#include <string_view>

namespace quor {

namespace text = library_dialog_text;

namespace {

char folded(char letter) { return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter; }

// ASCII letters match in either case; other bytes (UTF-8 names) only themselves.
bool holds_ignoring_case(std::string_view text, std::string_view part) {
    // An empty search matches every name, so an empty search box shows all rows.
    if (part.empty()) return true;
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [](char a, char b) { return folded(a) == folded(b); }) != text.end();
}

}  // namespace

std::vector<std::string> setting_text_view(const Quor_setting& setting) {
    std::vector<std::string> lines;
    for (const std::string& line : setting.control_strings) lines.emplace_back(trim_blanks(line));
    // A line holding one space goes after the first line. For example, lines A, B become A, " ",
    // B. An empty setting gives no lines.
    if (!lines.empty()) lines.insert(lines.begin() + 1, " ");
    return lines;
}

library_dialog::library_dialog(settings_library& library, settings_controls& form, uniform_random& random,
                               message_box& messages)
    : settings_list(grid_cells{[&library] { return static_cast<int>(library.settings.size()); },
                               [&library](int row) { return library.settings[static_cast<std::size_t>(row)].name(); },
                               [&library](int row, const std::string& name) {
                                   // A rename in the grid is written straight into the library.
                                   library.settings[static_cast<std::size_t>(row)].setname(name);
                               }}),
      library_(library),
      form_(form),
      random_(random),
      messages_(messages) {
    // Only the name column can be selected. In new-name mode, only the appended last row can be
    // selected.
    settings_list.can_select = [this](int column, int row) { return Settings_listSelectCell(column, row); };
    settings_list.OnValidate = [this](My_str_grid& sender, std::string& new_text, bool& accept, int column, int row) {
        settings_listValidate(sender, new_text, accept, column, row);
    };
    ViewButton.on_click = [this](button&) { ViewButtonClick(); };
    Ok_btn.on_click = [this](button&) { Ok_btnClick(); };
    Can_btn.on_click = [this](button&) { Can_btnClick(); };
    search_box.on_change = [this](edit_box&) { search_changed(); };
    show_count();
}

bool library_dialog::row_shown(int row) const {
    // An out-of-range row, such as -1, is never shown.
    return valid_row(row) &&
           holds_ignoring_case(library_.settings[static_cast<std::size_t>(row)].name(), search_box.text());
}

std::vector<int> library_dialog::shown_rows() const {
    std::vector<int> rows;
    for (int row = 0; row < static_cast<int>(library_.settings.size()); ++row)
        if (row_shown(row)) rows.push_back(row);
    return rows;
}

void library_dialog::search_changed() {
    // A current row that is still visible keeps the selection. Otherwise it moves to the first
    // shown row; when no row matches, it stays where it is.
    if (row_shown(settings_list.row())) return;
    for (int row = 0; row < static_cast<int>(library_.settings.size()); ++row) {
        if (row_shown(row)) {
            settings_list.select_cell(My_str_grid::name_column, row);
            return;
        }
    }
}

std::optional<std::size_t> library_dialog::pick_random_setting(bool tagged_only) {
    const std::optional<std::size_t> chosen = library_.pick_random_setting(tagged_only, random_, form_);
    // The grid follows the library's pick; when nothing is picked, the selection is unchanged.
    if (chosen) select_row(static_cast<int>(*chosen));
    return chosen;
}

void library_dialog::select_row(int row) {
    if (!valid_row(row)) return;
    settings_list.move_to(My_str_grid::name_column, row);
    settings_list.watch_current_cell();
}

void library_dialog::begin_showing(std::uint8_t opening_mode) {
    mode = opening_mode;
    // commit_pending is cleared so that no commit from an earlier showing is accepted.
    modal_result_ = modal_result::still_open;
    commit_pending = false;
    // A row lost with a removed setting falls back to the last one.
    if (!valid_row(settings_list.row())) select_row(static_cast<int>(library_.settings.size()) - 1);
    // The grid opens whole, as designed.
    search_box.set_text({});
}

void library_dialog::close(quor::modal_result result) {
    modal_result_ = result;
    if (on_close) on_close();
}

void library_dialog::set_grid_options(std::uint8_t for_mode) {
    // The editor is open only in the storing modes. Thumb tracking is off only while a new name is
    // typed.
    const bool editing = for_mode == overwrite_mode || for_mode == new_name_mode;
    settings_list.editing = editing;
    settings_list.always_show_editor = editing;
    settings_list.thumb_tracking = for_mode != new_name_mode;
    if (!editing) settings_list.hide_editor();
}

void library_dialog::show_count() {
    num_settings.set_caption(text::count_prefix + std::to_string(library_.settings.size()));
}

void library_dialog::scroll_to_selection() {
    const int row = settings_list.row();
    const int count = static_cast<int>(library_.settings.size());
    // For example, with 40 rows, row 20 gives top row 12 (8 rows above it). Row 35 has fewer than
    // 8 rows below it, so the last 15 rows are shown from row 25.
    if (row < 8) {
        settings_list.top_row = 0;
    } else if (row + 8 <= count) {
        settings_list.top_row = row - 8;
    } else {
        settings_list.top_row = std::max(count - 15, 0);
    }
}

void library_dialog::FormShow(int grid_width, int scroll_bar_width) {
    show_count();
    scroll_to_selection();
    if (mode == index_mode) show_index_view();
    if (mode == overwrite_mode) enter_overwrite_mode();
    ViewButton.set_enabled(true);
    // The name column gets whatever the tag column and the scroll bar leave.
    name_section_width_ = grid_width - tag_section_width_ - scroll_bar_width;
    // Remembered so that Cancel can return the selection to this row.
    shown_row = settings_list.row();
}

bool library_dialog::Settings_listSelectCell(int column, int row) const {
    if (column != My_str_grid::name_column) return false;
    return mode != new_name_mode || row == static_cast<int>(library_.settings.size()) - 1;
}

void library_dialog::settings_list_mouse_down(int column, int row, bool double_click) {
    // When the grid refuses the cell, its current row stays elsewhere, and the double-click below
    // opens no editor.
    settings_list.select_cell(column, row);
    Settings_listMouseDown(column, row, double_click);
}

void library_dialog::Settings_listMouseDown(int column, int row, bool double_click) {
    // Any click drops a pending commit, so an edit left by clicking is rejected in
    // settings_listValidate.
    commit_pending = false;
    if (mode == index_mode) end_edit();
    if (!double_click || !valid_row(row)) return;
    if (column == My_str_grid::name_column && mode != overwrite_mode && mode != new_name_mode) {
        settings_list.editing = true;
        // The editor opens only when the clicked row actually became current.
        if (settings_list.row() == row) {
            settings_list.show_editor();
            grid_wants_focus = true;
            Info_label.set_caption(text::press_enter_hint);
        }
    }
    // A double-click on the tag column toggles the setting's screensave flag in every mode.
    if (column == My_str_grid::tag_column) {
        Quor_setting& setting = library_.settings[static_cast<std::size_t>(row)];
        setting.setscreensave(!setting.screensave());
        library_.library_modified = true;
    }
}

void library_dialog::settings_list_key_press(int key) {
    // The grid sees Enter only when the handler lets it through.
    if (Settings_listKeyPress(key) && key == enter_key) settings_list.enter_pressed();
}

bool library_dialog::name_fits(const std::string& name) {
    const std::optional<std::string> problem = setting_name_problem(name);
    if (problem) Info_label.set_caption(*problem);
    return !problem;
}

bool library_dialog::Settings_listKeyPress(int key) {
    // Other keys, or Enter with no editor open, pass through untouched.
    if (!settings_list.editor() || key != enter_key) return true;
    const int row = settings_list.row();
    // Enter on a row that the search hides is swallowed.
    if (!row_shown(row)) return false;
    const std::string name = settings_list.cell_text(My_str_grid::name_column, row);
    // An unchanged name in the index view is no commit; a stored name must fit.
    const bool storing = mode == overwrite_mode || mode == new_name_mode;
    if ((storing || name != settings_list.entry_text) && !name_fits(name)) return false;
    // This flag is read and cleared by settings_listValidate when the grid accepts or rejects the
    // editor's text.
    commit_pending = true;
    if (mode == index_mode) {
        library_.settings[static_cast<std::size_t>(row)].setname(name);
        end_edit();
        // Renamed out of the search: the selection goes where it can be seen.
        search_changed();
    }
    if (Info_label.caption() == text::press_enter_hint) Info_label.set_caption(text::double_click_hint);
    if (mode == overwrite_mode) {
        if (!confirm_overwrite()) {
            // Declined: nothing is committed; the typed name stays in the editor.
            commit_pending = false;
            return false;
        }
        replace_selected_setting(name);
        close(modal_result::ok);
    }
    // In new-name mode, back() is the setting appended by ViewButtonClick.
    if (mode == new_name_mode) {
        library_.settings.back().setname(name);
        library_.library_modified = true;
        close(modal_result::ok);
    }
    return true;
}

void library_dialog::settings_listValidate(My_str_grid&, std::string&, bool& accept, int, int) {
    // Text is accepted only after an Enter or an OK set the flag. The flag is cleared each time,
    // so one commit covers one validation.
    accept = commit_pending;
    if (commit_pending) library_.library_modified = true;
    commit_pending = false;
}

void library_dialog::end_edit() {
    if (settings_list.editor()) {
        settings_list.watching = true;
        settings_list.focus_out();
        settings_list.hide_editor();
    }
    if (Info_label.caption() == text::press_enter_hint) Info_label.set_caption(text::double_click_hint);
    // In the index view, this also turns editing off again after a double-click rename.
    if (mode == index_mode) set_grid_options(index_mode);
}

bool library_dialog::confirm_overwrite() {
    const int row = settings_list.row();
    // Without a valid row, the question ends with an empty name.
    const std::string name = valid_row(row) ? library_.settings[static_cast<std::size_t>(row)].name() : "";
    return messages_.ask_yes_no(text::overwrite_question + name);
}

void library_dialog::replace_selected_setting(const std::string& name) {
    const int row = settings_list.row();
    if (!valid_row(row)) return;
    Quor_setting replacement;
    // The replacement is built entirely from the form's current controls, under the typed name.
    controls_to_lines(form_, replacement.control_strings, name);
    library_.settings[static_cast<std::size_t>(row)] = std::move(replacement);
    library_.library_modified = true;
}

void library_dialog::Ok_btnClick() {
    const int row = settings_list.row();
    // Nothing that the search hides is applied or overwritten.
    if (valid_row(row) && !row_shown(row)) return;
    if (mode == overwrite_mode || mode == new_name_mode) {
        // The storing modes need a real row to name.
        if (!valid_row(row)) return;
        if (!name_fits(settings_list.cell_text(My_str_grid::name_column, row))) return;
        if (mode == overwrite_mode && !confirm_overwrite()) return;
        // This makes the grid's validation accept the typed name while the editor closes.
        commit_pending = true;
    }
    end_edit();
    if (mode == index_mode || mode == as_text_mode) {
        // An empty library has nothing to apply.
        if (!valid_row(row)) return close(modal_result::cancel);
        // Form drawing is held while the lines are applied and released on both exits; an
        // exception is rethrown after the release.
        if (hold_form_drawing) hold_form_drawing(true);
        try {
            lines_to_controls(form_, library_.settings[static_cast<std::size_t>(row)].control_strings);
        } catch (...) {
            if (hold_form_drawing) hold_form_drawing(false);
            throw;
        }
        if (hold_form_drawing) hold_form_drawing(false);
        return close(modal_result::ok);
    }
    // Only the overwrite and new-name modes reach this point.
    const std::string name = settings_list.cell_text(My_str_grid::name_column, row);
    if (mode == overwrite_mode) replace_selected_setting(name);
    if (mode == new_name_mode) {
        library_.settings.back().setname(name);
        library_.library_modified = true;
    }
    close(modal_result::ok);
}

void library_dialog::Can_btnClick() {
    end_edit();
    if (mode == new_name_mode) {
        settings_list.hide_editor();
        // Cancelling a new name removes the appended setting and returns to the index view.
        library_.settings.pop_back();
        show_count();
        mode = index_mode;
    }
    // The selection goes back to the row that was current when the dialog was shown.
    select_row(shown_row);
    close(modal_result::cancel);
}

void library_dialog::ViewButtonClick() {
    if (mode == overwrite_mode) {
        // The new row is named in a grid that shows it.
        search_box.set_text({});
        Quor_setting added;
        // The new setting starts unnamed and is named in new-name mode.
        controls_to_lines(form_, added.control_strings, "");
        library_.settings.push_back(std::move(added));
        // The former row's uncommitted text goes back as the selection moves.
        const int last = static_cast<int>(library_.settings.size()) - 1;
        if (!settings_list.select_cell(My_str_grid::name_column, last)) select_row(last);
        show_count();
        enter_new_name_mode();
        settings_list.show_editor();
        grid_wants_focus = true;
    } else if (mode == index_mode) {
        end_edit();
        const int row = settings_list.row();
        // A row hidden by the search gives an empty text view.
        text_view_lines_ = row_shown(row) ? setting_text_view(library_.settings[static_cast<std::size_t>(row)])
                                          : std::vector<std::string>{};
        show_text_view();
    } else if (mode == as_text_mode) {
        show_index_view();
    }
}

void library_dialog::show_index_view() {
    mode = index_mode;
    index_view_visible_ = true;
    Info_label.set_caption(text::double_click_hint);
    ViewButton.set_caption(text::view_as_text);
    search_box.set_enabled(true);
    set_grid_options(index_mode);
    end_edit();
}

void library_dialog::show_text_view() {
    end_edit();
    mode = as_text_mode;
    index_view_visible_ = false;
    Info_label.set_caption(text::read_only_hint);
    ViewButton.set_caption(text::return_to_index);
    // The text shown is the selected row's: a search now would hide it.
    search_box.set_enabled(false);
    // The text view uses the index options, so the grid cannot be edited there.
    set_grid_options(index_mode);
}

void library_dialog::enter_overwrite_mode() {
    mode = overwrite_mode;
    Info_label.set_caption(text::overwrite_hint);
    ViewButton.set_caption(text::create_new_setting);
    index_view_visible_ = true;
    search_box.set_enabled(true);
    set_grid_options(overwrite_mode);
    settings_list.show_editor();
    settings_list.watch_current_cell();
    // editor_select_all is set together with showing the editor and taking grid focus for the
    // overwrite view.
    editor_select_all = true;
    grid_wants_focus = true;
}

void library_dialog::enter_new_name_mode() {
    mode = new_name_mode;
    Info_label.set_caption(text::new_name_hint);
    // View and search stay disabled until OK or Cancel, so the new row cannot be hidden and no
    // second row can be added.
    ViewButton.set_enabled(false);
    search_box.set_enabled(false);
    set_grid_options(new_name_mode);
}

}  // namespace quor

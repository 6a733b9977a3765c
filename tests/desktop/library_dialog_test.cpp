/*
 * Exercises the settings library dialog over a library, a settings form, a seeded generator and a
 * message box that records questions and replays queued answers. The fixture stores one setting
 * per name from the form, with max_polygons 10 + i, then sets the form to 99, so applying a
 * setting shows in the form. The dialog runs in index (load) mode 0, overwrite (save) mode 2,
 * new-name mode 3 and a read-only text mode. A name typed into the grid editor is committed by
 * Enter or OK and put back by any other way out. A search hides rows by name without renumbering
 * them.
 */
#include "desktop/library_dialog.h"

#include "storage/setting_conversion.h"
#include "support/recording_message_box.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quor {
namespace {

namespace text = library_dialog_text;
// The name section gets the grid width less 40 for the tag column and less the scroll bar: 302 −
// 40 − 16 = 246.
constexpr int grid_width = 302;
constexpr int scroll_bar_width = 16;

class library_dialog_test : public ::testing::Test {
protected:
    // Tests that loop over modes call SetUp again to start from a fresh library and dialog.
    void SetUp() override { fill({"Alpha", "Beta", "Gamma"}); }

    // One setting per name; setting i has max_polygons at 10 + i.
    void fill(const std::vector<std::string>& names) {
        library.settings.clear();
        for (std::size_t i = 0; i < names.size(); ++i) {
            // The form is the source of each stored setting, so setting i carries max_polygons 10
            // + i.
            form.max_polygons.set_position(static_cast<int>(10 + i));
            Quor_setting setting;
            controls_to_lines(form, setting.control_strings, names[i]);
            library.settings.push_back(std::move(setting));
        }
        // Set after storing, so a loaded setting shows as a change from 99.
        form.max_polygons.set_position(99);
        // The dialog is rebuilt on each fill, so no earlier dialog state carries over.
        dialog = std::make_unique<library_dialog>(library, form, random, messages);
    }
    void show_for_load() {
        // prepare_for_load or prepare_for_save picks the mode; FormShow then lays out the grid
        // with the given widths.
        dialog->prepare_for_load();
        dialog->FormShow(grid_width, scroll_bar_width);
    }
    void show_for_save() {
        dialog->prepare_for_save();
        dialog->FormShow(grid_width, scroll_bar_width);
    }
    void double_click(int column, int row) {
        // A plain press, then a double-click press on the same cell.
        dialog->settings_list_mouse_down(column, row, false);
        dialog->settings_list_mouse_down(column, row, true);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const Quor_setting& setting : library.settings) result.push_back(setting.name());
        return result;
    }

    settings_controls form;
    settings_library library;
    uniform_random random{7};
    recording_message_box messages;
    std::unique_ptr<library_dialog> dialog;
};

TEST_F(library_dialog_test, a_typed_name_is_kept_by_enter_and_put_back_by_any_other_way_out) {
    show_for_load();
    double_click(0, 1);
    EXPECT_TRUE(dialog->settings_list.editor());
    // Opening the editor switches the hint to pressing Enter.
    EXPECT_EQ(dialog->Info_label.caption(), text::press_enter_hint);
    dialog->settings_list_typed("Delta");
    dialog->settings_list_key_press(library_dialog::enter_key);
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Delta", "Gamma"}));
    EXPECT_TRUE(library.library_modified);
    EXPECT_FALSE(dialog->settings_list.editor());
    EXPECT_EQ(dialog->Info_label.caption(), text::double_click_hint);

    // Each way out without Enter: another row, the text view, OK, Cancel.
    const std::vector<std::function<void()>> ways_out = {
        [&] { dialog->settings_list_mouse_down(0, 2, false); },
        [&] { dialog->ViewButtonClick(); },
        [&] { dialog->Ok_btnClick(); },
        [&] { dialog->Can_btnClick(); },
    };
    for (const auto& leave : ways_out) {
        // Reset each time, so a stray write from any way out shows.
        library.library_modified = false;
        show_for_load();
        dialog->select_row(1);
        double_click(0, 1);
        dialog->settings_list_typed("Epsilon");
        // The cell shows the typed name while the library still holds Delta.
        EXPECT_EQ(dialog->settings_list.cell_text(0, 1), "Epsilon");
        leave();
        EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Delta", "Gamma"}));
        EXPECT_EQ(dialog->settings_list.cell_text(0, 1), "Delta");
        EXPECT_FALSE(library.library_modified);
    }
    // No way out asks or warns about anything.
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(library_dialog_test, a_double_click_on_the_tag_column_toggles_the_tag_in_every_mode_with_a_grid) {
    for (int mode : {0, 2, 3}) {
        SCOPED_TRACE(mode);
        SetUp();
        // Mode 0 comes from loading, 2 from saving, and 3 from saving and then choosing to create
        // a new setting.
        mode == 0 ? show_for_load() : show_for_save();
        if (mode == 3) dialog->ViewButtonClick();
        ASSERT_EQ(dialog->mode, mode);
        EXPECT_FALSE(library.settings[0].screensave());
        double_click(1, 0);
        EXPECT_TRUE(library.settings[0].screensave());
        EXPECT_TRUE(library.library_modified);
        double_click(1, 0);
        EXPECT_FALSE(library.settings[0].screensave());
        // The toggle happens without moving the selection onto the tag column.
        EXPECT_EQ(dialog->settings_list.col(), 0) << "the tag column is never selected";
    }
}

TEST_F(library_dialog_test, declining_the_overwrite_changes_nothing_and_keeps_the_dialog_editing) {
    // The row is chosen before showing, and save mode opens the editor on it at once.
    dialog->select_row(1);
    const std::vector<Quor_setting> before = library.settings;
    show_for_save();
    EXPECT_TRUE(dialog->settings_list.editor());
    EXPECT_EQ(dialog->ViewButton.caption(), text::create_new_setting);

    dialog->settings_list_typed("Renamed");
    dialog->Ok_btnClick();
    // Enter answered No too: the typed name stays in the editor, uncommitted.
    dialog->settings_list_key_press(library_dialog::enter_key);
    // The question names the setting being replaced, Beta, not the typed name; no answer is
    // queued, and neither question leads to an overwrite.
    EXPECT_EQ(messages.questions, (std::vector<std::string>{"Overwrite\r\rBeta", "Overwrite\r\rBeta"}));
    // The dialog stays open in overwrite mode, with the editor and the typed text left as they
    // were.
    EXPECT_EQ(dialog->modal_result(), modal_result::still_open);
    EXPECT_EQ(dialog->mode, library_dialog::overwrite_mode);
    EXPECT_TRUE(dialog->settings_list.editor());
    EXPECT_EQ(dialog->settings_list.cell_text(0, 1), "Renamed");
    EXPECT_FALSE(library.library_modified);
    ASSERT_EQ(library.settings.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(library.settings[i].control_strings, before[i].control_strings);

    // Leaving the row now puts the old name back.
    dialog->settings_list_mouse_down(0, 2, false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
}

TEST_F(library_dialog_test, an_accepted_overwrite_stores_the_form_under_the_typed_name_in_place) {
    for (bool by_enter : {false, true}) {
        SCOPED_TRACE(by_enter);
        SetUp();
        form.Screensaver.set_checked(true);
        dialog->select_row(1);
        show_for_save();
        dialog->settings_list_typed("Stored");
        // One Yes is queued for the overwrite question.
        messages.answers = {true};
        by_enter ? dialog->settings_list_key_press(library_dialog::enter_key) : dialog->Ok_btnClick();
        EXPECT_EQ(dialog->modal_result(), modal_result::ok);
        // The whole setting is replaced from the form under the typed name, at the same index.
        EXPECT_EQ(library.settings[1].control_strings, controls_to_lines(form, "Stored"));
        EXPECT_TRUE(library.settings[1].screensave()) << "the tag comes with the form";
        EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Stored", "Gamma"}));
        EXPECT_TRUE(library.library_modified);
    }
}

TEST_F(library_dialog_test, a_new_setting_is_added_by_name_and_forgotten_by_cancel) {
    dialog->select_row(1);
    show_for_save();
    // Creating a new setting adds a row at the end, here index 3, and opens the editor on it with
    // the button and thumb tracking off; no other row can be selected.
    dialog->ViewButtonClick();
    EXPECT_EQ(dialog->mode, library_dialog::new_name_mode);
    EXPECT_EQ(dialog->num_settings.caption(), "Number of settings in file : 4");
    EXPECT_FALSE(dialog->ViewButton.enabled());
    EXPECT_EQ(dialog->settings_list.row(), 3);
    EXPECT_TRUE(dialog->settings_list.editor());
    EXPECT_FALSE(dialog->settings_list.thumb_tracking);
    EXPECT_FALSE(dialog->Settings_listSelectCell(0, 1)) << "only the new row in this mode";
    dialog->settings_list_typed("Zeta");
    dialog->Can_btnClick();
    // Cancel drops the new row and returns the selection to the row chosen before.
    EXPECT_EQ(dialog->modal_result(), modal_result::cancel);
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(dialog->settings_list.row(), 1);
    EXPECT_FALSE(library.library_modified);

    for (bool by_enter : {false, true}) {
        // Showing for saving again enables the button once more.
        show_for_save();
        EXPECT_TRUE(dialog->ViewButton.enabled());
        dialog->ViewButtonClick();
        dialog->settings_list_typed(by_enter ? "Eta" : "Theta");
        by_enter ? dialog->settings_list_key_press(library_dialog::enter_key) : dialog->Ok_btnClick();
        EXPECT_EQ(dialog->modal_result(), modal_result::ok);
        EXPECT_EQ(library.settings.back().control_strings, controls_to_lines(form, by_enter ? "Eta" : "Theta"));
        EXPECT_TRUE(library.library_modified);
    }
    EXPECT_EQ(library.settings.size(), 5u);
    EXPECT_TRUE(messages.questions.empty()) << "a new setting overwrites nothing";
}

TEST_F(library_dialog_test, a_name_the_file_cannot_hold_is_refused_where_it_would_be_committed) {
    // Each name breaks one rule for a setting name: empty, a leading }, a control character, or
    // 4096 characters.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "A setting needs a name"},
        {"}close", "A name cannot begin with }"},
        {"two\r\nlines", "A name cannot hold control characters"},
        {"tab\there", "A name cannot hold control characters"},
        {std::string(4096, 'x'), "That name is too long"},
    };
    for (const auto& [name, reason] : cases) {
        SCOPED_TRACE(reason);
        // Index view (Enter), overwrite (OK) and a new name (Enter).
        for (int mode : {0, 2, 3}) {
            SetUp();
            mode == 0 ? show_for_load() : show_for_save();
            // In index mode the editor opens only on a double-click.
            if (mode == 0) double_click(0, 0);
            if (mode == 3) dialog->ViewButtonClick();
            dialog->settings_list_typed(name);
            // Overwrite mode commits by OK; index and new-name modes commit by Enter.
            mode == 2 ? dialog->Ok_btnClick() : dialog->settings_list_key_press(library_dialog::enter_key);
            // The reason shows in the info label, and the editor stays open for another try.
            EXPECT_EQ(dialog->Info_label.caption(), reason);
            EXPECT_TRUE(dialog->settings_list.editor());
            EXPECT_EQ(dialog->modal_result(), modal_result::still_open);
            EXPECT_FALSE(library.library_modified);
            EXPECT_TRUE(messages.questions.empty());
            EXPECT_EQ(library.settings[0].name(), "Alpha");
        }
    }
}

TEST_F(library_dialog_test, ok_in_load_mode_applies_the_selected_setting) {
    dialog->select_row(2);
    show_for_load();
    std::vector<bool> held;
    // Records the calls, so the test can see form drawing held while the setting is applied and
    // released afterwards.
    dialog->hold_form_drawing = [&](bool hold) { held.push_back(hold); };
    dialog->Ok_btnClick();
    EXPECT_EQ(dialog->modal_result(), modal_result::ok);
    // Row 2 was stored with max_polygons 12.
    EXPECT_EQ(form.max_polygons.position(), 12);
    // Exactly one hold and one release, in that order.
    EXPECT_EQ(held, (std::vector<bool>{true, false}));
    // Loading reads the library without marking it changed.
    EXPECT_FALSE(library.library_modified);
}

TEST_F(library_dialog_test, the_text_view_shows_stripped_lines_with_a_blank_after_the_name) {
    // Leading and trailing spaces, tabs and the carriage return are expected to be stripped, while
    // the tabs inside a line stay.
    library.settings[0].control_strings = {"  Alpha \t", "         Screensaver\tFALSE",
                                           "        max_polygons\t0\t100\t10\r"};
    show_for_load();
    dialog->ViewButtonClick();
    EXPECT_EQ(dialog->mode, library_dialog::as_text_mode);
    EXPECT_FALSE(dialog->index_view_visible());
    EXPECT_EQ(dialog->Info_label.caption(), text::read_only_hint);
    EXPECT_EQ(dialog->ViewButton.caption(), text::return_to_index);
    // A single-space line follows the name.
    EXPECT_EQ(dialog->text_view_lines(),
              (std::vector<std::string>{"Alpha", " ", "Screensaver\tFALSE", "max_polygons\t0\t100\t10"}));
    dialog->ViewButtonClick();
    EXPECT_EQ(dialog->mode, library_dialog::index_mode);
    EXPECT_TRUE(dialog->index_view_visible());
    EXPECT_EQ(dialog->ViewButton.caption(), text::view_as_text);
}

TEST_F(library_dialog_test, showing_scrolls_the_selected_row_eight_below_the_top_and_sizes_the_columns) {
    struct scroll_case {
        int count, row, top;
    };
    // The top row is the selected row less 8, clamped between 0 and the row count less 15: row 20
    // gives 12, row 35 gives 27 clamped to 25, and row 3 gives 0.
    for (const scroll_case& c : {scroll_case{40, 3, 0}, {40, 20, 12}, {40, 32, 24}, {40, 35, 25}, {10, 9, 0}}) {
        fill(std::vector<std::string>(static_cast<std::size_t>(c.count), "s"));
        dialog->select_row(c.row);
        show_for_load();
        EXPECT_EQ(dialog->settings_list.top_row, c.top) << c.count << " rows, row " << c.row;
        EXPECT_EQ(dialog->shown_row, c.row);
    }
    // Column 0 is the name section less 2, 244 here; column 1 is 39 wide.
    EXPECT_EQ(dialog->name_section_width(), grid_width - 40 - scroll_bar_width);
    EXPECT_EQ(dialog->column_width(0), dialog->name_section_width() - 2);
    EXPECT_EQ(dialog->column_width(1), 39);
}

TEST_F(library_dialog_test, the_random_pick_uses_the_library_rule_and_selects_the_row) {
    // No tagged setting: 5001 draws fail, one more picks any.
    uniform_random reference{7};
    // Replays the generator: each of the tagged_draws draws finds no tagged setting, and the next
    // draw picks among all three.
    for (int draw = 0; draw < settings_library::tagged_draws; ++draw) reference(3);
    const auto expected = static_cast<std::size_t>(reference(3));
    EXPECT_EQ(dialog->pick_random_setting(true), expected);
    EXPECT_EQ(dialog->settings_list.row(), static_cast<int>(expected));
    // The pick also selects the row and applies the setting to the form.
    EXPECT_EQ(form.max_polygons.position(), static_cast<int>(10 + expected));
}

TEST_F(library_dialog_test, an_empty_library_opens_changes_nothing_on_ok_and_takes_a_new_setting) {
    fill({});
    // With no settings there is nothing to pick.
    EXPECT_EQ(dialog->pick_random_setting(false), std::nullopt);
    show_for_load();
    EXPECT_EQ(dialog->num_settings.caption(), "Number of settings in file : 0");
    // Double-clicks on an empty grid neither edit nor toggle anything.
    double_click(0, 0);
    double_click(1, 0);
    dialog->ViewButtonClick();
    EXPECT_TRUE(dialog->text_view_lines().empty());
    dialog->Ok_btnClick();
    // OK with no setting to load ends as cancel and leaves the form at 99.
    EXPECT_EQ(dialog->modal_result(), modal_result::cancel);
    EXPECT_EQ(form.max_polygons.position(), 99);
    EXPECT_FALSE(library.library_modified);

    show_for_save();
    dialog->Ok_btnClick();
    // In save mode with no rows, OK has nothing to overwrite and the dialog stays open.
    EXPECT_EQ(dialog->modal_result(), modal_result::still_open) << "nothing to overwrite";
    dialog->ViewButtonClick();
    dialog->settings_list_typed("First");
    dialog->settings_list_key_press(library_dialog::enter_key);
    EXPECT_EQ(dialog->modal_result(), modal_result::ok);
    EXPECT_EQ(names(), std::vector<std::string>{"First"});
    EXPECT_TRUE(library.library_modified);
}

TEST_F(library_dialog_test, the_search_hides_rows_by_name_in_either_case_and_leaves_their_numbers) {
    fill({"Fire Tunnel", "Ice crystals", "Campfire", "Gamma"});
    show_for_load();
    struct search_case {
        const char* text;
        std::vector<int> shown;
    };
    // Matching ignores case and finds the text anywhere in the name: "FIRE" shows rows 0 and 2,
    // and an empty search shows every row.
    for (const search_case& c : {search_case{"FIRE", {0, 2}}, search_case{"crYst", {1}}, search_case{"", {0, 1, 2, 3}},
                                 search_case{"nothing", {}}}) {
        dialog->search_box.set_text(c.text);
        EXPECT_EQ(dialog->shown_rows(), c.shown) << c.text;
    }
    EXPECT_EQ(dialog->settings_list.row_count(), 4) << "hidden, not removed";
    dialog->search_box.set_text("");

    // The selection leaves a row that the search hides for the first one shown;
    // the rows keep their numbers, so OK applies that very setting.
    dialog->settings_list_mouse_down(0, 1, false);
    dialog->search_box.set_text("fire");
    EXPECT_EQ(dialog->settings_list.row(), 0);
    // A row renamed out of the search hides, and the selection moves on.
    double_click(0, 0);
    dialog->settings_list_typed("Tunnel");
    dialog->settings_list_key_press(library_dialog::enter_key);
    EXPECT_EQ(dialog->shown_rows(), (std::vector<int>{2}));
    EXPECT_EQ(dialog->settings_list.row(), 2);
    dialog->Ok_btnClick();
    EXPECT_EQ(dialog->modal_result(), modal_result::ok);
    // Row 2 keeps its number, so OK applies its max_polygons of 12.
    EXPECT_EQ(form.max_polygons.position(), 12);

    // With nothing shown, OK has no row to act on; each showing opens the grid whole.
    show_for_load();
    // Each showing starts with an empty search.
    EXPECT_EQ(dialog->search_box.text(), "");
    dialog->search_box.set_text("nothing");
    form.max_polygons.set_position(99);
    // With every row hidden, OK does nothing and the dialog stays open.
    dialog->Ok_btnClick();
    EXPECT_EQ(dialog->modal_result(), modal_result::still_open);
    EXPECT_EQ(form.max_polygons.position(), 99);
    dialog->ViewButtonClick();
    EXPECT_TRUE(dialog->text_view_lines().empty()) << "no hidden setting shown as text";
    // The text view disables the search, so its row cannot change under it.
    EXPECT_FALSE(dialog->search_box.enabled()) << "the text view's row stays put";
}

TEST_F(library_dialog_test, saving_over_a_searched_row_and_naming_a_new_one_act_on_the_rows_shown) {
    fill({"Alpha", "Beta", "Gamma", "Alphabet"});
    show_for_save();
    EXPECT_TRUE(dialog->search_box.enabled());
    dialog->search_box.set_text("ALPHA");
    // Clicking Alphabet, row 3, moves the editor there while the search is on.
    dialog->settings_list_mouse_down(0, 3, false);
    EXPECT_TRUE(dialog->settings_list.editor()) << "the editor follows the selection";
    messages.answers.push_back(true);
    dialog->Ok_btnClick();
    EXPECT_EQ(dialog->modal_result(), modal_result::ok);
    // The overwrite question names Alphabet, the row shown and clicked.
    EXPECT_EQ(messages.questions.back(), std::string(text::overwrite_question) + "Alphabet");
    EXPECT_EQ(library.settings[3].control_strings, controls_to_lines(form, "Alphabet"));
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Beta", "Gamma", "Alphabet"}));

    // "Create new setting" shows every row again: the new one is named where it is seen.
    show_for_save();
    dialog->search_box.set_text("beta");
    // Creating a new setting clears and disables the search, and the new row gets index 4.
    dialog->ViewButtonClick();
    EXPECT_EQ(dialog->search_box.text(), "");
    EXPECT_FALSE(dialog->search_box.enabled());
    EXPECT_EQ(dialog->settings_list.row(), 4);
    dialog->settings_list_typed("Delta");
    dialog->Ok_btnClick();
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Beta", "Gamma", "Alphabet", "Delta"}));
}

}  // namespace
}  // namespace quor

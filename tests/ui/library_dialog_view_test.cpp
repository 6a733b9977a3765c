/*
 * Tests the library dialog view over a library of three settings built from one default form. The
 * view shows library_dialog, whose settings_list holds the grid's rows and current row, and the
 * dialog writes back into `library` and `form`. The tests drive the Qt widgets, then check the
 * dialog model, the library or the form. show_for_load queues the steps to run once the modal loop
 * is up, and cancels afterwards if the dialog still shows, so every test ends the loop.
 */
#include "ui/library_dialog_view.h"

#include "input_events.h"
#include "render/animation_palette.h"
#include "support/busy_setting.h"
#include "ui/library_preview_view.h"
#include "storage/setting_conversion.h"
#include "support/recording_message_box.h"
#include "test_application.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quor {
namespace {

struct library_dialog_view_test : ::testing::Test {
    static settings_library three_settings(const settings_controls& form) {
        settings_library library;
        // All three settings carry the same control values and differ only by name.
        for (const char* name : {"Alpha", "Beta", "Gamma"}) library.settings.push_back({controls_to_lines(form, name)});
        return library;
    }

    // visualRect gives the cell's rectangle in viewport coordinates, which is why the clicks are
    // sent to the viewport.
    QPoint cell_centre(int column, int row) {
        QTableView* grid = view.settings_list();
        return grid->visualRect(grid->model()->index(row, column)).center();
    }
    void double_click(int column, int row) {
        testing::double_click_at(view.settings_list()->viewport(), cell_centre(column, row));
    }
    // Runs `steps` inside the modal loop, then reports its result.
    modal_result show_for_load(const std::function<void()>& steps) {
        // A zero timer fires only once show_for_load below is running its loop. The lambda holds
        // `steps` by reference, which stays valid while that call lasts.
        QTimer::singleShot(0, [&] {
            steps();
            // If the steps left the dialog open, Cancel ends the loop so show_for_load returns.
            if (view.isVisible()) view.cancel_button()->click();
        });
        return view.show_for_load();
    }

    // The rows the grid shows.
    std::vector<int> rows_in_view() {
        // Rows hidden by the search box are skipped, and the indices stay the library's.
        std::vector<int> rows;
        for (int row = 0; row < view.settings_list()->model()->rowCount(); ++row)
            if (!view.settings_list()->isRowHidden(row)) rows.push_back(row);
        return rows;
    }

    quorrings_application& application = testing::test_application();
    settings_controls form;
    // Members start in the order declared, so the form exists before three_settings reads it, and
    // the dialog exists before the view that wraps it.
    settings_library library = three_settings(form);
    uniform_random random{3};
    recording_message_box messages;
    library_dialog dialog{library, form, random, messages};
    animation_palette palette{messages};
    library_dialog_view view{dialog, palette};
};

TEST_F(library_dialog_view_test, a_name_typed_in_the_grid_survives_enter_and_not_a_click_elsewhere) {
    show_for_load([&] {
        double_click(0, 1);
        ASSERT_NE(view.editor(), nullptr);
        // Opening the cell editor puts the Enter hint in the info label.
        EXPECT_EQ(view.info_label()->text(), "You must press <Enter> to commit changes");
        view.editor()->selectAll();
        testing::type_text(view.editor(), "Delta");
        testing::press_key(view.editor(), Qt::Key_Return);
        EXPECT_EQ(view.editor(), nullptr);

        double_click(0, 2);
        ASSERT_NE(view.editor(), nullptr);
        view.editor()->selectAll();
        testing::type_text(view.editor(), "Epsilon");
        // The typed name is already in the grid cell before it is committed.
        EXPECT_EQ(dialog.settings_list.cell_text(0, 2), "Epsilon");
        // Clicking another row moves the current row without committing, so Gamma keeps its name
        // below.
        testing::click_at(view.settings_list()->viewport(), cell_centre(0, 0));
        EXPECT_EQ(dialog.settings_list.row(), 0);
    });
    EXPECT_EQ(library.settings[1].name(), "Delta");
    EXPECT_EQ(library.settings[2].name(), "Gamma");
    // Only the committed rename to Delta can have set this flag.
    EXPECT_TRUE(library.library_modified);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(library_dialog_view_test, the_tag_column_toggles_on_double_click_and_ok_applies_the_row) {
    // Gamma is stored with 42 polygons and the form is put back to 1, so OK applying row 2 shows
    // up as 42.
    form.max_polygons.set_position(42);
    library.settings[2] = {controls_to_lines(form, "Gamma")};
    form.max_polygons.set_position(1);
    dialog.select_row(2);
    QTimer::singleShot(0, [&] {
        // Column 1 is the tag column, and double-clicking Alpha's tag makes screensave() report
        // true.
        double_click(1, 0);
        view.ok_button()->click();
    });
    EXPECT_EQ(view.show_for_load(), modal_result::ok);
    EXPECT_TRUE(library.settings[0].screensave());
    EXPECT_EQ(form.max_polygons.position(), 42);
    EXPECT_EQ(view.count_label()->text(), "Number of settings in file : 3");
    EXPECT_EQ(view.windowTitle(), "Available settings");
    EXPECT_EQ(view.size(), QSize(524, 398)) << "the designed 320 x 398 and the search and preview column";
}

TEST_F(library_dialog_view_test, page_and_end_keys_move_the_current_row_and_put_back_an_uncommitted_name) {
    // 37 more settings make 40 rows, so End lands on row 39.
    for (int extra = 0; extra < 37; ++extra)
        library.settings.push_back({controls_to_lines(form, "Setting " + std::to_string(extra))});
    show_for_load([&] {
        QTableView* grid = view.settings_list();
        const My_str_grid& rows = dialog.settings_list;
        double_click(0, 0);
        ASSERT_NE(view.editor(), nullptr);
        view.editor()->selectAll();
        testing::type_text(view.editor(), "Delta");
        // In the editor, Home and End are the caret's.
        testing::press_key(view.editor(), Qt::Key_End);
        EXPECT_EQ(rows.row(), 0);
        testing::press_key(view.editor(), Qt::Key_PageDown);
        // Page Down from the editor moves the current row one page of 15 rows.
        EXPECT_EQ(rows.row(), 15);
        EXPECT_EQ(grid->verticalScrollBar()->value(), 15) << "the rows in view follow by a page";
        EXPECT_EQ(library.settings[0].name(), "Alpha") << "validated as a cell change";

        testing::press_key(grid, Qt::Key_End);
        EXPECT_EQ(rows.row(), 39);
        testing::press_key(grid, Qt::Key_PageUp);
        // Page Up from row 39 goes back 15 rows to 24.
        EXPECT_EQ(rows.row(), 24);
        testing::press_key(grid, Qt::Key_Home);
        EXPECT_EQ(rows.row(), 0);
        EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
        testing::press_key(grid, Qt::Key_PageUp);
        // Page Up on the first row stays there.
        EXPECT_EQ(rows.row(), 0);
    });
    // No name was committed, so the library stays unmodified.
    EXPECT_FALSE(library.library_modified);
}

TEST_F(library_dialog_view_test, the_search_box_hides_other_names_as_one_types_and_keeps_the_rows_numbers) {
    library.settings.push_back({controls_to_lines(form, "alphabet soup")});
    form.max_polygons.set_position(42);
    // Row 3 is the added "alphabet soup" setting with 42 polygons, and the form is put back to 1.
    library.settings[3] = {controls_to_lines(form, "alphabet soup")};
    form.max_polygons.set_position(1);
    // The geometry is checked before showing, against the designed positions.
    EXPECT_EQ(view.info_label()->geometry(), QRect(13, 296, 295, 18)) << "the designed controls stay put";
    EXPECT_EQ(view.ok_button()->geometry(), QRect(79, 351, 63, 39));
    QTimer::singleShot(0, [&] {
        view.search_box()->setFocus();
        testing::type_text(view.search_box(), "ALPH");
        // The search ignores case: ALPH matches Alpha and alphabet soup, and the rows keep their
        // numbers 0 and 3.
        EXPECT_EQ(rows_in_view(), (std::vector<int>{0, 3}));
        testing::click_at(view.settings_list()->viewport(), cell_centre(0, 3));
        EXPECT_EQ(dialog.settings_list.row(), 3);
        // Up from row 3 skips the hidden rows 1 and 2.
        testing::press_key(view.settings_list(), Qt::Key_Up);
        EXPECT_EQ(dialog.settings_list.row(), 0) << "keys move through the rows shown";
        testing::press_key(view.settings_list(), Qt::Key_End);
        EXPECT_EQ(dialog.settings_list.row(), 3);

        view.search_box()->selectAll();
        testing::press_key(view.search_box(), Qt::Key_Backspace);
        EXPECT_EQ(rows_in_view(), (std::vector<int>{0, 1, 2, 3})) << "a cleared box shows all again";
        // SOUP leaves only row 3 shown, and it is still current from End, so OK applies its 42
        // polygons.
        testing::type_text(view.search_box(), "SOUP");
        view.ok_button()->click();
    });
    EXPECT_EQ(view.show_for_load(), modal_result::ok);
    EXPECT_EQ(form.max_polygons.position(), 42) << "OK applied the row selected among those shown";
}

TEST_F(library_dialog_view_test, the_preview_plays_the_selected_setting_only_while_the_dialog_shows) {
    palette.set_palette_dir(std::string(QUOR_TEST_DIR) + "/../data/");
    // Row 1 is a busy setting, and row 2 is the same with an unreadable max_polygons value of
    // "lots".
    library.settings[1] = {testing::busy_setting_lines()};
    std::vector<std::string> damaged = testing::busy_setting_lines();
    damaged.push_back("max_polygons\tlots");
    library.settings[2] = {damaged};
    // The preview belongs to the view and exists before the dialog shows.
    library_preview_view& preview = *view.preview();
    QImage first;
    QImage later;
    bool plays_damaged = true;
    show_for_load([&] {
        testing::click_at(view.settings_list()->viewport(), cell_centre(0, 1));
        EXPECT_TRUE(preview.playing());
        // Two pictures taken 300 ms apart must differ if the rings move.
        testing::run_loop_for(300);
        first = preview.picture().copy();
        testing::run_loop_for(300);
        later = preview.picture().copy();
        testing::click_at(view.settings_list()->viewport(), cell_centre(0, 2));
        plays_damaged = preview.playing();
        // Row 1 is selected again, so the preview plays up to the moment the dialog hides. The
        // checks below then show that hiding stops it.
        testing::click_at(view.settings_list()->viewport(), cell_centre(0, 1));
    });
    EXPECT_NE(first, later) << "the rings move";
    EXPECT_FALSE(plays_damaged) << "a setting that cannot be applied shows no picture";
    EXPECT_FALSE(preview.playing());
    EXPECT_FALSE(preview.frame_timer().isActive()) << "no frames while the dialog is hidden";
    EXPECT_TRUE(messages.messages.empty()) << "the preview says nothing";
    EXPECT_EQ(palette.palette_handle(), 0u) << "the program's palette is not the preview's";
}

}  // namespace
}  // namespace quor

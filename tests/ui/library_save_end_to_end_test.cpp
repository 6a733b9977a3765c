/*
 * Runs the save path of the library dialog against a real settings file on disk. A library of two
 * settings is saved first, then loaded back as start-up loads it, and the dialog view is shown for
 * saving while a zero-delay timer drives it as a user would. The timer callback runs inside the
 * modal loop that show_for_save starts, so it must be queued before that call. After the library
 * is saved again, the companion settings program lists the file. The new setting must come after
 * the two saved ones, and no message may have been recorded.
 */
#include "ui/library_dialog_view.h"

#include "support/program_runner.h"
#include "support/recording_progress_box.h"
#include "input_events.h"
#include "render/animation_palette.h"
#include "storage/setting_conversion.h"
#include "storage/settings_file.h"
#include "support/recording_message_box.h"
#include "test_application.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace quor {
namespace {

// The path of the kill button over a real settings file: start-up reads it,
// "Save settings" adds a setting through the dialog's window, the save at the
// end writes it, and the settings companion program reads it back.
TEST(library_save_end_to_end, a_setting_saved_through_the_dialog_is_in_the_file_written_at_the_end) {
    testing::test_application();
    testing::temporary_directory program_dir;
    const settings_file_location file{program_dir.path(), "Quor_Rings_32_Settings", true};
    settings_controls form;
    testing::recording_progress_box progress;
    recording_message_box messages;
    {
        // Scoped so that only the file carries these settings into the load below.
        settings_library shipped;
        for (const char* name : {"First", "Second"}) shipped.settings.push_back({controls_to_lines(form, name)});
        shipped.library_modified = true;
        ASSERT_EQ(save_settings_file(shipped, file, progress, messages), save_result::saved);
    }

    settings_library library;
    uniform_random random{5};
    ASSERT_FALSE(load_settings_library(library, file, false, form, random, progress, messages).end_program);
    library_dialog dialog{library, form, random, messages};
    animation_palette palette{messages};
    library_dialog_view view{dialog, palette};
    // Queued with zero delay so it fires inside the modal loop of show_for_save, which would
    // otherwise block the test.
    QTimer::singleShot(0, [&] {
        view.view_button()->click();
        ASSERT_NE(view.editor(), nullptr);
        testing::type_text(view.editor(), "Saved here");
        testing::press_key(view.editor(), Qt::Key_Return);
        // Cancels only if Return did not already close the view, so a failed step cannot leave the
        // test stuck in the modal loop.
        if (view.isVisible()) view.cancel_button()->click();
    });
    EXPECT_EQ(view.show_for_save(), modal_result::ok);
    ASSERT_EQ(save_settings_file(library, file, progress, messages), save_result::saved);

    const testing::tool_run listed = testing::run_program("quorrings-settings", {"list", file.packed_path().string()});
    EXPECT_EQ(listed.exit_code, 0) << listed.err;
    // One line per setting, with name and tag separated by a tab, in file order: the typed name
    // comes last.
    EXPECT_EQ(listed.out, "First\tuntagged\nSecond\tuntagged\nSaved here\tuntagged\n");
    EXPECT_TRUE(messages.messages.empty());
}

}  // namespace
}  // namespace quor

/*
 * Tests running_setting, which tracks the library setting shown in the form. next walks the
 * library and wraps around, previous steps back through the history of what was shown, and values
 * accepted from the form count as changed until they equal a stored setting. Toggling the tag
 * marks the library, and random picks keep to tagged settings while cycle_tagged is checked.
 */
#include "desktop/running_setting.h"

#include "storage/setting_conversion.h"
#include "support/recording_message_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quor {
namespace {

// Alpha, Beta, Gamma: setting i has max_polygons at 10 + i; Beta alone untagged.
class running_setting_test : public ::testing::Test {
protected:
    // The constructor body runs after every member is built, so the three settings enter the
    // library after dialog and running already refer to it. Each setting is encoded from the form
    // with max_polygons at 10, 11 and 12.
    running_setting_test() {
        const std::vector<std::string> names{"Alpha", "Beta", "Gamma"};
        for (std::size_t i = 0; i < names.size(); ++i) {
            form.max_polygons.set_position(static_cast<int>(10 + i));
            Quor_setting setting;
            controls_to_lines(form, setting.control_strings, names[i]);
            setting.setscreensave(i != 1);
            library.settings.push_back(std::move(setting));
        }
    }

    settings_controls form;
    options_controls options;
    settings_library library;
    uniform_random random{7};
    recording_message_box messages;
    library_dialog dialog{library, form, random, messages};
    running_setting running{library, dialog, form, options};
};

TEST_F(running_setting_test, next_follows_the_library_and_previous_goes_back_through_what_was_watched) {
    EXPECT_EQ(running.name(), "");
    EXPECT_FALSE(running.previous());
    running.started(2);
    ASSERT_TRUE(running.next());
    EXPECT_EQ(running.name(), "Alpha") << "after the last, the first";
    EXPECT_EQ(form.max_polygons.position(), 10);
    running.next();
    running.next();
    EXPECT_EQ(running.name(), "Gamma");
    ASSERT_TRUE(running.previous());
    EXPECT_EQ(running.name(), "Beta");
    EXPECT_EQ(form.max_polygons.position(), 11);
    // The history is Gamma, Alpha, Beta, Gamma, so two more steps back end on the Gamma started
    // with, and nothing precedes it.
    running.previous();
    running.previous();
    EXPECT_EQ(running.name(), "Gamma") << "the first one watched";
    EXPECT_FALSE(running.previous());
}

TEST_F(running_setting_test, values_of_its_own_are_changed_until_they_match_a_stored_setting) {
    running.started(0);
    form.max_polygons.set_position(40);
    // 40 equals no stored max_polygons, so the name gains the changed suffix and these values
    // cannot be tagged.
    running.form_accepted();
    EXPECT_EQ(running.name(), "Alpha (changed)");
    EXPECT_FALSE(running.toggle_tag()) << "the changed values are no stored setting";
    ASSERT_TRUE(running.previous()) << "back to the setting as stored";
    EXPECT_EQ(running.name(), "Alpha");
    EXPECT_EQ(form.max_polygons.position(), 10);
    // 12 equals Gamma's value, so accepting the form names it Gamma rather than Alpha changed.
    form.max_polygons.set_position(12);
    running.form_accepted();
    EXPECT_EQ(running.name(), "Gamma");
}

TEST_F(running_setting_test, the_tag_flips_and_marks_the_library_and_a_random_pick_keeps_to_tagged_ones) {
    running.started(1);
    ASSERT_TRUE(running.toggle_tag());
    EXPECT_TRUE(library.settings[1].screensave());
    EXPECT_TRUE(library.library_modified);
    // Beta is untagged again directly, so with cycle_tagged on, twenty picks from the seeded
    // generator show it is never chosen.
    library.settings[1].setscreensave(false);
    options.cycle_tagged.set_checked(true);
    for (int pick = 0; pick < 20; ++pick) {
        ASSERT_TRUE(running.random());
        EXPECT_NE(running.name(), "Beta");
    }
}

}  // namespace
}  // namespace quor

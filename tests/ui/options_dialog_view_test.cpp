/*
 * Drives the options dialog view through real Qt input: typed keys, focus changes and button
 * clicks. Each test queues its steps on a zero-delay timer so they run inside the dialog's modal
 * loop. The view binds its widgets to the options_controls model in both directions: the model's
 * setters update the widgets, and edits or clicks in the widgets update the model and the
 * library's modified flag. The tests also check the fixed layout of the dialog. They also check
 * that destroying the view and then the dialog clears every handler placed on the controls.
 */
#include "ui/options_dialog_view.h"

#include "input_events.h"
#include "support/recording_message_box.h"
#include "test_application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace quor {
namespace {

TEST(options_dialog_view, edits_act_at_once_and_ok_closes_only_on_valid_times) {
    testing::test_application();
    options_controls options;
    recording_message_box messages;
    settings_library library;
    options_dialog dialog{options, messages, &library};
    options_dialog_view view{dialog};

    // Set before the dialog is shown, so the box starts from this name.
    options.Settings_file_name.set_text("Quor_Rings_32_Settings");
    QTimer::singleShot(0, [&] {
        view.activateWindow();
        QApplication::processEvents();
        // Keystrokes reach the box only while the dialog is the active window, so a focus failure
        // shows here rather than as text that was silently never typed.
        EXPECT_EQ(QApplication::activeWindow(), &view);
        // Each keystroke shows in the box, without its outer blanks; the name
        // is taken when the box is left.
        view.file_name()->setFocus();
        // Selecting all first makes the typed text replace the name instead of adding to it.
        view.file_name()->selectAll();
        testing::type_text(view.file_name(), "  My lib  ");
        // Inner blanks are dropped as well as outer ones, giving Mylib.
        EXPECT_EQ(view.file_name()->text(), "Mylib");
        EXPECT_TRUE(view.file_name_hint()->text().isEmpty());
        EXPECT_FALSE(library.library_modified);
        // Leaving the box is the step that commits the name to the model and marks the library
        // modified.
        view.min_time()->setFocus();
        EXPECT_EQ(options.Settings_file_name.text(), "Mylib");
        EXPECT_TRUE(library.library_modified);

        // An unusable name says why while typed, and gives way to the last good one at OK.
        view.file_name()->setFocus();
        testing::type_text(view.file_name(), "/x");
        // The unusable text stays in the box with a hint, while the model keeps Mylib.
        EXPECT_EQ(view.file_name()->text(), "Mylib/x");
        EXPECT_FALSE(view.file_name_hint()->text().isEmpty());

        view.min_time()->selectAll();
        testing::type_text(view.min_time(), "59");
        view.max_time()->selectAll();
        testing::type_text(view.max_time(), "60");
        // After these clicks both times read 60. Because the minimum equals the maximum, OK shows
        // one message and the dialog stays open.
        view.step_button(false, true)->click();
        view.step_button(true, true)->click();
        EXPECT_EQ(view.min_time()->text(), "60");
        EXPECT_EQ(view.max_time()->text(), "60");
        view.ok_button()->click();
        EXPECT_EQ(messages.messages.size(), 1u);
        EXPECT_TRUE(view.isVisible());

        view.max_time()->selectAll();
        testing::type_text(view.max_time(), "90");
        view.ok_button()->click();
        // Closes the dialog if OK did not, so a failure cannot hang the modal loop.
        if (view.isVisible()) view.done(0);
    });
    EXPECT_EQ(view.show_modal(), modal_result::ok);
    EXPECT_EQ(dialog.modal_result(), modal_result::ok);
    // The times in effect at the successful OK, 60 and 90.
    EXPECT_EQ(options.min_seconds, 60);
    EXPECT_EQ(options.max_seconds, 90);
    // The unusable Mylib/x gave way to the last good name.
    EXPECT_EQ(options.Settings_file_name.text(), "Mylib");
    EXPECT_EQ(view.file_name()->text(), "Mylib");
    // The designed dialog keeps its controls where they are; the added panel is to their right.
    EXPECT_EQ(view.size(), QSize(334 + 316 + 8, 359));
    EXPECT_EQ(view.findChild<QWidget*>(QStringLiteral("Panel2"))->geometry(), QRect(8, 8, 318, 291));
    EXPECT_EQ(view.ok_button()->geometry(), QRect(137, 310, 63, 39));
    EXPECT_GE(view.findChild<QWidget*>(QStringLiteral("added_options_panel"))->geometry().left(), 334);
}

// Counts the focus a widget receives.
class focus_count final : public QObject {
public:
    // Returns false so the focus event still reaches the widget; the filter only counts it.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) ++count;
        return false;
    }
    int count = 0;
};

TEST(options_dialog_view, two_time_boxes_below_one_leave_the_focus_in_one_of_them) {
    testing::test_application();
    options_controls options;
    recording_message_box messages;
    options_dialog dialog{options, messages};
    options_dialog_view view{dialog};
    // Both times are 0, below the allowed range, so neither box may be left while it holds its
    // value.
    options.min_time.set_text("0");
    options.max_time.set_text("0");
    focus_count focus_taken;

    QTimer::singleShot(0, [&] {
        view.activateWindow();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &view);
        view.min_time()->setFocus();
        view.min_time()->installEventFilter(&focus_taken);
        view.max_time()->installEventFilter(&focus_taken);
        // The user clicks from one box to the other; the first takes the focus back, once.
        view.max_time()->setFocus(Qt::MouseFocusReason);
        // Processes events long enough for any repeated back-and-forth of focus to build up in the
        // count.
        testing::run_loop_for(300);
        // Three focus-ins at most bounds the exchange, so an endless ping-pong between the boxes
        // would fail here.
        EXPECT_LE(focus_taken.count, 3);
        EXPECT_TRUE(view.min_time()->hasFocus());
        view.done(0);
    });
    view.show_modal();
}

TEST(options_dialog_view, shows_what_the_program_sets_and_leaves_the_controls_unbound_when_it_goes) {
    testing::test_application();
    options_controls options;
    recording_message_box messages;
    settings_library library;
    // Held in unique_ptr so the view and then the dialog can be destroyed partway through the
    // test.
    auto dialog = std::make_unique<options_dialog>(options, messages, &library);
    auto view = std::make_unique<options_dialog_view>(*dialog);
    // Finds widgets by object name; the view names each widget after its control.
    auto shown = [&](const char* name) { return view->findChild<QWidget*>(QString::fromLatin1(name)); };
    auto checked = [&](const char* name) {
        auto* box = qobject_cast<QAbstractButton*>(shown(name));
        return box && box->isChecked();
    };

    // As the configuration and the main window set them.
    options.Run_mode.set_checked(false);
    options.cycle_all.set_checked(true);
    options.SaveText.set_checked(true);
    options.UpDown1.set_position(45);
    options.Settings_file_name.set_text("Elsewhere");
    EXPECT_FALSE(checked("Run_mode"));
    // Run_mode and Start_mode act as a pair: unchecking one shows the other checked.
    EXPECT_TRUE(checked("Start_mode"));
    EXPECT_TRUE(checked("cycle_all"));
    EXPECT_FALSE(checked("cycle_tagged"));
    EXPECT_TRUE(checked("SaveText"));
    EXPECT_FALSE(checked("UseCompression"));
    EXPECT_EQ(view->min_time(), shown("min_time"));
    // The position of UpDown1 appears as the text of the min_time box.
    EXPECT_EQ(view->min_time()->text(), "45");
    EXPECT_EQ(view->file_name()->text(), "Elsewhere");
    EXPECT_NE(shown("UpDown2"), nullptr);

    // The options added since: shown as set, and set from the window.
    options.pixel_size_2.set_checked(true);
    EXPECT_TRUE(checked("pixel_size_2"));
    EXPECT_FALSE(checked("pixel_size_auto"));
    // A click on the widget updates the model, and chosen_pixel_size then reads back 3.
    qobject_cast<QRadioButton*>(shown("pixel_size_3"))->click();
    EXPECT_EQ(chosen_pixel_size(options), 3);
    EXPECT_FALSE(checked("pixel_size_2"));
    for (check_box* box : {&options.show_setting_name, &options.live_preview}) {
        auto* widget = qobject_cast<QCheckBox*>(shown(box->name().c_str()));
        ASSERT_NE(widget, nullptr) << box->name();
        EXPECT_EQ(widget->text().toStdString(), box->caption());
        widget->click();
        EXPECT_TRUE(box->checked()) << box->name();
        // The reverse direction: the model's setter unchecks the widget.
        box->set_checked(false);
        EXPECT_FALSE(widget->isChecked()) << box->name();
    }

    // A click on a checked radio button leaves it checked.
    qobject_cast<QRadioButton*>(shown("SaveText"))->click();
    EXPECT_TRUE(checked("SaveText"));
    EXPECT_TRUE(options.SaveText.checked());

    // The view goes first, so it never outlives the dialog it shows.
    view.reset();
    dialog.reset();
    for (const control* each : options.components()) EXPECT_FALSE(each->on_state_changed) << each->name();
    EXPECT_FALSE(options.OK_btn.on_click);
    EXPECT_FALSE(options.UpDown1.on_changing);
    EXPECT_FALSE(options.Settings_file_name.on_change);
    // With no dialog left, the text is stored exactly as given, blanks included.
    options.Settings_file_name.set_text("  Again  ");
    EXPECT_EQ(options.Settings_file_name.text(), "  Again  ") << "no dialog left to trim it";
}

}  // namespace
}  // namespace quor

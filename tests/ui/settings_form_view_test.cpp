/*
 * Checks the settings dialog built over a settings_controls object and an animation_palette: its
 * fixed layout and font, one widget of the right kind per catalogue entry with its tooltip,
 * changes flowing both ways between widgets and controls, the rotation-speed limits, the button
 * rules, F1 help, the modal results and what showing and destroying the form do. The fixture
 * writes the palette files before the view exists, so the palette list starts with twelve items.
 * show_and queues its work on a zero-delay timer so that it runs inside show_modal's own event
 * loop, and it presses Cancel if the form is still open. Keys and mouse events go through
 * QApplication::sendEvent, so each takes effect before the next line runs.
 */
#include "ui/settings_form_view.h"

#include <fstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include "engine/parameter_catalogue.h"
#include "storage/setting_conversion.h"
#include "support/recording_message_box.h"
#include "support/temporary_directory.h"
#include "test_application.h"

namespace quor {
namespace {

// The dialog over fresh controls, its palette folder holding twelve files.
class settings_form_view_test : public ::testing::Test {
protected:
    // Members are ready before this body runs, so the files, then the palette folder, then the
    // view come in that order; the twelve-item list check depends on the files existing before the
    // view is built.
    settings_form_view_test() {
        std::filesystem::create_directories(directory.path() / "palette");
        for (char letter = 'A'; letter <= 'L'; ++letter) {
            // Files A.PAL to L.PAL, each holding only the header line.
            std::ofstream(directory.path() / "palette" / (std::string(1, letter) + ".PAL")) << "JASC-PAL\r\n";
        }
        // The folder is passed as a string ending in a slash.
        palette.set_palette_dir(directory.path().string() + "/");
        view = std::make_unique<settings_form_view>(controls, palette);
    }

    template <typename Widget>
    Widget* widget(const char* name) {
        // A missing widget records a failure naming it, and the null pointer is still returned to
        // the caller.
        auto* found = view->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Shows the form, runs `while_open` inside its modal loop, returns its result.
    modal_result show_and(std::function<void()> while_open) {
        // The lambda runs only once an event loop spins, which is the modal loop inside
        // show_modal; the reference capture holds because show_modal does not return until the
        // form closes. With the view as context, the timer is dropped if the view is destroyed
        // first.
        QTimer::singleShot(0, view.get(), [&] {
            while_open();
            // Whatever happened, never leave the test hanging in the loop.
            if (view->isVisible()) widget<QPushButton>("Can_btn")->click();
        });
        return view->show_modal();
    }

    void send_key(QWidget* target, int key) {
        // Only a press is sent, with no release.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }

    // Where the bar's thumb is drawn.
    static QRect thumb_of(QScrollBar* bar) {
        // The option copies the bar's range, steps and both slider position and value, so the
        // style computes the thumb where it is painted, including mid-drag when position and value
        // differ.
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    }

    void send_mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        // The button that changed is always the left one; `buttons` gives what is held afterwards,
        // so a release passes Qt::NoButton.
        QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    // Members are built in declaration order, so the application exists before any widget; view,
    // declared last, is destroyed first, before the controls and palette it was built over.
    quorrings_application& application = testing::test_application();  // before any widget
    testing::temporary_directory directory;
    recording_message_box messages;
    // Built after messages, which it takes.
    animation_palette palette{messages};
    settings_controls controls;
    std::unique_ptr<settings_form_view> view;
};

TEST_F(settings_form_view_test, is_a_fixed_dialog_without_caption_buttons_in_a_small_bold_font) {
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Quorrings from Kestovar Version 32_1.0"));
    EXPECT_EQ(view->minimumSize(), QSize(684, 483));
    EXPECT_EQ(view->maximumSize(), QSize(684, 483));
    EXPECT_FALSE(view->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(view->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(view->font().bold());
    EXPECT_EQ(view->font().pixelSize(), 11);
    EXPECT_EQ(widget<QWidget>("Panel_13")->geometry(), QRect(2, 444, 681, 37));
    EXPECT_EQ(widget<QWidget>("Kill_btn")->size(), QSize(124, 25));
    EXPECT_EQ(widget<QWidget>("OK_btn")->size(), QSize(60, 39));
    EXPECT_FALSE(widget<QCheckBox>("Screensaver")->isVisibleTo(view.get()));
    auto* list = widget<QListWidget>("palette_list");
    EXPECT_EQ(list->count(), 12);
    // Item rectangles and the viewport size are laid out only once the form is shown.
    view->show();
    EXPECT_EQ(list->visualItemRect(list->item(0)).height(), 13);
    // The list's visible area ends on a row boundary, never partway through a row.
    EXPECT_EQ(list->viewport()->height() % 13, 0) << "a whole number of rows";
}

// A bar's tooltip: what it does, then where it stands.
QString bar_tip(const parameter& entry, int position, int minimum, int maximum) {
    // For hint "H", position 150 and range 0 to 200 this gives "H\nValue 150 (0 to 200)"; the hint
    // is converted by its size, so it need not end in a null.
    return QStringLiteral("%1\nValue %2 (%3 to %4)")
        .arg(QString::fromUtf8(entry.hint.data(), qsizetype(entry.hint.size())))
        .arg(position)
        .arg(minimum)
        .arg(maximum);
}

// Each entry must name exactly one child widget, of the class its kind asks for, visible only as
// the entry says, with a hint; bars carry bar_tip built from the entry's own position and range,
// other widgets carry the bare hint.
TEST_F(settings_form_view_test, every_catalogue_entry_has_one_widget_of_its_kind_with_its_hint) {
    for (const parameter& entry : parameter_catalogue()) {
        const QString name = QString::fromUtf8(entry.name.data(), qsizetype(entry.name.size()));
        const QList<QWidget*> widgets = view->findChildren<QWidget*>(name);
        ASSERT_EQ(widgets.size(), 1) << entry.name;
        QWidget* widget = widgets.front();
        // The false after the switch covers a kind value that none of the cases names.
        const bool of_its_kind = [&] {
            switch (entry.kind) {
                case parameter_kind::scroll_bar: return qobject_cast<QScrollBar*>(widget) != nullptr;
                case parameter_kind::radio_button: return qobject_cast<QRadioButton*>(widget) != nullptr;
                case parameter_kind::check_box: return qobject_cast<QCheckBox*>(widget) != nullptr;
                case parameter_kind::list_box: return qobject_cast<QListWidget*>(widget) != nullptr;
            }
            return false;
        }();
        EXPECT_TRUE(of_its_kind) << entry.name;
        EXPECT_EQ(widget->isVisibleTo(view.get()), entry.visible) << entry.name;
        EXPECT_FALSE(entry.hint.empty()) << entry.name << " says what it does";
        if (entry.kind == parameter_kind::scroll_bar) {
            EXPECT_EQ(widget->toolTip(), bar_tip(entry, entry.position, entry.minimum, entry.maximum)) << entry.name;
        } else {
            EXPECT_EQ(widget->toolTip().toStdString(), entry.hint) << entry.name;
        }
    }
    // One tooltip is pinned to its exact text; every push button, catalogue entry or not, must
    // have some tooltip.
    EXPECT_EQ(widget<QCheckBox>("fix_speed")->toolTip(), QStringLiteral("Green = Could go faster"));
    for (QPushButton* button : view->findChildren<QPushButton*>())
        EXPECT_FALSE(button->toolTip().isEmpty()) << button->objectName().toStdString();
}

TEST_F(settings_form_view_test, a_bars_tooltip_follows_its_value_also_while_its_thumb_is_dragged) {
    const parameter& entry = *find_parameter("max_polygons");
    auto* bar = widget<QScrollBar>("max_polygons");
    // After the "Loaded" line, the tab-separated fields give minimum 0, maximum 200 and position
    // 150, the numbers the tooltip then shows.
    lines_to_controls(controls, {"Loaded", "max_polygons\t0\t200\t150"});
    EXPECT_EQ(bar->toolTip(), bar_tip(entry, 150, 0, 200));

    view->show();
    const QRect thumb = thumb_of(bar);
    send_mouse(bar, QEvent::MouseButtonPress, thumb.center(), Qt::LeftButton);
    // Moving to x 0 at the thumb's height drags to the bar's left end; the control and tooltip
    // already show 0 while the button is held, before any release.
    send_mouse(bar, QEvent::MouseMove, QPoint(0, thumb.center().y()), Qt::LeftButton);
    EXPECT_EQ(controls.max_polygons.position(), 0);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), bar_tip(entry, 0, 0, 200));
    send_mouse(bar, QEvent::MouseButtonRelease, QPoint(0, thumb.center().y()), Qt::NoButton);
    // The tooltip is global, so it is hidden here to keep it out of later tests.
    QToolTip::hideText();
}

TEST_F(settings_form_view_test, widgets_move_their_controls_and_show_every_change_of_them) {
    auto* magnification = widget<QScrollBar>("magnification");
    magnification->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // One page step from the bar's starting position lands on 10.
    EXPECT_EQ(controls.magnification.position(), 10);
    // The other direction: a control changed in code moves its widget.
    controls.magnification.set_position(55);
    EXPECT_EQ(magnification->value(), 55);

    widget<QCheckBox>("rub_out")->click();
    EXPECT_TRUE(controls.rub_out.checked());

    // Radio buttons: the controls keep the groups; a checked one stays checked.
    auto* periodic = widget<QRadioButton>("shape_per");
    auto* random = widget<QRadioButton>("shape_ran");
    random->click();
    EXPECT_TRUE(controls.shape_ran.checked());
    EXPECT_FALSE(periodic->isChecked());
    // Clicking a checked radio button again leaves it checked; none of the radio buttons is ever
    // cleared by a click on itself.
    random->click();
    EXPECT_TRUE(random->isChecked());
    EXPECT_TRUE(controls.shape_ran.checked());
    EXPECT_FALSE(widget<QRadioButton>("no_motion")->isChecked()) << "a group may have none checked";

    widget<QListWidget>("palette_list")->setCurrentRow(2);
    EXPECT_EQ(controls.palette_list.item_index(), 2);

    // A loaded setting reaches every widget.
    std::vector<std::string> setting = controls_to_lines(settings_controls(), "Loaded");
    setting.insert(setting.end(), {"density3 -100 0 -80", "rub_out FALSE", "shape_per TRUE", "mouse_motion TRUE",
                                   "palette_list e.pal", "speed_scroll 1 200 60"});
    lines_to_controls(controls, setting);
    EXPECT_EQ(widget<QScrollBar>("density3")->minimum(), -100);
    EXPECT_EQ(widget<QScrollBar>("density3")->value(), -80);
    EXPECT_EQ(widget<QScrollBar>("density3")->orientation(), Qt::Vertical);
    EXPECT_FALSE(widget<QCheckBox>("rub_out")->isChecked());
    EXPECT_TRUE(periodic->isChecked());
    EXPECT_FALSE(random->isChecked());
    EXPECT_TRUE(widget<QRadioButton>("mouse_motion")->isChecked());
    EXPECT_EQ(widget<QListWidget>("palette_list")->currentRow(), 4);
    // The speed_scroll line's last number, 60, is what the designed_speed label shows.
    EXPECT_EQ(widget<QLabel>("designed_speed")->text(), QStringLiteral("60"));
    EXPECT_EQ(widget<QLabel>("f_speed")->text(), QStringLiteral("0"));
}

TEST_F(settings_form_view_test, dragging_the_maximum_rotation_speed_stops_at_the_minimum) {
    // The maximum is set first, so that neither value is below the other at any step.
    controls.max_rot_speed.set_position(80);
    controls.min_rot_speed.set_position(50);
    view->show();
    auto* bar = widget<QScrollBar>("max_rot_speed");
    const QRect thumb = thumb_of(bar);
    // The thumb has a valid rectangle only once the form is shown.
    ASSERT_TRUE(thumb.isValid());

    // Drag the thumb all the way to the left.
    send_mouse(bar, QEvent::MouseButtonPress, thumb.center(), Qt::LeftButton);
    send_mouse(bar, QEvent::MouseMove, QPoint(0, thumb.center().y()), Qt::LeftButton);
    // The drag is held at 50 while it is under way, not corrected at release, and the control
    // follows at once.
    EXPECT_EQ(bar->sliderPosition(), 50);
    EXPECT_EQ(controls.max_rot_speed.position(), 50);
    send_mouse(bar, QEvent::MouseButtonRelease, QPoint(0, thumb.center().y()), Qt::NoButton);
    EXPECT_EQ(bar->value(), 50);
    EXPECT_EQ(controls.max_rot_speed.position(), 50);

    // The minimum cannot be pushed past the maximum either.
    widget<QScrollBar>("min_rot_speed")->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(controls.min_rot_speed.position(), 50);
    EXPECT_EQ(widget<QScrollBar>("min_rot_speed")->value(), 50);
}

TEST_F(settings_form_view_test, buttons_follow_their_controls_rules) {
    auto* set = widget<QPushButton>("Set_speed");
    // f_speed's caption is 250, yet the label and bar end at 200 once Set_speed works.
    controls.f_speed.set_caption("250");
    // Checking fix_speed greys out both Set_speed and the speed bar.
    widget<QCheckBox>("fix_speed")->click();
    EXPECT_FALSE(set->isEnabled());
    EXPECT_FALSE(widget<QScrollBar>("speed_scroll")->isEnabled());
    set->click();
    // QAbstractButton::click does nothing on a disabled button, so the caption keeps its value of
    // "1".
    EXPECT_EQ(controls.designed_speed.caption(), "1") << "a greyed button does nothing";
    widget<QCheckBox>("fix_speed")->click();
    set->click();
    EXPECT_EQ(widget<QLabel>("designed_speed")->text(), QStringLiteral("200"));
    EXPECT_EQ(widget<QScrollBar>("speed_scroll")->value(), 200);

    // One button moves density7 to 100.
    widget<QPushButton>("PDF_zero")->click();
    EXPECT_EQ(widget<QScrollBar>("density7")->value(), 100);
}

TEST_F(settings_form_view_test, f1_anywhere_on_the_form_asks_for_help) {
    int helps = 0;
    // open_help is a replaceable hook, counted here instead of opening anything.
    view->open_help = [&] { ++helps; };
    view->show();
    send_key(widget<QScrollBar>("vanishing"), Qt::Key_F1);
    send_key(widget<QListWidget>("palette_list"), Qt::Key_F1);
    send_key(view.get(), Qt::Key_F1);
    // F1 counts whether it reaches a bar, the list or the form itself; F2 does not count, so the
    // total is three.
    send_key(widget<QScrollBar>("vanishing"), Qt::Key_F2);
    EXPECT_EQ(helps, 3);
}

TEST_F(settings_form_view_test, reports_ok_cancel_and_the_end_of_the_program) {
    EXPECT_EQ(show_and([&] { widget<QPushButton>("OK_btn")->click(); }), modal_result::ok);
    // Beside the modal_result, the dialog's own result code is 1 for OK and 2 for Cancel.
    EXPECT_EQ(view->result(), 1) << "the designed code of OK";
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(show_and([&] { widget<QPushButton>("Can_btn")->click(); }), modal_result::cancel);
    EXPECT_EQ(view->result(), 2) << "the designed code of Cancel";

    // Escape is Cancel, also while a control has the focus; the window
    // system's close request is not.
    EXPECT_EQ(show_and([&] { send_key(widget<QScrollBar>("vanishing"), Qt::Key_Escape); }), modal_result::cancel);
    EXPECT_EQ(view->result(), 2);
    EXPECT_EQ(show_and([&] { send_key(widget<QListWidget>("palette_list"), Qt::Key_Escape); }), modal_result::cancel);
    // close() is refused, so the form is still open and OK can still end it.
    bool open_after_close_request = false;
    EXPECT_EQ(show_and([&] {
                  view->close();
                  open_after_close_request = view->isVisible();
                  widget<QPushButton>("OK_btn")->click();
              }),
              modal_result::ok);
    EXPECT_TRUE(open_after_close_request);

    // The hook is replaced so that Kill ends only the form, which then reports Cancel.
    view->kill_program = [&] { view->end_for_program_exit(); };
    EXPECT_EQ(show_and([&] { widget<QPushButton>("Kill_btn")->click(); }), modal_result::cancel);

    // A setting loaded from the library, then Cancel: the form still says Cancel.
    view->load_settings = [&] {
        lines_to_controls(controls, controls_to_lines(settings_controls(), "Other"));
        return modal_result::ok;
    };
    EXPECT_EQ(show_and([&] {
                  widget<QPushButton>("Load_btn")->click();
                  widget<QPushButton>("Can_btn")->click();
              }),
              modal_result::cancel);
    // Cancel wins as the result, but the loaded setting stays loaded in the controls.
    EXPECT_TRUE(controls.setting_loaded);
}

TEST_F(settings_form_view_test, showing_colours_the_speed_check_and_scrolls_the_palette_to_the_third_row) {
    // With item 6 selected, showing the form scrolls the list so that row 4 is at the top and item
    // 6 is on the third visible row.
    controls.palette_list.set_item_index(6);
    // had_to_wait decides the fix_speed check's text colour: green (0, 128, 0) when it returns
    // true, dark red (128, 0, 0) when the hook is empty.
    view->had_to_wait = [] { return true; };
    int top_row = -1;
    QColor check_colour;
    show_and([&] {
        auto* list = widget<QListWidget>("palette_list");
        // The point (2, 2) in viewport coordinates lies in the topmost visible row.
        top_row = list->indexAt(QPoint(2, 2)).row();
        check_colour = widget<QCheckBox>("fix_speed")->palette().color(QPalette::Text);
    });
    EXPECT_EQ(top_row, 4);
    EXPECT_EQ(check_colour, QColor(0, 0x80, 0));

    view->had_to_wait = nullptr;
    show_and([&] { check_colour = widget<QCheckBox>("fix_speed")->palette().color(QPalette::Text); });
    EXPECT_EQ(check_colour, QColor(0x80, 0, 0));
}

TEST_F(settings_form_view_test, going_away_leaves_the_controls_as_they_were) {
    controls.palette_list.set_item_index(3);
    controls.max_polygons.set_position(40);
    // Destroying the form must not change the controls.
    view.reset();
    EXPECT_EQ(controls.palette_list.item_index(), 3);
    EXPECT_EQ(controls.max_polygons.position(), 40);
    controls.max_polygons.set_position(41);  // no widget left to show it
    // The controls' change callback is cleared, so a later change cannot reach the destroyed
    // widgets.
    EXPECT_FALSE(controls.max_polygons.on_state_changed);
}

}  // namespace
}  // namespace quor

/*
 * Builds the Options dialog's fixed-size widgets at their designed coordinates and binds each one
 * to a control of `options_dialog` through the shared binding helpers. An added panel to the right
 * holds the pixel size and two check boxes. The dialog closes only when the model's `on_close`
 * fires, and it ends with the model's result. The view watches focus on the two time boxes and the
 * file name box and forwards each change to the model's exit and enter handlers. In those handlers
 * the model may set `focus_back`, and `take_focus_back` then returns the focus to that time box
 * once the current focus change is over.
 */
#include "ui/options_dialog_view.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "ui/control_bindings.h"
#include "ui/form_pictures.h"
#include "ui/thinking_box_view.h"

namespace quor {
namespace {

// A sunken panel with a one-pixel border, placed at `bounds` in its parent's coordinates. Children
// created on it are positioned inside it.
QFrame* bevelled_panel(QWidget* parent, const char* name, const QRect& bounds) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setGeometry(bounds);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    return panel;
}

QLabel* text_label(QWidget* parent, const QString& text, const QRect& bounds) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(bounds);
    return label;
}

}  // namespace

options_dialog_view::options_dialog_view(options_dialog& dialog, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dialog_(dialog) {
    setWindowTitle(QStringLiteral("Options"));
    setFont(form_font());
    setFixedSize(client_width, client_height);
    build();
    // The model decides when to close; `done` ends `exec` with the code for the model's result.
    handlers_.attach(dialog_.on_close, [this] { done(modal_result_code(dialog_.modal_result())); });
}

void options_dialog_view::build() {
    options_controls& c = dialog_.options();
    QFrame* panel2 = bevelled_panel(this, "Panel2", QRect(8, 8, 318, 291));

    bound_widget(panel2, QRect(12, 8, 290, 20), c.Run_mode, bind_check_box);
    bound_widget(panel2, QRect(12, 30, 290, 20), c.Start_mode, bind_check_box);

    QFrame* panel1 = bevelled_panel(panel2, "Panel1", QRect(11, 56, 297, 129));
    text_label(panel1, QStringLiteral("Auto-cycling mode options"), QRect(8, 4, 280, 16));
    bound_widget(panel1, QRect(10, 22, 280, 20), c.cycle_tagged, bind_radio_button);
    bound_widget(panel1, QRect(10, 42, 280, 20), c.cycle_all, bind_radio_button);

    // Builds one row: a caption, a line edit that this dialog's event filter watches, and a pair
    // of arrow buttons. In `steps_[which]`, index 1 holds the up arrow (top 11 pixels) and index 0
    // the down arrow (lower 10). `bind_up_down` receives them as up, then down.
    auto time_row = [this, panel1](int top, const QString& caption, edit_box& box, up_down& arrows, int which) {
        text_label(panel1, caption, QRect(10, top + 2, 32, 18));
        QLineEdit* line = bound_widget(panel1, QRect(44, top, 41, 21), box, bind_edit_box);
        line->installEventFilter(this);
        auto* arrow_pair = new QWidget(panel1);
        arrow_pair->setGeometry(86, top, 15, 21);
        for (int up = 0; up < 2; ++up) {
            auto* step = new QToolButton(arrow_pair);
            step->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
            step->setGeometry(0, up ? 0 : 11, 15, up ? 11 : 10);
            step->setAutoRepeat(true);
            // Clicking an arrow leaves the focus where it is, so it causes no FocusOut on a time
            // box.
            step->setFocusPolicy(Qt::NoFocus);
            steps_[which][up] = step;
        }
        bind_up_down(*arrow_pair, *steps_[which][1], *steps_[which][0], arrows);
        text_label(panel1, QStringLiteral("time on each setting (secs)"), QRect(108, top + 2, 185, 18));
        return line;
    };
    // Index 0 is the minimum row and 1 the maximum, matching `step_button(maximum, up)`.
    min_time_ = time_row(70, QStringLiteral("Min."), c.min_time, c.UpDown1, 0);
    max_time_ = time_row(98, QStringLiteral("Max."), c.max_time, c.UpDown2, 1);

    bound_widget(panel2, QRect(12, 192, 296, 20), c.UseCompression, bind_radio_button);
    bound_widget(panel2, QRect(12, 212, 296, 20), c.SaveText, bind_radio_button);

    text_label(panel2, QStringLiteral("Settings file name (omit extension)"), QRect(12, 234, 290, 16));
    file_name_ = bound_widget(panel2, QRect(12, 251, 289, 21), c.Settings_file_name, bind_edit_box);
    file_name_->installEventFilter(this);
    file_name_hint_ = bound_widget(panel2, QRect(12, 273, 296, 15), dialog_.file_name_hint, bind_label);
    // Draws the hint in dark red.
    QPalette hint_colours = file_name_hint_->palette();
    hint_colours.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    file_name_hint_->setPalette(hint_colours);

    build_added_options();

    ok_button_ = glyph_button(glyph_kind::ok, this);
    ok_button_->setGeometry(137, 310, 63, 39);
    // Keeps OK from becoming the dialog's default button when it takes the focus.
    ok_button_->setAutoDefault(false);
    bind_button(*ok_button_, c.OK_btn, button_face::own_picture);
    // After the control's handler, which may ask for a time box's focus back.
    connect(ok_button_, &QPushButton::clicked, this, [this] { take_focus_back(); });
}

void options_dialog_view::build_added_options() {
    options_controls& c = dialog_.options();
    // Starts at `designed_width`, to the right of the designed panels, which keep their places.
    QFrame* added = bevelled_panel(this, "added_options_panel", QRect(designed_width, 8, added_panel_width, 291));

    QFrame* pixels = bevelled_panel(added, "pixel_size_panel", QRect(11, 8, added_panel_width - 22, 74));
    pixels->setToolTip(
        QStringLiteral("Screen pixels for each pixel of the animation: larger draws bolder lines "
                       "with less work; Auto follows the screen's scale"));
    text_label(pixels, QStringLiteral("Pixel size"), QRect(8, 4, 200, 16));
    bound_widget(pixels, QRect(10, 22, 270, 20), c.pixel_size_auto, bind_radio_button);
    int left = 10;
    // Three buttons 60 pixels apart, with left edges at 10, 70 and 130.
    for (radio_button* size : {&c.pixel_size_1, &c.pixel_size_2, &c.pixel_size_3}) {
        bound_widget(pixels, QRect(left, 46, 50, 20), *size, bind_radio_button);
        left += 60;
    }

    bound_widget(added, QRect(12, 92, added_panel_width - 20, 20), c.show_setting_name, bind_check_box)
        ->setToolTip(QStringLiteral("For a few seconds, in a corner of the animation"));
    bound_widget(added, QRect(12, 114, added_panel_width - 20, 20), c.live_preview, bind_check_box)
        ->setToolTip(QStringLiteral("The animation runs behind the settings form and follows every change; "
                                    "Cancel still puts the old values back"));
}

// Each bool becomes an index, 0 or 1, in the order the row builder stored them.
QToolButton* options_dialog_view::step_button(bool maximum, bool up) const { return steps_[maximum][up]; }

modal_result options_dialog_view::show_modal() {
    exec();
    return modal_result::ok;
}

void options_dialog_view::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The dialog is centred once shown, and the model's `FormShow` runs after that.
    centre_on_screen(*this);
    dialog_.FormShow();
}

void options_dialog_view::take_focus_back() {
    // Cleared before use, so a second call from another FocusOut or an OK click does nothing
    // unless the model has asked again.
    edit_box* box = dialog_.focus_back;
    dialog_.focus_back = nullptr;
    if (!box) return;
    // Any box other than `min_time` is taken to be the maximum box.
    QLineEdit* line = box == &dialog_.options().min_time ? min_time_ : max_time_;
    // After the focus change under way has finished.
    QTimer::singleShot(0, line, [this, line, box] {
        line->setFocus(Qt::OtherFocusReason);
        // A box that kept the focus gets no new focus event.
        if (line->hasFocus()) dialog_.time_box_entered(*box);
    });
}

bool options_dialog_view::eventFilter(QObject* watched, QEvent* event) {
    // Focus lost while the dialog is hidden, or as it hides, runs no exit handler.
    if (event->type() == QEvent::FocusOut && isVisible()) {
        if (watched == min_time_) dialog_.min_timeExit();
        if (watched == max_time_) dialog_.max_timeExit();
        if (watched == file_name_) dialog_.Settings_file_nameExit();
        // Runs after the exit handlers, because they may set `focus_back`.
        take_focus_back();
    }
    if (event->type() == QEvent::FocusIn) {
        if (watched == min_time_) dialog_.time_box_entered(dialog_.options().min_time);
        if (watched == max_time_) dialog_.time_box_entered(dialog_.options().max_time);
    }
    // The filter never consumes an event; each one still reaches its widget.
    return QDialog::eventFilter(watched, event);
}

}  // namespace quor

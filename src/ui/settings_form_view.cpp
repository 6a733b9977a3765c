/*
 * Builds the settings dialog out of Qt widgets and binds each one to its entry in
 * `settings_controls`, leaving the form's behaviour to `settings_form`. The constructor lays out
 * fixed-position panels through `panel_builder`. It creates each widget inside a panel, binds it
 * with the control-binding helpers and adds its catalogue hint as a tooltip. After the build,
 * every child widget gets this dialog as its event filter, so F1 to F24 and Escape reach the
 * form's FormKeyDown first. show_modal runs FormShow, colours the fix-speed box, centres the
 * dialog and blocks in exec until the form's on_close calls done.
 */
#include "ui/settings_form_view.h"

#include <initializer_list>
#include <string>
#include <tuple>

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "engine/parameter_catalogue.h"
#include "desktop/startup_text.h"
#include "ui/control_bindings.h"
#include "ui/form_pictures.h"
#include "ui/thinking_box_view.h"

namespace quor {
namespace {

constexpr int row_height = 18;       // pixels from one bar row to the next
constexpr int bar_height = 15;       // pixels, a horizontal bar's thickness
constexpr int list_row_height = 13;  // pixels, one palette list row

// Converts using the view's explicit length, so the text need not end in a NUL; an empty view
// gives an empty string.
QString text_of(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// The label text beside a bar is the catalogue's caption.
QString caption_of(const scroll_bar& control) {
    // Looks the bar up in the parameter catalogue by its control name; a name without an entry
    // gets an empty caption rather than a failure.
    const parameter* entry = find_parameter(control.name());
    return entry ? text_of(entry->caption) : QString();
}

// What a parameter does, as its catalogue entry says.
QString hint_of(const control& shown) {
    // Names the catalogue lacks give an empty hint, which callers treat as having no hint.
    const parameter* entry = find_parameter(shown.name());
    return entry ? text_of(entry->hint) : QString();
}

// An empty hint leaves any tooltip the widget already has in place.
void show_hint(QWidget& widget, const control& shown) {
    const QString hint = hint_of(shown);
    if (!hint.isEmpty()) widget.setToolTip(hint);
}

// The bar's tooltip also says where it stands.
void bind_parameter_bar(QScrollBar& widget, scroll_bar& control) {
    // Has the two-argument shape that bound_widget expects, and carries the hint into the bar's
    // binding instead of setting a fixed tooltip.
    bind_hinted_scroll_bar(widget, control, hint_of(control));
}

// Places the widgets of one panel; positions are relative to the panel.
class panel_builder {
public:
    // The frame is parented to the form, so Qt deletes it with the form; raised panels get an
    // outward bevel, and the default is sunken.
    panel_builder(QWidget& form, const char* name, QRect area, bool raised = false) : panel_(new QFrame(&form)) {
        panel_->setObjectName(QString::fromLatin1(name));
        panel_->setFrameStyle(QFrame::Panel | (raised ? QFrame::Raised : QFrame::Sunken));
        panel_->setLineWidth(1);
        panel_->setGeometry(area);
    }

    QFrame* panel() const { return panel_; }

    // Returns the label so the caller can change its font, name or picture afterwards.
    QLabel* text(const QString& caption, QRect area, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
        auto* label = new QLabel(caption, panel_);
        label->setAlignment(alignment);
        label->setGeometry(area);
        return label;
    }

    // The label starts empty and takes its text from the bound control, so the control decides
    // what it shows.
    QLabel* text(label& control, QRect area, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
        QLabel* widget = text(QString(), area, alignment);
        bind_label(*widget, control);
        return widget;
    }

    // Bars get their hint through the hinted binding, with no separate tooltip step, unlike check
    // boxes and radio buttons.
    QScrollBar* bar(scroll_bar& control, QRect area) { return bound_widget(panel_, area, control, bind_parameter_bar); }

    // A row of a bar's caption and the bar.
    QScrollBar* captioned_bar(scroll_bar& control, int top, int label_left = 5) {
        // With label_left 5 the caption is 104 − 5 − 4 = 95 pixels wide and ends at 100, where the
        // separator sits; on a 230-pixel panel the bar is 230 − 104 − 5 = 121 pixels wide.
        text(caption_of(control), QRect(label_left, top, bar_left - label_left - 4, bar_height));
        return bar(control, QRect(bar_left, top, panel_->width() - bar_left - 5, bar_height));
    }

    // Rows of captioned bars from `top` down, a line between captions and bars.
    void captioned_bars(std::initializer_list<scroll_bar*> bars, int top, int label_left = 5) {
        // The line starts one pixel above the first row and stops short of the last: four bars
        // from top 5 give a line at x 100 from 4, 4 × 18 − 2 = 70 pixels tall.
        separator(bar_left - 4, top - 1, int(bars.size()) * row_height - 2);
        for (scroll_bar* each : bars) {
            captioned_bar(*each, top, label_left);
            top += row_height;
        }
    }

    QCheckBox* check(check_box& control, QRect area) { return parameter(control, area, bind_check_box); }

    QRadioButton* radio(radio_button& control, QRect area) { return parameter(control, area, bind_radio_button); }

    // Buttons take focus only by Tab, not by a click. The tooltip comes from the form's own hint
    // table by control name, and an empty hint sets none.
    QPushButton* push(button& control, QRect area, button_face face = button_face::caption) {
        auto* widget = new QPushButton(panel_);
        widget->setGeometry(area);
        widget->setFocusPolicy(Qt::TabFocus);
        bind_button(*widget, control, face);
        const std::string_view hint = settings_form_button_hint(control.name());
        if (!hint.empty()) widget->setToolTip(text_of(hint));
        return widget;
    }

    // A one-pixel line between the captions and their bars.
    void separator(int left, int top, int height) {
        auto* line = new QFrame(panel_);
        line->setFrameStyle(QFrame::VLine | QFrame::Plain);
        line->setLineWidth(1);
        // Uses the palette's Mid role, so the line follows the style's colours.
        line->setForegroundRole(QPalette::Mid);
        line->setGeometry(left, top, 1, height);
    }

private:
    static constexpr int bar_left = 104;  // pixels, where captioned bars start

    // A parameter's widget in its place, bound to its control, with its hint.
    template <typename Widget, typename Control>
    Widget* parameter(Control& control, QRect area, void (*bind)(Widget&, Control&)) {
        // The widget and control types are deduced from `bind`, so one template serves both check
        // boxes and radio buttons.
        Widget* widget = bound_widget(panel_, area, control, bind);
        show_hint(*widget, control);
        return widget;
    }

    // Not owned here: the frame belongs to the form through Qt's parent chain and outlives the
    // builder.
    QFrame* panel_;
};

}  // namespace

// The form gets this dialog as its hooks before any widget exists, because build runs only in the
// constructor body.
settings_form_view::settings_form_view(settings_controls& controls, const animation_palette& palette, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      controls_(controls),
      form_(controls, *this, palette) {
    setWindowTitle(text_of(startup_text::application_title) + QStringLiteral(" Version 32_1.0"));
    setWindowIcon(QIcon(icon_picture()));
    setFont(form_font());
    // Fixed at 684 by 483 pixels, the space the panels below fill: the rightmost panels end at 683
    // and the bottom strip ends at 481.
    setFixedSize(client_width, client_height);
    build();
    // The form ends itself through this callback; done leaves exec in show_modal with the form's
    // result turned into a dialog code.
    form_.on_close = [this] { done(modal_result_code(form_.modal_result())); };
    // The form sees every key before its controls do.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

// Runs while form_ is still alive. Members are destroyed only after this body, and QDialog's own
// destructor would delete the widgets later, after the form.
settings_form_view::~settings_form_view() {
    // The widgets go before the dialog does; what they signal as they go must
    // not reach the controls, which live on.
    const auto children = findChildren<QWidget*>();
    // Blocks every descendant, not only direct children, since deleting a panel takes its nested
    // widgets with it.
    for (QWidget* child : children) child->blockSignals(true);
    // Only direct children are deleted, each taking its own descendants along, so no widget is
    // deleted twice.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// Each panel has its own panel_builder scope. Positions are fixed pixel rectangles relative to
// their panel, drawn in the form font that the constructor has already set.
void settings_form_view::build() {
    settings_controls& c = controls_;

    {
        panel_builder p(*this, "Panel_00", QRect(2, 4, 230, 118));
        p.check(c.Screensaver, QRect(5, 100, 100, 14));
        // Four rows start at 5, 23, 41 and 59; the last bar ends at 74, above the check boxes at
        // 80.
        p.captioned_bars({&c.max_polygons, &c.vanishing, &c.perspective, &c.magnification}, 5);
        p.check(c.in_out, QRect(5, 80, 70, 16));
        p.check(c.rub_out, QRect(5, 98, 80, 16));
        p.check(c.hide_cursor, QRect(104, 80, 110, 16));
    }
    {
        panel_builder p(*this, "Panel_01", QRect(2, 126, 230, 100));
        p.text(QStringLiteral("Aspect distortion"), QRect(5, 4, 120, 14));
        p.check(c.aspect_sync, QRect(146, 3, 80, 16));
        p.captioned_bars({&c.aspect_a_x, &c.aspect_a_y, &c.aspect_f_x, &c.aspect_f_y}, 22);
    }
    {
        panel_builder p(*this, "Panel_02", QRect(2, 230, 230, 210));
        p.text(QStringLiteral("Rotation control"), QRect(5, 4, 120, 14));
        p.push(c.rot_zero, QRect(164, 3, 60, 18));
        p.radio(c.no_rotation, QRect(5, 22, 200, 16));
        p.radio(c.sin_rotation, QRect(5, 39, 210, 16));
        // Indented by 20 under the sine radio button: rows at 57, 75 and 93, each caption 80
        // pixels wide.
        p.captioned_bars({&c.ampl, &c.freq, &c.precess}, 57, 20);
        p.radio(c.ran_rotation, QRect(5, 112, 210, 16));
        p.captioned_bars({&c.max_rot_speed, &c.min_rot_speed}, 130, 20);
        p.radio(c.rot_ran_per, QRect(20, 167, 80, 16));
        p.radio(c.rot_ran_ran, QRect(104, 167, 80, 16));
        // A single bar still gets its separator, here 16 pixels tall.
        p.captioned_bars({&c.rot_ran_freq}, 186, 20);
    }
    {
        panel_builder p(*this, "Panel_10", QRect(236, 4, 212, 148));
        p.text(QStringLiteral("Probability density of Quorrings"), QRect(4, 4, 204, 14), Qt::AlignCenter);
        scroll_bar* bars[] = {&c.density1, &c.density2, &c.density3, &c.density4, &c.density5,
                              &c.density6, &c.density7, &c.density8, &c.density9, &c.density10};
        // Centres ten 16-pixel bars placed 20 pixels apart. They span 9 × 20 + 16 = 196 pixels, so
        // the first starts at (212 − 196) / 2 = 8 and the last ends at 204.
        const int first_left = (212 - (9 * 20 + 16)) / 2;
        for (int index = 0; index < 10; ++index) {
            const int left = first_left + index * 20;
            p.bar(*bars[index], QRect(left, 21, 16, 80));
            // Each caption is 4 pixels wider than its bar and starts 2 pixels to the left, so it
            // stays centred under it.
            p.text(caption_of(*bars[index]), QRect(left - 2, 102, 20, 13), Qt::AlignCenter);
        }
        p.push(c.PDF_zero, QRect(6, 121, 60, 21));
        p.text(QStringLiteral("Sides"), QRect(70, 121, 72, 21), Qt::AlignCenter);
        p.push(c.PDF_max, QRect(146, 121, 60, 21));
    }
    {
        panel_builder p(*this, "Panel_11", QRect(236, 156, 212, 70));
        const QFont font = form_font();
        for (auto [control, kind, left] :
             {std::tuple{&c.OK_btn, glyph_kind::ok, 6}, std::tuple{&c.Can_btn, glyph_kind::cancel, 146}}) {
            // The picture face shows a glyph instead of text, so the tooltip is switched from the
            // hint to the button's caption below.
            QPushButton* widget = p.push(*control, QRect(left, 5, 60, 39), button_face::own_picture);
            const QIcon glyph = button_glyph(kind, font);
            widget->setIcon(glyph);
            // Draws the icon at the glyph's first stored size rather than the button's default
            // icon size.
            widget->setIconSize(glyph.availableSizes().value(0));
            widget->setToolTip(text_of(control->caption()));
        }
        QLabel* logo = p.text(QString(), QRect(69, 5, 74, 40), Qt::AlignCenter);
        logo->setObjectName(QStringLiteral("Q_image"));
        logo->setPixmap(logo_picture());
        p.text(QStringLiteral("Press F1 for help"), QRect(4, 49, 204, 16), Qt::AlignCenter);
    }
    {
        panel_builder p(*this, "Panel_12", QRect(236, 230, 212, 210));
        auto* list = new QListWidget(p.panel());
        list->setUniformItemSizes(true);
        // The style sheet fixes each row at 13 pixels with no padding, which the height below
        // depends on.
        list->setStyleSheet(QStringLiteral("QListWidget::item { height: %1px; padding: 0px; }").arg(list_row_height));
        // A whole number of rows inside the frame.
        const int rows = 6;
        // Fits exactly six rows plus the frame on both sides: with a frame width of 2 that is 6 ×
        // 13 + 4 = 82 pixels.
        list->setGeometry(5, 5, 138, rows * list_row_height + 2 * list->frameWidth());
        bind_list_box(*list, c.palette_list);
        show_hint(*list, c.palette_list);

        // A raised sub-panel nested in this panel, built by a second builder whose parent is the
        // panel frame.
        panel_builder icon_panel(*p.panel(), "Pal_panel", QRect(150, 5, 56, 46), true);
        QLabel* icon = icon_panel.text(QString(), QRect(12, 7, 32, 32), Qt::AlignCenter);
        icon->setObjectName(QStringLiteral("Q_icon"));
        icon->setPixmap(icon_picture());
        p.push(c.Button1, QRect(150, 58, 56, 21));

        p.captioned_bars({&c.palette_inc, &c.colour_step}, 93);
        p.text(QStringLiteral("Pause mode (right button)"), QRect(5, 134, 200, 14));
        p.radio(c.pause_freeze, QRect(20, 151, 180, 16));
        p.radio(c.pause_continue, QRect(20, 169, 180, 16));
        p.radio(c.pause_mouse, QRect(20, 187, 180, 16));
    }
    {
        panel_builder p(*this, "Panel_13", QRect(2, 444, 681, 37));
        int left = 10;
        // Five buttons 124 pixels wide at a pitch of 134: lefts at 10, 144, 278, 412 and 546, with
        // the last ending at 670 inside the 681-pixel strip.
        for (button* each : {&c.Load_btn, &c.Save_btn, &c.Mode_btn, &c.About_btn, &c.Kill_btn}) {
            p.push(*each, QRect(left, 6, 124, 25));
            left += 134;
        }
    }
    {
        panel_builder p(*this, "Panel_20", QRect(452, 4, 230, 60));
        p.text(QStringLiteral("Shape changing"), QRect(5, 4, 120, 14));
        p.radio(c.shape_per, QRect(20, 21, 80, 16));
        p.radio(c.shape_ran, QRect(104, 21, 80, 16));
        p.captioned_bar(c.shape_freq, 40, 20);
    }
    {
        panel_builder p(*this, "Panel_21", QRect(452, 68, 230, 220));
        p.text(QStringLiteral("Motion control"), QRect(5, 4, 120, 14));
        p.radio(c.no_motion, QRect(5, 21, 100, 16));
        p.radio(c.mouse_motion, QRect(104, 21, 110, 16));
        p.captioned_bar(c.mot_b_damping, 40, 20);
        p.radio(c.ran_fluid_motion, QRect(5, 59, 200, 16));
        // The distribution belongs to the fluid motion: indented under it.
        p.separator(12, 77, 17);
        p.radio(c.ran_gaussian, QRect(20, 77, 84, 16));
        p.radio(c.ran_uniform, QRect(104, 77, 84, 16));
        p.radio(c.ran_jump_motion, QRect(5, 97, 200, 16));
        p.captioned_bar(c.mot_ran_freq, 116, 20);
        p.radio(c.par_motion, QRect(5, 135, 200, 16));
        // Row letters appear on both sides of the grid, one for each row of bars.
        const QString rows[] = {QStringLiteral("f"), QStringLiteral("r"), QStringLiteral("s")};
        scroll_bar* left_column[] = {&c.mot_par_a, &c.mot_par_b, &c.mot_par_c};
        scroll_bar* right_column[] = {&c.mot_par_d, &c.mot_par_e, &c.mot_par_f};
        p.text(QStringLiteral("x"), QRect(18, 153, 92, 13), Qt::AlignCenter);
        p.text(QStringLiteral("y"), QRect(120, 153, 92, 13), Qt::AlignCenter);
        for (int row = 0; row < 3; ++row) {
            // Rows at 167, 185 and 203; the last bar ends at 218, inside the 220-pixel panel.
            const int top = 167 + row * row_height;
            p.text(rows[row], QRect(4, top, 12, bar_height), Qt::AlignCenter);
            p.bar(*left_column[row], QRect(18, top, 92, bar_height));
            p.bar(*right_column[row], QRect(120, top, 92, bar_height));
            p.text(rows[row], QRect(214, top, 12, bar_height), Qt::AlignCenter);
        }
    }
    {
        panel_builder p(*this, "Panel_22", QRect(452, 292, 230, 41));
        p.text(QStringLiteral("Draw style"), QRect(5, 4, 120, 14));
        p.radio(c.draw_solid, QRect(20, 21, 90, 16));
        p.radio(c.draw_vertices, QRect(114, 21, 100, 16));
    }
    {
        panel_builder p(*this, "Panel1", QRect(452, 338, 230, 67));
        // Kept so that show_fix_speed_colour can recolour its text each time the form opens.
        fix_speed_box_ = p.check(c.fix_speed, QRect(5, 4, 220, 16));
        // The approximately-equal sign, in a font that has it.
        QFont sign_font = form_font();
        // Families are listed in order of preference for the sign's glyph.
        sign_font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Symbol")});
        sign_font.setPixelSize(13);
        const QString about_equal = QString(QChar(0x2248));
        p.text(QStringLiteral("Current speed"), QRect(5, 24, 96, 18));
        p.text(about_equal, QRect(101, 24, 12, 18), Qt::AlignCenter)->setFont(sign_font);
        // The text comes from the bound control, so the shown speed changes through the binding.
        p.text(c.f_speed, QRect(116, 24, 40, 18));
        p.push(c.Set_speed, QRect(170, 23, 54, 20));
        p.text(QStringLiteral("Designed speed"), QRect(5, 46, 96, 18));
        p.text(about_equal, QRect(101, 46, 12, 18), Qt::AlignCenter)->setFont(sign_font);
        p.text(c.designed_speed, QRect(116, 46, 28, 18));
        p.bar(c.speed_scroll, QRect(146, 47, 78, bar_height));
    }
    {
        panel_builder p(*this, "Panel2", QRect(452, 410, 230, 29));
        p.text(QStringLiteral("One space left for something nice"), QRect(4, 4, 222, 21), Qt::AlignCenter);
    }
}

// Order matters: FormShow runs before the fix-speed colour is read, and the window is placed
// before exec shows it.
modal_result settings_form_view::show_modal() {
    form_.FormShow();
    show_fix_speed_colour();
    centre_on_screen(*this);
    // Blocks in a nested event loop until done is called, normally through the form's on_close.
    exec();
    // Nothing the form opened stays up without it.
    for (QDialog* child : findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) child->hide();
    // Anything but an explicit OK counts as Cancel, including a still-open result when the loop
    // ended without the form closing.
    return form_.modal_result() == modal_result::ok ? modal_result::ok : modal_result::cancel;
}

void settings_form_view::end_for_program_exit() { form_.end_for_program_exit(); }

void settings_form_view::show_fix_speed_colour() {
    // Red is in the low byte, green in the next and blue in the third: 0x0000FF gives pure red and
    // 0xFF0000 pure blue.
    const std::uint32_t colour = form_.fix_speed_check_colour();
    QPalette palette = fix_speed_box_->palette();
    palette.setColor(QPalette::Text, QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)));
    fix_speed_box_->setPalette(palette);
}

// Scrolling waits for the show, when the list has its final size.
void settings_form_view::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    scroll_palette_list();
}

void settings_form_view::scroll_palette_list() {
    // Looked up by object name each time rather than kept in a member.
    auto* list = findChild<QListWidget*>(QStringLiteral("palette_list"));
    // Forces the pending item layout now, so the scroll bar's range covers the rows before the
    // value is set.
    list->doItemsLayout();
    // Blocked for this scope, so setting the value does not report a scroll back to the control.
    const QSignalBlocker quiet(list->verticalScrollBar());
    list->verticalScrollBar()->setValue(controls_.palette_list.top_index());
}

bool settings_form_view::key_pressed(QKeyEvent* event) {
    const int key = event->key();
    int virtual_key = 0;
    // Function keys keep their order: F1 gives virtual_key_f1 and F5 gives virtual_key_f1 + 4.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) virtual_key = settings_form::virtual_key_f1 + (key - Qt::Key_F1);
    if (key == Qt::Key_Escape) virtual_key = settings_form::virtual_key_escape;
    // Unmapped keys are never offered to the form; a mapped key counts as handled only when
    // FormKeyDown says so.
    return virtual_key != 0 && form_.FormKeyDown(virtual_key);
}

bool settings_form_view::eventFilter(QObject* watched, QEvent* event) {
    // A key the form takes is consumed here, before the focused control can act on it; all other
    // events go on as usual.
    if (event->type() == QEvent::KeyPress && key_pressed(static_cast<QKeyEvent*>(event))) return true;
    return QDialog::eventFilter(watched, event);
}

void settings_form_view::keyPressEvent(QKeyEvent* event) {
    // Covers keys that reach the dialog itself rather than one of its filtered children.
    if (key_pressed(event)) return;
    QDialog::keyPressEvent(event);
}

void settings_form_view::reject() {
    // While the form is still open, Escape and the window's close request are ignored; the form
    // ends the dialog itself.
    if (form_.modal_result() != modal_result::still_open) QDialog::reject();
}

}  // namespace quor

/*
 * Carries out the start-up steps and the run of the whole program. run() locks the settings folder
 * and then hands itself to run_startup, which drives the overridden steps; each step builds one
 * part: modules, settings form, options, library with its dialogs, main window, about box and idle
 * handler. The views are wired to each other and to the program through lambdas that capture this,
 * so the program must outlive every view. The kill button and termination signals save the library
 * and end through end_every_window. The configuration is written after the run, and the destructor
 * removes the windows and handlers before the objects they use.
 */
#include "ui/quorrings_program.h"

#include <QCoreApplication>
#include <QClipboard>
#include <QGuiApplication>

#include "engine/angle_tables.h"
#include "platform/folder_lock.h"
#include "platform/stderr_message_box.h"
#include "session/setting_rules.h"
#include "desktop/startup_text.h"
#include "storage/configuration.h"
#include "storage/settings_file.h"
#include "ui/cursors.h"
#include "ui/screen_queries.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace quor {

namespace {

QString text_of(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// How long a caption with the setting's name, its tag state or the copied name stays on the
// picture.
constexpr double name_caption_seconds = 3.0;
constexpr const char* already_running_message = "Quorrings is already running with the settings library in ";
constexpr const char* rescued_library_message =
    "A settings library that could not be saved when Quorrings last ended was rescued as\r\n";
constexpr double first_start_hint_seconds = 8.0;

}  // namespace

// display_modes_ is built from the parameter, not from screen_, which is declared later and so set
// later; both turn a null screen into the primary one.
quorrings_program::quorrings_program(quorrings_application& application, file_locations locations, QScreen* screen,
                                     std::optional<std::string> first_setting)
    : application_(application),
      locations_(std::move(locations)),
      messages_(application.messages()),
      thinking_box_(thinking_box_view_),
      display_modes_(screen_display_modes(screen)),
      palette_(messages_),
      first_setting_(std::move(first_setting)),
      screen_(screen ? screen : QGuiApplication::primaryScreen()) {}

quorrings_program::~quorrings_program() {
    // The idle handler and the windows go before what they use.
    idle_.reset();
    // The screen cover's callback resizes window_ and redraws view_, so it goes before them.
    screen_cover_.reset();
    help_.reset();
    // The dialogs are the settings form's children: they go first.
    library_view_.reset();
    options_view_.reset();
    about_view_.reset();
    settings_view_.reset();
    // view_ was built over *window_ and goes first.
    view_.reset();
    window_.reset();
}

int quorrings_program::run() {
    // One copy a settings folder: two would each save over what the other saved.
    std::error_code ignored;
    // The folder must exist before it can be locked; a failure to make it is not reported here.
    make_private_folder(locations_.settings_folder(), ignored);
    // The lock stays held until run returns, and so through writing the configuration as well.
    const folder_lock lock(locations_.settings_folder());
    if (lock.state() == folder_lock::outcome::held_elsewhere) {
        messages_.show_message(already_running_message + locations_.settings_folder().string() +
                               "\r\nThis copy ends, so that neither loses a setting the other saves.");
        return 1;
    }
    // Caught from the start: a signal during start-up is taken as soon as a loop runs, not lost.
    termination_ = std::make_unique<termination_signal>([this] { end_on_signal(); });
    int exit_code = 0;
    try {
        exit_code = run_startup({*this, display_modes_, processor_, messages_, thinking_box_});
    } catch (const std::exception& error) {
        // Start-up itself failed: nothing runs that could go on.
        thinking_box_.think_hide();
        messages_.show_message(error.what());
        exit_code = 1;
    }
    // This also runs after a failed start-up; it writes nothing unless create_options_form ran, so
    // an early failure cannot write over the configuration.
    write_configuration_at_exit();
    return exit_code;
}

void quorrings_program::initialise_modules() {
    palette_.set_palette_dir(locations_);
    // random_ must exist before create_library_form and create_about_form, which both take
    // random_->uniform.
    random_.emplace(std::nullopt);
}

int quorrings_program::vertical_scroll_bar_width() { return quor::vertical_scroll_bar_width(); }

void quorrings_program::install_cursors() {
    // The cursors are drawn in code when first selected; making them here
    // finds a fault before the animation starts.
    cursor_for_slot(dotted_cursor_slot);
    cursor_for_slot(hidden_cursor_slot);
}

void quorrings_program::initialise_application() {
    // The message boxes' title and the name sent to the screen saver service both come from this.
    QCoreApplication::setApplicationName(text_of(startup_text::application_title));
}

void quorrings_program::init_angle_tables() { quor::init_angle_tables(); }

void quorrings_program::create_settings_form() {
    // Its creation fills the palette list and sets the speed bar.
    settings_view_ = std::make_unique<settings_form_view>(form_, palette_);
    settings_view_->kill_program = [this] { kill_program(); };
    // Before the main window exists, the form is told that nothing had to wait.
    settings_view_->had_to_wait = [this] { return window_ && window_->had_to_wait(); };
    settings_view_->open_help = [this] {
        // The help window is made on first use, as a child of the settings form.
        if (!help_) help_ = std::make_unique<help_window>(settings_view_.get());
        help_->show_page(help_page_path(locations_.data_folder()));
    };
}

void quorrings_program::create_options_form() {
    options_created_ = true;
    std::error_code ignored;
    // Checked before the configuration is read; when no file is found, create_main_window shows
    // the key hint for first_start_hint_seconds.
    first_start_ = !std::filesystem::exists(locations_.configuration_folder() / configuration_file_name, ignored);
    read_configuration(options_, locations_.configuration_folder());
}

bool quorrings_program::create_library_form() {
    // Installed, the user's own copy of the shipped library is the one read and saved.
    const settings_file_location configured = configured_settings_file(options_, locations_.settings_folder());
    // A portable copy reads and saves the configured file itself.
    const settings_file_location file =
        locations_.is_portable() ? configured
                                 : provide_user_settings_file(configured, locations_.data_folder(), messages_);
    // These are kept back: when the shipped library replaces the user's, only the replacement's
    // messages are shown.
    collected_messages load_messages;
    library_load_result loaded = load_settings_library(library_, file, first_pick_tagged_only(options_), form_,
                                                       random_->uniform, progress_, load_messages, first_setting_);
    // The user's own library yields no setting at all: it is kept aside, and
    // the shipped library starts in its place (and is saved there at the end).
    std::optional<std::filesystem::path> kept;
    if (library_.settings.empty() && library_.damaged_original && !locations_.is_portable())
        kept = keep_damaged_original(library_);
    if (kept) {
        collected_messages shipped_messages;
        loaded = load_settings_library(library_, {locations_.data_folder(), default_settings_file_name, true},
                                       first_pick_tagged_only(options_), form_, random_->uniform, progress_,
                                       shipped_messages, first_setting_);
        // The library counts as changed, so that the shipped settings count as ones to save.
        library_.library_modified = true;
        messages_.show_message(std::string(corrupt_settings_message) + "\r\nIt was kept as " + kept->string() +
                               "; the shipped settings are used instead.");
        shipped_messages.tell(messages_);
    } else {
        load_messages.tell(messages_);
    }
    // A library a signal could not save where it belongs waits for the user.
    if (const auto rescued = rescued_settings_files(file, locations_.state_folder()); !rescued.empty())
        messages_.show_message(rescued_library_message + rescued.back().string() +
                               "\r\nTo use it, end the program and put it in place of " + file.chosen_path().string() +
                               ".");
    // The settings form's library and options buttons open these two dialogs.
    library_dialog_ = std::make_unique<library_dialog>(library_, form_, random_->uniform, messages_);
    running_ = std::make_unique<running_setting>(library_, *library_dialog_, form_, options_);
    // With no picked row, no row is selected and running_ is not started.
    if (loaded.picked_row) {
        library_dialog_->select_row(static_cast<int>(*loaded.picked_row));
        running_->started(*loaded.picked_row);
    }
    // With no setting to start from (an empty or damaged library) the rings
    // still get colours, instead of a message that there are none.
    fall_back_to_first_palette(form_);
    // While the library dialog holds drawing, the settings form does not repaint.
    library_dialog_->hold_form_drawing = [this](bool held) { settings_view_->setUpdatesEnabled(!held); };
    library_view_ = std::make_unique<library_dialog_view>(*library_dialog_, palette_, settings_view_.get());
    options_dialog_ = std::make_unique<options_dialog>(options_, messages_, &library_);
    options_view_ = std::make_unique<options_dialog_view>(*options_dialog_, settings_view_.get());
    settings_view_->load_settings = [this] { return library_view_->show_for_load(); };
    settings_view_->save_settings = [this] { library_view_->show_for_save(); };
    settings_view_->show_options = [this] { options_view_->show_modal(); };
    // False when loading asked for the program to end.
    return !loaded.end_program;
}

void quorrings_program::create_main_window() {
    // The animation's size is the emulated screen's current mode, which came from the screen's
    // device pixels.
    const display_mode screen = display_modes_.current();
    main_window_services services{form_,
                                  options_,
                                  palette_,
                                  *random_,
                                  messages_,
                                  cursors_,
                                  clock_,
                                  make_quorrings,
                                  [this] { return show_settings_form(); },
                                  [this](bool tagged_only) { pick_random_setting(tagged_only); },
                                  [this] { return about_box_shown_; },
                                  [this] { return pixel_size(); },
                                  [this](animation_action action) { return act(action); },
                                  [this] {
                                      // After the settings form is accepted, the running setting
                                      // is told and the title follows it.
                                      running_->form_accepted();
                                      show_running_setting_in_title();
                                  }};
    window_ = std::make_unique<main_window>(services, screen.width, screen.height);
    view_ = std::make_unique<main_window_view>(*window_);
    show_running_setting_in_title();
    cursors_.attach(view_.get());
    view_->show_full_screen(screen_);
    if (first_start_)
        view_->show_caption(QString::fromUtf8("Left click: settings \u00b7 Right click: pause \u00b7 N: next setting"),
                            first_start_hint_seconds);
    // The callback moves the animation to the given screen: screen_ follows, so pixel_size reads
    // the new screen's scale, and the window takes that screen's size in device pixels.
    screen_cover_ = std::make_unique<screen_cover>(screen_, [this](QScreen* screen) {
        screen_ = screen;
        const QSize size = device_size_of(screen);
        window_->resize(size.width(), size.height());
        view_->show_full_screen(screen);
    });
}

void quorrings_program::create_about_form() {
    about_demonstration_.emplace(clock_, random_->uniform);
    about_demonstration_->FormCreate(load_about_data_file(locations_.data_folder(), messages_));
    // The hooks run only while the box shows, long after the idle handler is installed.
    about_box_hooks hooks{[this] {
                              if (idle_) frame_loop_hooks().take_frame_loop();
                          },
                          [this] {
                              if (idle_) frame_loop_hooks().give_back_frame_loop();
                          }};
    about_view_ = std::make_unique<about_box_view>(*about_demonstration_, palette_, hooks, settings_view_.get());
    settings_view_->show_about = [this] { about_view_->show_modal(); };
}

// Built fresh on each call from idle_, the main idle handler, a callback that blacks out the
// window and repaints it, and about_box_shown_, which the main window also reads through its
// services.
about_box_hooks quorrings_program::frame_loop_hooks() {
    return frame_loop_hand_over(
        *idle_, main_idle_handler(),
        [this] {
            window_->black_out();
            view_->update();
        },
        about_box_shown_);
}

idle_handler quorrings_program::main_idle_handler() {
    // Each idle turn is passed to the main view, which draws a frame.
    return [this](idle_turn& turn) { view_->idle_frame(turn); };
}

void quorrings_program::install_idle_handler() {
    // An exception from an idle turn is shown in the same error box as one that leaves an event
    // handler.
    idle_ = std::make_unique<idle_adapter>(
        main_idle_handler(), [this](const std::exception_ptr& error) { application_.report_error(error); });
}

int quorrings_program::run_message_loop() {
    // A signal that came during start-up, in a box's own loop, has ended the program already.
    if (ending_on_signal_) return signal_exit_code_;
    // Both inhibitors live only while the loop runs; without a view the Wayland one gets no
    // window.
    screen_saver_ = std::make_unique<screen_saver_inhibitor>();
    wayland_idle_ = std::make_unique<wayland_idle_inhibitor>(view_ ? view_->windowHandle() : nullptr);
    const int exit_code = QCoreApplication::exec();
    // The signal handler goes first, so that no signal runs end_on_signal once the loop is over.
    termination_.reset();
    wayland_idle_.reset();
    screen_saver_.reset();
    idle_.reset();
    return exit_code;
}

save_result quorrings_program::save_library(message_box& messages) {
    // A signal may come while a file name is being typed: only a usable one is saved under.
    if (options_dialog_) options_dialog_->Settings_file_nameExit();
    return save_settings_file(library_, configured_settings_file(options_, locations_.settings_folder()), progress_,
                              messages);
}

void quorrings_program::kill_program() {
    // Any result other than failed, such as nothing to save, ends the program with code 0.
    if (save_library(messages_) != save_result::failed) end_every_window(0);
}

void quorrings_program::end_on_signal() {
    // A second signal skips the save and ends at once with the code set so far: still 0 if the
    // first save has not finished.
    if (!ending_on_signal_) {
        ending_on_signal_ = true;
        // Whoever sent the signal will not wait for a box: what fails is said on standard error.
        stderr_message_box told("quorrings: ", false);
        if (save_library(told) == save_result::failed) {
            signal_exit_code_ = 1;
            const settings_file_location file = configured_settings_file(options_, locations_.settings_folder());
            // The library that could not be saved is written to the state folder; the next start
            // names it to the user.
            const auto rescued = rescue_settings_file(library_, file, locations_.state_folder());
            told.show_message(rescued ? "The settings library was rescued as " + rescued->string()
                                      : "The settings library could not be rescued in " +
                                            locations_.state_folder().string() + " either");
        }
    }
    end_every_window(signal_exit_code_);
}

void quorrings_program::end_every_window(int exit_code) {
    // Every window is checked for null, so this works at any point of start-up.
    if (about_view_ && about_view_->isVisible()) about_view_->done(modal_result_code(modal_result::cancel));
    if (settings_view_ && settings_view_->isVisible()) settings_view_->end_for_program_exit();
    if (screen_cover_) screen_cover_->end_program();
    if (view_) view_->end_program();
    // Ends every loop that runs, the settings form's too.
    QCoreApplication::exit(exit_code);
}

modal_result quorrings_program::show_settings_form() { return settings_view_->show_modal(); }

int quorrings_program::pixel_size() const {
    // A chosen size above 0 is used as it is.
    if (const int chosen = chosen_pixel_size(options_); chosen > 0) return chosen;
    // Auto: as large as the screen's own scale, so a line is as thick as the desktop's.
    return screen_ ? std::max(1, static_cast<int>(std::lround(screen_->devicePixelRatio()))) : 1;
}

void quorrings_program::pick_random_setting(bool tagged_only) {
    const std::optional<std::size_t> row = library_dialog_->pick_random_setting(tagged_only);
    // No setting could be picked: the title and caption stay as they are.
    if (!row) return;
    running_->started(*row);
    show_running_setting_in_title();
    // Here the name shows only when the option asks for it, unlike a key's next, previous or
    // random setting.
    if (options_.show_setting_name.checked()) show_running_setting_name();
}

bool quorrings_program::act(animation_action action) {
    switch (action) {
        case animation_action::next_setting:
        case animation_action::previous_setting:
        case animation_action::random_setting: {
            // The title and caption change only when running_ moved to another setting; the result
            // says whether the form now shows a new one.
            const bool changed = action == animation_action::next_setting       ? running_->next()
                                 : action == animation_action::previous_setting ? running_->previous()
                                                                                : running_->random();
            if (changed) {
                show_running_setting_in_title();
                show_running_setting_name();
            }
            return changed;
        }
        case animation_action::toggle_tag:
            // The caption reads the tag after toggling: screensave() true gives ": tagged". The
            // setting itself does not change, so this returns false.
            if (running_->toggle_tag())
                view_->show_caption(text_of(running_->name()) + (library_.settings[*running_->row()].screensave()
                                                                     ? QStringLiteral(": tagged")
                                                                     : QStringLiteral(": not tagged")),
                                    name_caption_seconds);
            return false;
        case animation_action::copy_name:
            // With no running setting there is nothing to copy and no caption.
            if (!running_->name().empty()) {
                QGuiApplication::clipboard()->setText(text_of(running_->name()));
                view_->show_caption(QStringLiteral("Copied: ") + text_of(running_->name()), name_caption_seconds);
            }
            return false;
        case animation_action::show_name: show_running_setting_name(); return false;
        case animation_action::help:
            // Help opens only when the settings form's open_help has been set.
            if (settings_view_->open_help) settings_view_->open_help();
            return false;
    }
    // Reached only by a value that no case names.
    return false;
}

void quorrings_program::show_running_setting_in_title() {
    if (!view_) return;
    const std::string name = running_ ? running_->name() : std::string();
    // With no running setting, or one with an empty name, the title is the bare program name.
    view_->setWindowTitle(name.empty() ? QStringLiteral("Quorrings")
                                       : QString::fromUtf8("Quorrings \u2014 ") + text_of(name));
}

void quorrings_program::show_running_setting_name() {
    if (view_ && running_ && !running_->name().empty())
        view_->show_caption(text_of(running_->name()), name_caption_seconds);
}

void quorrings_program::write_configuration_at_exit() {
    if (!options_created_) return;
    // After a signal nobody waits for a box.
    stderr_message_box told("quorrings: ", false);
    // After a signal its errors go to standard error, otherwise to the application's message box.
    write_configuration(options_, locations_.configuration_folder(), ending_on_signal_ ? told : messages_);
}

}  // namespace quor

// The program: the full-screen ring animation, a screensaver module, or on
// Wayland the wallpaper or the saver.

#include "platform/file_locations.h"
#include "app/quorrings_arguments.h"
#include "ui/quorrings_application.h"
#include "ui/quorrings_program.h"
#include "ui/display_start.h"
#include "ui/screen_cover.h"

#include <QGuiApplication>
#include <QScreen>
#include "screensaver/module_runner.h"
#include "wayland/wayland_runner.h"

#include <iostream>
#include <optional>
#include <string>

int main(int argc, char** argv) {
    using namespace quor;
    // Before the application: --help needs no display.
    if (const auto answered = answer_standard_options(argc, argv, quorrings_program_description, std::cout))
        return *answered;
    program_arguments arguments;
    try {
        arguments = parse_program_arguments(argument_list(argc, argv));
    } catch (const usage_error& error) {
        return report_usage_error(error, quorrings_program_description, std::cerr);
    }
    // A module draws into a window it is handed: no application, no box, no input.
    if (arguments.mode == program_mode::module) return run_module(arguments.module, file_locations::for_this_program());
    // Layer surfaces, which Qt cannot make: a small client of their own, without Qt too.
    if (arguments.mode == program_mode::wallpaper || arguments.mode == program_mode::saver)
        return run_wayland({arguments.mode == program_mode::saver ? layer_role::saver : layer_role::wallpaper,
                            arguments.output, arguments.module},
                           file_locations::for_this_program());
    std::optional<display_start_guard> starting(std::in_place);
    quorrings_application application(argc, argv);
    starting.reset();
    if (arguments.mode == program_mode::list_screens) {
        for (const QScreen* screen : QGuiApplication::screens()) std::cout << screen->name().toStdString() << '\n';
        return 0;
    }
    QScreen* screen = nullptr;
    if (arguments.screen) {
        screen = screen_named(QString::fromStdString(*arguments.screen));
        if (!screen) {
            std::string names;
            for (const QScreen* each : QGuiApplication::screens())
                names += (names.empty() ? "" : ", ") + each->name().toStdString();
            return report_usage_error(
                usage_error("no screen is called " + *arguments.screen + " (screens: " + names + ")"),
                quorrings_program_description, std::cerr);
        }
    }
    quorrings_program program(application, file_locations::for_this_program(), screen, arguments.module.setting);
    return program.run();
}

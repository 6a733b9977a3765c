// Shows the settings library dialog or the options dialog, to look at them:
//   library_dialog_demo [load | save | text | search | options]
// The library is the one beside the program when there is one (the build
// folder's copy of the shipped library), else a few settings made from the
// settings form's defaults; the palettes are those beside the program.
// "search" types a few letters into the search box.

#include <filesystem>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "engine/settings_controls.h"
#include "engine/uniform_random.h"
#include "desktop/library_dialog.h"
#include "desktop/options_dialog.h"
#include "render/animation_palette.h"
#include "session/setting_rules.h"
#include "storage/library_file.h"
#include "storage/setting_conversion.h"
#include "ui/library_dialog_view.h"
#include "ui/options_dialog_view.h"
#include "ui/quorrings_application.h"

int main(int argc, char** argv) {
    quor::quorrings_application application(argc, argv);
    const std::string what = argc > 1 ? argv[1] : "load";
    const std::string program_dir = QCoreApplication::applicationDirPath().toStdString() + "/";

    quor::animation_palette palette(application.messages());
    palette.set_palette_dir(program_dir);
    quor::settings_controls form;
    quor::list_palette_files(form, palette);
    form.palette_list.set_item_index(0);
    quor::settings_library library;
    const std::filesystem::path shipped = program_dir + "Quor_Rings_32_Settings.cmp";
    if (std::filesystem::exists(shipped)) {
        const std::vector<std::uint8_t> text = quor::read_library_text(shipped);
        library.read_settings(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()),
                              application.messages());
    } else {
        const char* names[] = {"Gentle spiral",  "Fire tunnel",     "Ice crystals",   "Mouse chaser", "Polygon rain",
                               "Slow breathing", "Jumping squares", "Rainbow vortex", "Vertex dust"};
        for (int i = 0; i < 9; ++i) {
            form.Screensaver.set_checked(i % 2 == 0);
            library.settings.push_back({quor::controls_to_lines(form, names[i])});
        }
        form.Screensaver.set_checked(false);
    }
    quor::uniform_random random(1);
    quor::library_dialog dialog(library, form, random, application.messages());
    dialog.select_row(2);

    if (what == "options") {
        quor::options_controls options;
        options.Settings_file_name.set_text("Quor_Rings_32_Settings");
        quor::options_dialog model(options, application.messages(), &library);
        quor::options_dialog_view view(model);
        return view.show_modal() == quor::modal_result::ok ? 0 : 1;
    }
    quor::library_dialog_view view(dialog, palette);
    if (what == "text") QTimer::singleShot(300, [&] { view.view_button()->click(); });
    if (what == "search") {
        QTimer::singleShot(300, [&] {
            view.search_box()->setFocus();
            dialog.search_box.set_text("ra");
            view.refresh();
        });
    }
    return (what == "save" ? view.show_for_save() : view.show_for_load()) != quor::modal_result::still_open ? 0 : 1;
}

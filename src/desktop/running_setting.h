#pragma once
// Which setting of the library is running, the ones watched before it, and
// what the keys on the animation do with them: the next setting in library
// order, the previous one watched, a random one, the running one's tag. A
// change puts the setting on the settings form; the main window then starts
// it as auto-cycling starts one.

#include "desktop/library_dialog.h"
#include "engine/settings_controls.h"
#include "storage/options_controls.h"
#include "storage/settings_library.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace quor {

class running_setting {
public:
    // The settings watched that Left goes back through.
    static constexpr std::size_t history_length = 100;

    // All four must outlive this object.
    running_setting(settings_library& library, library_dialog& dialog, settings_controls& form,
                    const options_controls& options);

    // The library's row `row` is now running (start-up, auto-cycling, Load).
    void started(std::size_t row);
    // OK on the settings form: the running setting is the stored one whose
    // values the form holds, or the last one, changed.
    void form_accepted();

    // Each puts a setting on the form and returns true; false when there is
    // none to go to. A setting the form refuses throws as applying one does.
    bool next();
    bool previous();
    bool random();
    // The running setting's tag flips, and the library is to be saved at the
    // end; false when no stored setting runs.
    bool toggle_tag();

    // "NAME", "NAME (changed)" once its values were changed, empty before any.
    std::string name() const;
    std::optional<std::size_t> row() const { return row_; }
    bool changed() const { return changed_; }

private:
    void apply(std::size_t row);
    bool valid(std::size_t row) const { return row < library_.settings.size(); }

    settings_library& library_;
    library_dialog& dialog_;
    settings_controls& form_;
    const options_controls& options_;
    std::optional<std::size_t> row_;
    bool changed_ = false;
    std::deque<std::size_t> watched_;  // rows, the running one last
};

}  // namespace quor

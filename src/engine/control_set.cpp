/*
 * state_changed notifies the control's own view first, then its set's watcher; find scans the
 * components in order, ignoring case.
 */
#include "engine/control_set.h"

#include "engine/text_case.h"

namespace quor {

void control::state_changed() {
    if (on_state_changed) on_state_changed();
    if (owner_ && owner_->on_component_changed) owner_->on_component_changed(*this);
}

control* control_set::find(std::string_view name) const {
    for (control* component : components_) {
        if (equal_ignoring_case(component->name(), name)) return component;
    }
    return nullptr;
}

}  // namespace quor

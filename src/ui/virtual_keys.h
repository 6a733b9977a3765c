#pragma once
// Qt's keys as the toolkit-neutral codes the forms' behaviour reads (Windows
// virtual key codes): letters and digits as their upper-case characters.

#include <QKeyEvent>

namespace quor {

// 0 for a key without a code here.
int virtual_key_of(const QKeyEvent& event);

}  // namespace quor

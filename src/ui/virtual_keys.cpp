/*
 * Maps a Qt key event to a Windows virtual key code, or to 0 when the key has none here.
 */
#include "ui/virtual_keys.h"

namespace quor {

int virtual_key_of(const QKeyEvent& event) {
    const int key = event.key();
    // Qt's codes for A–Z and 0–9 equal their upper-case ASCII characters, which are also their
    // virtual key codes.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return key;
    // F1 is 0x70, so F5 gives 0x70 + 4 = 0x74.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 0x70 + (key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return 0x0D;
        case Qt::Key_Escape: return 0x1B;
        case Qt::Key_Space: return 0x20;
        case Qt::Key_PageUp: return 0x21;
        case Qt::Key_PageDown: return 0x22;
        case Qt::Key_End: return 0x23;
        case Qt::Key_Home: return 0x24;
        case Qt::Key_Left: return 0x25;
        case Qt::Key_Up: return 0x26;
        case Qt::Key_Right: return 0x27;
        case Qt::Key_Down: return 0x28;
        default: return 0;
    }
}

}  // namespace quor

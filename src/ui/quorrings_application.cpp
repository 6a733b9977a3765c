/*
 * Shows the message of any exception that escapes event delivery in the error message box, the
 * application's own unless another is set, and lets the program go on.
 */
#include "ui/quorrings_application.h"

#include <exception>

namespace quor {

quorrings_application::quorrings_application(int& argc, char** argv)
    : QApplication(argc, argv), error_messages_(&own_messages_) {}

void quorrings_application::set_error_messages(message_box* messages) {
    error_messages_ = messages ? messages : &own_messages_;
}

// An event whose handler threw counts as not handled: notify returns false, and the loop runs on.
bool quorrings_application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        report_error(std::current_exception());
    }
    return false;
}

// A std::exception shows its what() text; anything else shows a fixed text.
void quorrings_application::report_error(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& known) {
        error_messages_->show_message(known.what());
    } catch (...) {
        error_messages_->show_message("Unknown error");
    }
}

}  // namespace quor

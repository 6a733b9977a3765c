/*
 * Tests the Qt message box: how it prepares text for display and for one-line output, and how its
 * questions and messages look and answer. Each box runs its own modal loop, so answer_next_box
 * queues a timer before the call that shows a box. The timer finds the active modal widget,
 * records its title, text and buttons, and then presses a button or rejects the box. If no box is
 * up yet, it queues itself again after 10 ms, for up to 100 tries.
 */
#include "ui/qt_message_box.h"

#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include "desktop/startup_text.h"
#include "test_application.h"

namespace quor {
namespace {

struct seen_box {
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
};

// When the next message box is up, notes what it shows and presses `button`
// (or closes it with Escape when `button` is NoButton).
void answer_next_box(QMessageBox::StandardButton button, seen_box& seen, int tries = 100) {
    // button and tries are copied into the lambda, but seen is captured by reference and must
    // outlive the timer.
    QTimer::singleShot(10, [button, &seen, tries] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            // Each retry lowers the count, so a box that never appears stops the timers after
            // about one second.
            if (tries > 0) answer_next_box(button, seen, tries - 1);
            return;
        }
        seen = {box->windowTitle(), box->text(), box->standardButtons()};
        if (button == QMessageBox::NoButton)
            box->reject();
        else
            box->button(button)->click();
    });
}

TEST(qt_message_box_test, carriage_returns_end_lines) {
    // Each \r, \r\n or \n becomes one newline, so \r\r gives an empty line between d and e.
    EXPECT_EQ(displayed_text("a\rb\r\nc\nd\r\re"), QStringLiteral("a\nb\nc\nd\n\ne"));
    EXPECT_EQ(displayed_text("  spaces stay  "), QStringLiteral("  spaces stay  "));
    // Unattended runs write each text on one line, its lines joined by " / ".
    EXPECT_EQ(one_line("a\r\nb\\c\rd"), "a / b\\c / d");
    EXPECT_EQ(one_line("Min and Max time settings are invalid\r\n    (1->3600 allowed) and Min<Max"),
              "Min and Max time settings are invalid / (1->3600 allowed) and Min<Max");
    EXPECT_EQ(one_line("first\r\n\r\n  second  \n"), "first / second") << "no empty lines, no outer blanks";
}

TEST(qt_message_box_test, questions_have_yes_and_no_and_only_yes_agrees) {
    testing::test_application();
    qt_message_box messages;
    messages.set_title(QString::fromUtf8(startup_text::application_title.data()));
    struct {
        QMessageBox::StandardButton press;
        bool answer;
    } const cases[] = {{QMessageBox::Yes, true}, {QMessageBox::No, false}, {QMessageBox::NoButton, false}};
    for (const auto& test : cases) {
        seen_box seen;
        answer_next_box(test.press, seen);
        EXPECT_EQ(messages.ask_yes_no(startup_text::restart_question), test.answer);
        EXPECT_EQ(seen.title, QStringLiteral("Quorrings from Kestovar"));
        EXPECT_EQ(seen.text, displayed_text(startup_text::restart_question));
        EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    }
}

TEST(qt_message_box_test, messages_have_one_ok_button_and_the_application_name_until_titled) {
    testing::test_application();
    qt_message_box messages;
    seen_box seen;
    answer_next_box(QMessageBox::Ok, seen);
    messages.show_message("Couldn't find a compatible display mode");
    // Without set_title the box takes the application name as its title.
    EXPECT_EQ(seen.title, QCoreApplication::applicationName());
    EXPECT_EQ(seen.text, QStringLiteral("Couldn't find a compatible display mode"));
    EXPECT_EQ(seen.buttons, QMessageBox::Ok);
}

}  // namespace
}  // namespace quor

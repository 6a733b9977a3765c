/*
 * Checks the thinking box view, driven through TThinking_box, which sizes the box from its font's
 * character width and height, with an optional 24-pixel bar panel below the message. The box
 * centres on the screen when given no area, or on a given widget area. It stays on top without
 * taking focus or mouse input, and hiding it hides the bar panel too.
 */
#include "ui/thinking_box_view.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include "test_application.h"

namespace quor {
namespace {

class thinking_box_view_test : public ::testing::Test {
protected:
    quorrings_application& application = testing::test_application();  // before any widget
    qt_thinking_box_view view;
    // Built over view and declared after it, so view outlives it.
    TThinking_box box{view};
};

TEST_F(thinking_box_view_test, is_sized_from_the_character_size_of_its_font) {
    QFontMetrics metrics(view.think_msg()->font());
    // The character width is the advance of the digit 8 and the height is the font's line height.
    EXPECT_EQ(box.char_width(), metrics.horizontalAdvance(QLatin1Char('8')));
    EXPECT_EQ(box.char_height(), metrics.height());
    EXPECT_GT(box.char_width(), 0);

    box.think_show_bar(nullptr, "Decompressing Quorrings settings data");
    // The message is 37 characters long, so the box is 37 character widths plus 12 wide, and one
    // line plus 6, plus the 24-pixel bar panel, high.
    const int width = 37 * box.char_width() + 12;
    const int height = box.char_height() + 6 + 24;
    QRect screen = QGuiApplication::primaryScreen()->geometry();
    // With no area given, the box centres on the primary screen, rounding down.
    EXPECT_EQ(view.geometry(), QRect((screen.width() - width) / 2, (screen.height() - height) / 2, width, height));
    EXPECT_EQ(view.think_msg()->text(), QStringLiteral("Decompressing Quorrings settings data"));
    EXPECT_EQ(view.think_msg()->geometry(), QRect(0, 0, width, height - 24));
    EXPECT_TRUE(view.barpanel()->isVisible());
    EXPECT_EQ(view.barpanel()->geometry(), QRect(0, height - 24, width, 24));
    // The bar sits 8 pixels in from each side and 6 below the panel's top, 13 pixels high.
    EXPECT_EQ(view.bar()->geometry(), QRect(8, 6, width - 16, 13));

    // Without the bar the message fills the box.
    box.think_show(nullptr, "Initializing");
    EXPECT_FALSE(view.barpanel()->isVisible());
    EXPECT_EQ(view.think_msg()->geometry(), QRect(0, 0, view.width(), view.height()));
    EXPECT_EQ(view.height(), box.char_height() + 6);
}

TEST_F(thinking_box_view_test, stays_on_top_without_taking_focus_or_input) {
    QLineEdit editor;
    editor.show();
    editor.activateWindow();
    editor.setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &editor);

    // Showing the box must leave the editor's focus and active window untouched.
    box.think_show(nullptr, "Initializing");
    QApplication::processEvents();
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &editor);
    EXPECT_NE(QApplication::activeWindow(), &view);
    EXPECT_TRUE(view.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(view.windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(view.testAttribute(Qt::WA_TransparentForMouseEvents));

    box.think_hide();
    EXPECT_FALSE(view.isVisible());
    // The bar panel stays hidden even relative to the box itself.
    EXPECT_FALSE(view.barpanel()->isVisibleTo(&view));
}

TEST_F(thinking_box_view_test, centres_on_a_control_and_any_window_on_the_screen) {
    QWidget window;
    window.setGeometry(100, 80, 400, 300);
    window.show();
    QApplication::processEvents();
    widget_area area(window);
    box.think_show(&area, "ab");
    QPoint origin = window.mapToGlobal(QPoint(0, 0));
    // Centred on the area: the window's global origin plus half of each difference in size,
    // rounding down.
    EXPECT_EQ(view.pos(), origin + QPoint((400 - view.width()) / 2, (300 - view.height()) / 2));

    // Centring on the screen uses the frame, title bar included, and leaves the client size as it
    // was.
    centre_on_screen(window);
    QRect screen = QGuiApplication::primaryScreen()->geometry();
    QSize size = window.frameGeometry().size();
    EXPECT_EQ(window.frameGeometry().topLeft(),
              QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2));
    EXPECT_EQ(window.size(), QSize(400, 300));
}

}  // namespace
}  // namespace quor

/*
 * Tests the screen-saver inhibitor over D-Bus. With no usable bus it stays inactive. On a private
 * session bus with a fake service, it calls Inhibit when constructed and UnInhibit with the
 * returned cookie when destroyed. The second test starts its own dbus-daemon, registers the fake
 * service on one connection and reaches it through another, then tears everything down in reverse
 * order.
 */
#include "ui/screen_saver_inhibitor.h"

#include <mutex>
#include <vector>

#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "test_application.h"

namespace quor {
namespace {

using ::testing::ElementsAre;

TEST(screen_saver_inhibitor_test, does_nothing_without_a_bus) {
    testing::test_application();
    // A connection to a bus path that does not exist ends up disconnected.
    QDBusConnection missing =
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("missing"));
    {
        screen_saver_inhibitor inhibitor(missing);
        EXPECT_FALSE(inhibitor.active());
    }
    // A named connection stays registered until it is removed by that name.
    QDBusConnection::disconnectFromBus(QStringLiteral("missing"));
}

// Plays the desktop's screen-saver service: hands out cookie 77 and notes the calls.
class fake_screen_saver : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    // Handles only Inhibit with two arguments and UnInhibit with one; any other message is
    // returned unhandled.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        // Locked because handleMessage runs on the service thread while calls() is read from the
        // test thread.
        std::lock_guard lock(mutex_);
        if (message.member() == QStringLiteral("Inhibit") && message.arguments().size() == 2) {
            // The second argument is the reason text, which the test compares.
            calls_.push_back("Inhibit " + message.arguments().at(1).toString().toStdString());
            connection.send(message.createReply(QVariant::fromValue(quint32(77))));
            return true;
        }
        if (message.member() == QStringLiteral("UnInhibit") && message.arguments().size() == 1) {
            calls_.push_back("UnInhibit " + std::to_string(message.arguments().at(0).toUInt()));
            connection.send(message.createReply());
            return true;
        }
        return false;
    }
    std::vector<std::string> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};

TEST(screen_saver_inhibitor_test, inhibits_while_alive_on_a_bus_with_the_service) {
    testing::test_application();
    QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) GTEST_SKIP() << "no dbus-daemon to run a private bus";
    QProcess bus_process;
    // With --print-address the daemon writes its bus address as the first line of output, which is
    // read below.
    bus_process.start(daemon,
                      {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    ASSERT_TRUE(bus_process.waitForReadyRead(5000));
    QString address = QString::fromUtf8(bus_process.readLine()).trimmed();

    // The service answers from its own thread while the inhibitor waits for it.
    QThread service_thread;
    service_thread.start();
    fake_screen_saver service;
    // Moved to its own thread because the inhibitor's calls block the test thread until a reply
    // comes.
    service.moveToThread(&service_thread);
    QDBusConnection service_bus = QDBusConnection::connectToBus(address, QStringLiteral("service"));
    ASSERT_TRUE(service_bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
    ASSERT_TRUE(service_bus.registerVirtualObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &service));

    QDBusConnection client_bus = QDBusConnection::connectToBus(address, QStringLiteral("client"));
    {
        screen_saver_inhibitor inhibitor(client_bus);
        EXPECT_TRUE(inhibitor.active());
        EXPECT_THAT(service.calls(), ElementsAre("Inhibit Full-screen animation running"));
    }
    // UnInhibit carries 77, so the destructor used the cookie that Inhibit returned.
    EXPECT_THAT(service.calls(), ElementsAre("Inhibit Full-screen animation running", "UnInhibit 77"));

    // Unregistered before the connections close and the thread stops, so no message reaches a
    // service whose thread is gone.
    service_bus.unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
    QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    QDBusConnection::disconnectFromBus(QStringLiteral("service"));
    service_thread.quit();
    service_thread.wait();
    bus_process.terminate();
    bus_process.waitForFinished(5000);
}

}  // namespace
}  // namespace quor

/*
 * Asks the freedesktop ScreenSaver service on D-Bus to keep the screen saver off while the object
 * lives, and the destructor releases that with the cookie the service returned. If there is no
 * connection, no registered service or no valid reply, the object stays inactive, and nothing is
 * sent at destruction.
 */
#include "ui/screen_saver_inhibitor.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

namespace quor {

namespace {

const QString service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString object_path = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString interface_name = QStringLiteral("org.freedesktop.ScreenSaver");
// Start-up must not hang on a service that does not answer.
constexpr int call_timeout = 2000;  // milliseconds

}  // namespace

screen_saver_inhibitor::screen_saver_inhibitor(const QDBusConnection& bus) : bus_(bus) {
    if (!bus_.isConnected()) return;
    QDBusConnectionInterface* bus_service = bus_.interface();
    if (!bus_service || !bus_service->isServiceRegistered(service).value()) return;

    QDBusMessage call = QDBusMessage::createMethodCall(service, object_path, interface_name, QStringLiteral("Inhibit"));
    QString application = QCoreApplication::applicationName();
    // The application's name goes with the request, or "quorrings" when none is set.
    call << (application.isEmpty() ? QStringLiteral("quorrings") : application)
         << QStringLiteral("Full-screen animation running");
    // A blocking call that waits for call_timeout at most.
    QDBusReply<quint32> reply = bus_.call(call, QDBus::Block, call_timeout);
    if (!reply.isValid()) return;
    cookie_ = reply.value();
    active_ = true;
}

screen_saver_inhibitor::~screen_saver_inhibitor() {
    // UnInhibit is sent only after a successful Inhibit, and its reply is not read.
    if (!active_) return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, object_path, interface_name, QStringLiteral("UnInhibit"));
    call << cookie_;
    bus_.call(call, QDBus::Block, call_timeout);
}

}  // namespace quor

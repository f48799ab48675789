// Battery state. Registered for completeness; the application does not call it.
#include <lirafon/plugin_contract.h>
#include <lirafon/plugin_registrar.h>
#include <lirafon/plugin_registrar.hpp>

#include <QDir>
#include <QFile>

namespace {

// The kernel ends these values with a newline, so without trimming "Battery\n" would not equal
// "Battery". A file that cannot be opened reads as empty.
QByteArray readSysValue(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

// The first battery the kernel reports, or an empty path.
QString batteryDirectory()
{
    const QDir supplies(QStringLiteral("/sys/class/power_supply"));
    // The entries are links to device directories, which QDir::Dirs includes. They come sorted by
    // name, so BAT0 is found before BAT1.
    for (const QString& name : supplies.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString path = supplies.filePath(name);
        if (readSysValue(path + QStringLiteral("/type")) == "Battery")
            return path;
    }
    return {};
}

} // namespace

LIRAFON_PLUGIN_ENTRY(BatteryPluginRegisterWithRegistrar)
{
    auto channel = std::make_shared<lirafon::MethodChannel>(QString::fromLatin1(lirafon::plugins::kBattery));
    // Both handlers search for the battery again on each call, so one that is added or removed is
    // noticed. Here "87" gives 87, while a missing battery or a capacity that is not a number
    // gives -1.
    channel->on(QStringLiteral("level"), [](const QVariant&) -> QVariant {
        const QString battery = batteryDirectory();
        bool ok = false;
        const int level = readSysValue(battery + QStringLiteral("/capacity")).toInt(&ok);
        return battery.isEmpty() || !ok ? -1 : level;
    });
    channel->on(QStringLiteral("state"), [](const QVariant&) -> QVariant {
        const QString battery = batteryDirectory();
        const QByteArray status = battery.isEmpty() ? QByteArray() : readSysValue(battery + QStringLiteral("/status"));
        if (status == "Charging")
            return QStringLiteral("charging");
        if (status == "Discharging" || status == "Not charging")
            return QStringLiteral("discharging");
        if (status == "Full")
            return QStringLiteral("full");
        // Reached without a battery, with an unreadable status, or with a status text not matched
        // above.
        return QStringLiteral("unknown");
    });
    lirafon::PluginRegistrar::from(registrar)->setHandler(std::move(channel));
}

// The SQLite library, linked with the program and initialised here.
#include <lirafon/plugin_contract.h>
#include <lirafon/plugin_registrar.h>
#include <lirafon/plugin_registrar.hpp>

#include <sqlite3.h>

LIRAFON_PLUGIN_ENTRY(Sqlite3PluginRegisterWithRegistrar)
{
    auto channel = std::make_shared<lirafon::MethodChannel>(QString::fromLatin1(lirafon::plugins::kSqlite));
    channel->on(QStringLiteral("ensureInitialized"), [](const QVariant&) -> QVariant {
        if (sqlite3_initialize() != SQLITE_OK)
            throw lirafon::ChannelError(QStringLiteral("sqlite"), QStringLiteral("SQLite cannot be initialised"));
        return QVariantMap{{QStringLiteral("version"), QString::fromLatin1(sqlite3_libversion())}};
    });
    lirafon::PluginRegistrar::from(registrar)->setHandler(std::move(channel));
}

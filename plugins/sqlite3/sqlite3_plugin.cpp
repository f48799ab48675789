// The SQLite library, opened with the channel's first call and initialised here.
#include <lirafon/plugin_contract.h>
#include <lirafon/plugin_registrar.h>
#include <lirafon/plugin_registrar.hpp>

#include <lirafon/sqlite_api.h>

// Serves one method that reaches SQLite through a table of its functions, initialises the library
// and replies with its version text.
LIRAFON_PLUGIN_ENTRY(Sqlite3PluginRegisterWithRegistrar)
{
    auto channel = std::make_shared<lirafon::MethodChannel>(QString::fromLatin1(lirafon::plugins::kSqlite));
    channel->on(QStringLiteral("ensureInitialized"), [](const QVariant&) -> QVariant {
        const lirafon::SqliteApi* sqlite = lirafon::SqliteApi::get();
        // The null test has to come first, as it guards the call through the table. SQLite allows
        // repeated initialisation.
        if (!sqlite || sqlite->initialize() != SQLITE_OK)
            throw lirafon::ChannelError(QStringLiteral("sqlite"), QStringLiteral("SQLite cannot be initialised"));
        return QVariantMap{{QStringLiteral("version"), QString::fromLatin1(sqlite->libversion())}};
    });
    lirafon::PluginRegistrar::from(registrar)->setHandler(std::move(channel));
}

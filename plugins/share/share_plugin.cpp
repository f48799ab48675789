// Sharing text. A desktop has no share sheet, so the text is put on the clipboard.
#include <lirafon/plugin_contract.h>
#include <lirafon/plugin_registrar.h>
#include <lirafon/plugin_registrar.hpp>

#include <QClipboard>
#include <QGuiApplication>

LIRAFON_PLUGIN_ENTRY(SharePluginRegisterWithRegistrar)
{
    auto channel = std::make_shared<lirafon::MethodChannel>(QString::fromLatin1(lirafon::plugins::kShare));
    channel->on(QStringLiteral("shareText"), [](const QVariant& arguments) -> QVariant {
        QGuiApplication::clipboard()->setText(arguments.toMap().value(QStringLiteral("text")).toString());
        return QStringLiteral("copied");
    });
    lirafon::PluginRegistrar::from(registrar)->setHandler(std::move(channel));
}

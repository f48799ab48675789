// The media back-end's native library, opened on the first call rather than with the program, so
// that start-up and an idle client do not pay for libmpv and its FFmpeg libraries. Initialising it
// also gives it the C numeric locale it insists on, which Qt may have replaced with the user's.
#include <lirafon/media_library.h>
#include <lirafon/plugin_contract.h>
#include <lirafon/plugin_registrar.h>
#include <lirafon/plugin_registrar.hpp>

#include <clocale>

namespace {

using ClientApiVersion = unsigned long (*)();

} // namespace

LIRAFON_PLUGIN_ENTRY(MediaLibsPluginRegisterWithRegistrar)
{
    auto channel = std::make_shared<lirafon::MethodChannel>(QString::fromLatin1(lirafon::plugins::kMediaLibs));
    channel->on(QStringLiteral("ensureInitialized"), [](const QVariant&) -> QVariant {
        const auto version = reinterpret_cast<ClientApiVersion>(lirafon::media_library::resolve("mpv_client_api_version"));
        if (!version)
            throw lirafon::ChannelError(QStringLiteral("not_available"), QStringLiteral("libmpv cannot be opened"));
        std::setlocale(LC_NUMERIC, "C");
        const unsigned long value = version();
        return QVariantMap{{QStringLiteral("clientApiVersion"), QStringLiteral("%1.%2").arg(value >> 16).arg(value & 0xffff)}};
    });
    lirafon::PluginRegistrar::from(registrar)->setHandler(std::move(channel));
}

// The window and media plug-ins, as far as start-up asks them: ready, and a window manager whose
// "show" shows nothing, so that the window stays hidden unless a test shows it.
#pragma once

#include <lirafon/channels.h>
#include <lirafon/plugin_contract.h>

#include <memory>

namespace lirafon::test {

inline void serveStartupChannels()
{
    auto video = std::make_shared<MethodChannel>(QString::fromLatin1(plugins::kVideoOutput));
    video->on(QStringLiteral("ensureInitialized"), [](const QVariant&) { return QVariant(true); });
    Channels::instance().setHandler(QString::fromLatin1(plugins::kVideoOutput), video);
    auto window = std::make_shared<MethodChannel>(QString::fromLatin1(plugins::kWindowManager));
    for (const char* method : {"ensureInitialized", "waitUntilReadyToShow", "show", "focus"})
        window->on(QString::fromLatin1(method), [](const QVariant&) { return QVariant(true); });
    Channels::instance().setHandler(QString::fromLatin1(plugins::kWindowManager), window);
}

inline void stopServingStartupChannels()
{
    Channels::instance().setHandler(QString::fromLatin1(plugins::kVideoOutput), nullptr);
    Channels::instance().setHandler(QString::fromLatin1(plugins::kWindowManager), nullptr);
}

} // namespace lirafon::test

#include "desktop_window.h"

#include <lirafon/channels.h>
#include <lirafon/plugin_contract.h>

namespace lirafon {

namespace {

const QString kWindowTitle = QStringLiteral("لیرا فون");

QCoro::Task<QVariant> window(QString method, QVariant arguments = {})
{
    return Channels::invoke(QString::fromLatin1(plugins::kWindowManager), std::move(method), std::move(arguments));
}

} // namespace

QCoro::Task<> setupDesktopWindow()
{
    co_await window(QStringLiteral("ensureInitialized"));
    const QVariantMap options{
        {QStringLiteral("width"), 1280},        {QStringLiteral("height"), 800},
        {QStringLiteral("center"), true},       {QStringLiteral("minimumWidth"), 960},
        {QStringLiteral("minimumHeight"), 640}, {QStringLiteral("title"), kWindowTitle},
        {QStringLiteral("titleBarStyle"), QStringLiteral("normal")},
    };
    co_await window(QStringLiteral("waitUntilReadyToShow"), options);
    co_await window(QStringLiteral("show"));
    co_await window(QStringLiteral("focus"));
}

} // namespace lirafon

/*
 * Decides which addresses count as web links and passes only those to the URL launcher plug-in.
 * The text overloads parse strictly and defer to the QUrl ones, so both forms follow the same
 * rule.
 */
#include "web_links.h"

#include "core/utils/log.h"

#include <lirafon/channels.h>
#include <lirafon/plugin_contract.h>

#include <QUrl>
#include <QVariantMap>

namespace lirafon {

bool isWebLink(const QUrl& url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool isWebLink(const QString& address)
{
    return isWebLink(QUrl(address, QUrl::StrictMode));
}

bool isMediaAddress(const QUrl& url)
{
    return isWebLink(url) && url.userInfo().isEmpty();
}

bool isMediaAddress(const QString& address)
{
    return isMediaAddress(QUrl(address, QUrl::StrictMode));
}

QCoro::Task<bool> WebLinks::open(QString address)
{
    // The check comes before the plug-in call, so a refused address never reaches the launcher.
    if (!isWebLink(address)) {
        debugLog("[links] ", QStringLiteral("refused to open a link that is no web address"));
        co_return false;
    }
    QVariantMap arguments;
    arguments.insert(QStringLiteral("url"), address);
    try {
        const QVariant opened =
            co_await Channels::invoke(QString::fromLatin1(plugins::kUrlLauncher), QStringLiteral("launchUrl"), arguments);
        co_return opened.toBool();
    } catch (const std::exception&) {
        // A plug-in failure looks to the caller like a link that was not opened.
        co_return false;
    }
}

QCoro::Task<QVariant> WebLinks::openForQml(QString address)
{
    const bool opened = co_await open(std::move(address));
    co_return QVariant(opened);
}

} // namespace lirafon

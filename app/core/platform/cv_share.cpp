/*
 * Builds the text to share and offers it in a fixed order: to the share service, then to the
 * clipboard, and last back to the caller as a link to show. share() is QML's entry; it runs
 * itemForQml(), which awaits item() and turns its Result into a map. No state is kept between
 * calls.
 */
#include "cv_share.h"

#include "core/config/env.h"

#include <lirafon/channels.h>
#include <lirafon/plugin_contract.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QVariantMap>

namespace lirafon {

namespace {

// A reply of the share service that ends the operation; any other ("unavailable", the desktop's
// "copied") leads to the clipboard.
bool tookIt(const QVariant& reply)
{
    const QString status = reply.toString();
    return status == QLatin1String("shared") || status == QLatin1String("dismissed");
}

bool putOnClipboard(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text);
    // Reading the text back tells whether the clipboard really took it; otherwise a write without
    // effect would be reported as copied.
    return clipboard->text() == text;
}

} // namespace

QString CvShare::link(const QString& url, qint64 postId)
{
    const QString given = url.trimmed();
    if (!given.isEmpty())
        return given;
    // Post numbers start at 1, so the default 0 gives an empty link. With no url and post 42 the
    // link is baseUrl followed by "/?p=42".
    if (postId >= 1)
        return Env::instance().baseUrl + QStringLiteral("/?p=") + QString::number(postId);
    return QString();
}

QString CvShare::text(const QString& title, const QString& url, qint64 postId, const QString& subtitle)
{
    QString text = title;
    if (!subtitle.trimmed().isEmpty())
        text += QStringLiteral(" — ") + subtitle;
    const QString address = link(url, postId);
    if (!address.isEmpty())
        text += u'\n' + address;
    return text;
}

QCoro::Task<CvShare::Result> CvShare::item(QString title, QString url, qint64 postId, QString subtitle)
{
    const QString shared = text(title, url, postId, subtitle);
    const QString address = link(url, postId);
    QVariantMap arguments;
    arguments.insert(QStringLiteral("text"), shared);
    try {
        const QVariant reply =
            co_await Channels::invoke(QString::fromLatin1(plugins::kShare), QStringLiteral("shareText"), arguments);
        if (tookIt(reply))
            co_return Result{Outcome::shared, address};
    } catch (const std::exception&) {
        // Every failure of the share service leads to the clipboard.
    }
    if (putOnClipboard(shared))
        co_return Result{Outcome::copied, address};
    // Without an address a dialog would have nothing to show, hence the separate outcome.
    co_return Result{address.isEmpty() ? Outcome::nothing : Outcome::showLink, address};
}

QCoro::Task<QVariant> CvShare::itemForQml(QString title, QString url, qint64 postId, QString subtitle)
{
    const Result result = co_await item(std::move(title), std::move(url), postId, std::move(subtitle));
    QVariantMap reply;
    reply.insert(QStringLiteral("outcome"), QVariant::fromValue(result.outcome));
    reply.insert(QStringLiteral("link"), result.link);
    co_return reply;
}

QCoro::QmlTask CvShare::share(const QString& title, const QString& url, qint64 postId, const QString& subtitle)
{
    // The coroutine takes its strings by value, so they stay alive across the await after the
    // caller's references are gone.
    return itemForQml(title, url, postId, subtitle);
}

} // namespace lirafon

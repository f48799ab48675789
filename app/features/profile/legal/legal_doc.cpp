/*
 * Turns a legal link into paragraphs: a web link becomes a query to the site's WordPress pages
 * interface, whose first result is converted by htmlToParagraphs, and other text is converted
 * directly. Two outcomes are kept apart: no value means there is no such page to show, while an
 * exception means that reading failed.
 */
#include "legal_doc.h"

#include "legal_html.h"

#include "core/config/env.h"
#include "core/network/bounded_reply.h"

#include <QCoro/QCoroNetworkReply>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

#include <memory>
#include <stdexcept>

namespace lirafon {

std::optional<QUrl> legalPageRequest(const QString& link, const QUrl& site)
{
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    // Only the host is compared. The request is built from site, so the link's own scheme, port
    // and query are not carried over.
    if (!url.isValid() || url.host().isEmpty() || url.host().compare(site.host(), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    QStringList segments = url.path(QUrl::FullyEncoded).split(u'/', Qt::SkipEmptyParts);
    if (segments.isEmpty())
        return std::nullopt;
    QUrl request(site.toString(QUrl::StripTrailingSlash) + QStringLiteral("/wp-json/wp/v2/pages"));
    QUrlQuery query;
    // The last segment is the slug: "/legal/terms/" asks for "terms". Decoding comes after the
    // split, so an encoded slash cannot divide a segment.
    query.addQueryItem(QStringLiteral("slug"), QString::fromUtf8(QByteArray::fromPercentEncoding(segments.last().toUtf8())));
    query.addQueryItem(QStringLiteral("_fields"), QStringLiteral("title,content"));
    request.setQuery(query);
    return request;
}

namespace {

// The HTML of the site's reply, none for a reply without a page.
std::optional<QString> pageHtml(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isArray() || document.array().isEmpty())
        return std::nullopt;
    const QJsonValue first = document.array().first();
    if (!first.isObject())
        throw std::runtime_error("the site's page is not an object");
    // A missing or misshapen content yields an empty string, and so a document without paragraphs
    // rather than a failure.
    return first.toObject().value(QStringLiteral("content")).toObject().value(QStringLiteral("rendered")).toString();
}

} // namespace

QCoro::Task<std::optional<LegalDoc>> readLegalDoc(QString link, ApiLimits limits)
{
    QString html = link;
    if (link.trimmed().startsWith(QStringLiteral("http"))) {
        const std::optional<QUrl> address = legalPageRequest(link, QUrl(Env::instance().baseUrl));
        if (!address)
            co_return std::nullopt;
        QNetworkAccessManager network;
        QNetworkRequest request(*address);
        request.setTransferTimeout(int(limits.transfer.count()));
        // Declared after network and before bounded, so destruction runs in reverse: bounded, then
        // the reply, then its manager.
        const std::unique_ptr<QNetworkReply> reply(network.get(request));
        BoundedReply bounded(reply.get(), limits.connect, limits.deadline, limits.maxReplyBytes);
        co_await reply.get();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // An oversized or interrupted reply fails as a whole; a partial text is not shown.
        if (bounded.tooLarge() || bounded.cutShort() || reply->error() != QNetworkReply::NoError || status < 200 || status > 299)
            throw std::runtime_error("the site's page could not be read");
        const std::optional<QString> page = pageHtml(bounded.takeBody());
        if (!page)
            co_return std::nullopt;
        html = *page;
    }
    co_return LegalDoc{htmlToParagraphs(html)};
}

} // namespace lirafon

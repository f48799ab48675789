/*
 * Builds the addresses that the route table matches, and packs the SMS page's arguments into a map
 * that travels beside the address. toExtra and fromExtra share one set of keys, so what one writes
 * the other finds. Text supplied by a caller goes into an address through the encoding builders.
 */
#include "locations.h"

namespace lirafon {

namespace {

namespace otp_keys {
const QString kMobile = QStringLiteral("mobile");
const QString kMasked = QStringLiteral("masked");
const QString kRetryAfter = QStringLiteral("retry_after");
const QString kDevCode = QStringLiteral("dev_code");
} // namespace otp_keys

} // namespace

QVariantMap OtpArguments::toExtra() const
{
    QVariantMap extra{{otp_keys::kMobile, mobile}, {otp_keys::kMasked, masked}, {otp_keys::kRetryAfter, retryAfter}};
    // Left out when unset, so fromExtra finds no value and leaves it unset too.
    if (devCode)
        extra.insert(otp_keys::kDevCode, *devCode);
    return extra;
}

OtpArguments OtpArguments::fromExtra(const QVariant& extra)
{
    // An extra that is no map gives an empty one, so the texts stay empty and the retry time keeps
    // its default of 120.
    const QVariantMap map = extra.toMap();
    OtpArguments arguments;
    arguments.mobile = map.value(otp_keys::kMobile).toString();
    arguments.masked = map.value(otp_keys::kMasked).toString();
    bool isNumber = false;
    const int retryAfter = map.value(otp_keys::kRetryAfter).toInt(&isNumber);
    if (isNumber)
        arguments.retryAfter = retryAfter;
    const QVariant devCode = map.value(otp_keys::kDevCode);
    if (devCode.isValid() && !devCode.isNull())
        arguments.devCode = devCode.toString();
    return arguments;
}

QString Locations::build(const QStringList& segments, const QVariantMap& query)
{
    QueryItems items;
    // The map iterates in key order, so parameters come out sorted: "source" is written before
    // "title", however the caller listed them.
    for (auto it = query.cbegin(); it != query.cend(); ++it)
        items.append({it.key(), it.value().toString()});
    return buildLocation(segments, items);
}

QString Locations::forgotPassword(const QString& email)
{
    return buildLocation({QStringLiteral("auth"), QStringLiteral("forgot")}, {{QStringLiteral("email"), email}});
}

Destination Locations::otp(const OtpArguments& arguments)
{
    return {QStringLiteral("/auth/otp"), arguments.toExtra()};
}

QString Locations::search(const QString& query)
{
    return buildLocation({QStringLiteral("search")}, {{QStringLiteral("q"), query}});
}

QString Locations::library(const QString& tab)
{
    if (tab.isEmpty())
        return QStringLiteral("/library");
    return buildLocation({QStringLiteral("library")}, {{QStringLiteral("tab"), tab}});
}

QString Locations::taxonomy(const QString& taxonomy)
{
    return buildPath({QStringLiteral("taxonomy"), taxonomy});
}

QString Locations::userPlaylist(const QString& id)
{
    return buildPath({QStringLiteral("my-playlist"), id});
}

QString Locations::ticket(double id)
{
    // The cast gives plain digits: 1234567 as a double would be written "1.23457e+06", which
    // parseId refuses. A fraction is cut off.
    return buildPath({QStringLiteral("tickets"), QString::number(qint64(id))});
}

} // namespace lirafon

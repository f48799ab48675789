// The application's own reads: its configuration, the onboarding slides and the questions and
// answers; and the site's pages that the configuration names as its legal texts.
#include "fake_service.h"

#include <QJsonDocument>

namespace fake {

namespace {

// The fixture's legal addresses name the real site; they are answered on the site the client
// reached, so that the client fetches them from here.
QJsonObject onThisSite(QJsonObject legal, const Request& request)
{
    static const QString realSite = QStringLiteral("https://lirafon.ir/");
    for (const char* key : {"terms", "privacy"}) {
        const QString address = legal.value(QLatin1String(key)).toString();
        if (address.startsWith(realSite))
            legal.insert(QLatin1String(key), siteOf(request) + u'/' + address.mid(realSite.size()));
    }
    return legal;
}

} // namespace

void registerAppRoutes(FakeService& service)
{
    service.route(QStringLiteral("GET"), QStringLiteral("/app/config"), [&service](const Request& request) {
        QJsonObject config = service.fixture(QStringLiteral("app_config")).toObject();
        QJsonObject user = config.value(QStringLiteral("user")).toObject();
        user.insert(QStringLiteral("logged_in"), !request.bearer.isEmpty());
        config.insert(QStringLiteral("user"), user);
        config.insert(QStringLiteral("legal"), onThisSite(config.value(QStringLiteral("legal")).toObject(), request));
        return ok(config);
    });

    service.route(QStringLiteral("GET"), QStringLiteral("/app/onboarding"), [&service](const Request& request) {
        QJsonObject onboarding = service.fixture(QStringLiteral("onboarding")).toObject();
        QJsonArray slides;
        for (const QJsonValue& value : onboarding.value(QStringLiteral("slides")).toArray()) {
            QJsonObject slide = value.toObject();
            const QString image = slide.value(QStringLiteral("image")).toString();
            if (image.startsWith(u'/'))
                slide.insert(QStringLiteral("image"), siteOf(request) + image);
            slides.append(slide);
        }
        onboarding.insert(QStringLiteral("slides"), slides);
        return ok(onboarding);
    });

    service.route(QStringLiteral("GET"), QStringLiteral("/app/faq"), [&service](const Request&) {
        return ok(service.fixture(QStringLiteral("faq")));
    });

    // As the site answers: a bare list (no envelope) of the pages with that slug.
    service.route(QStringLiteral("GET"), QString::fromLatin1(FakeService::kSitePages), [&service](const Request& request) {
        const QString slug = request.queryValue(QStringLiteral("slug")).value_or(QString());
        const QJsonValue page = service.fixture(QStringLiteral("site_pages")).toObject().value(slug);
        const QJsonArray pages = page.isObject() ? QJsonArray{page} : QJsonArray{};
        return Reply{200, QJsonDocument(pages).toJson(QJsonDocument::Compact), "application/json"};
    });
}

} // namespace fake

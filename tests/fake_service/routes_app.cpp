// The application's own reads: its configuration, the onboarding slides and the questions and
// answers.
#include "fake_service.h"

namespace fake {

void registerAppRoutes(FakeService& service)
{
    service.route(QStringLiteral("GET"), QStringLiteral("/app/config"), [&service](const Request& request) {
        QJsonObject config = service.fixture(QStringLiteral("app_config")).toObject();
        QJsonObject user = config.value(QStringLiteral("user")).toObject();
        user.insert(QStringLiteral("logged_in"), !request.bearer.isEmpty());
        config.insert(QStringLiteral("user"), user);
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
}

} // namespace fake

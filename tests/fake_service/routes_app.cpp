// The application's own reads: its configuration.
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
}

} // namespace fake

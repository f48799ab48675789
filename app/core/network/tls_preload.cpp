#include "tls_preload.h"

#include <QSslConfiguration>
#include <QThreadPool>

namespace lirafon {

void preloadTls()
{
    // A request asks for the default configuration, which is what loads the library; a request
    // made meanwhile waits for the same set-up rather than doing it twice.
    QThreadPool::globalInstance()->start([] { QSslConfiguration::defaultConfiguration(); });
}

} // namespace lirafon

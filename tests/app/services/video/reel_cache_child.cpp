// A program that starts one download into the reel video cache and waits to be killed:
//   reel_cache_child <address> <organisation name> <application name>
// with XDG_CACHE_HOME set by the test, so that its cache is the test's.
#include "services/video/reel_video_cache.h"

#include "core/utils/uncaught_errors.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    QCoreApplication::setOrganizationName(QString::fromUtf8(argv[2]));
    QCoreApplication::setApplicationName(QString::fromUtf8(argv[3]));
    lirafon::detach(lirafon::ReelVideoCache::instance().preload(QString::fromUtf8(argv[1])));
    return app.exec();
}

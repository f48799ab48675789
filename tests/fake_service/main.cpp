// The fake service as a program: `lirafon_fake_service [--port N] [--fixtures DIR] [--media DIR]
// [--demo]` (--media: a folder of generated audio served below /media/ as well; --demo: the demo
// listener's library starts with liked tracks and posts). It prints
// "listening on http://127.0.0.1:PORT" once it accepts connections.
#include "fake_service.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0: any free one)."),
                                  QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption fixtures(QStringLiteral("fixtures"), QStringLiteral("Folder of the fixture files."),
                                      QStringLiteral("dir"), QStringLiteral(LIRAFON_DEMO_FIXTURES));
    const QCommandLineOption media(QStringLiteral("media"), QStringLiteral("Folder of further files below /media/."),
                                   QStringLiteral("dir"));
    const QCommandLineOption demo(QStringLiteral("demo"),
                                  QStringLiteral("Give the demo listener liked tracks and posts to begin with."));
    parser.addOptions({port, fixtures, media, demo});
    parser.process(application);

    fake::FakeService service(parser.value(fixtures), parser.value(media));
    fake::registerAppRoutes(service);
    fake::registerSessionRoutes(service);
    fake::registerAuthRoutes(service);
    fake::registerCatalogRoutes(service, parser.isSet(demo));
    fake::registerPlayerRoutes(service);
    fake::registerDownloadRoutes(service);
    fake::registerSupportRoutes(service);
    fake::registerAccountRoutes(service);
    const quint16 bound = service.listen(QHostAddress::LocalHost, quint16(parser.value(port).toUInt()));
    if (bound == 0) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%s\n", qPrintable(parser.value(port)));
        return 1;
    }
    std::printf("listening on http://127.0.0.1:%u\n", unsigned(bound));
    std::fflush(stdout);
    return QCoreApplication::exec();
}

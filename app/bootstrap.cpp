#include "bootstrap.h"

#include "core/config/env.h"
#include "core/platform/app_version.h"
#include "core/platform/desktop_window.h"
#include "core/theme/fonts.h"

#include <lirafon/channels.h>
#include <lirafon/plugin_contract.h>

#include <QGuiApplication>
#include <QLocale>
#include <QQmlEngine>

#include <cstdio>

namespace lirafon {

namespace {

void prepareUi(const QString& assetsPath)
{
    QLocale::setDefault(QLocale(QLocale::Persian, QLocale::Iran));
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    loadBundledFonts(assetsPath);
}

QCoro::Task<> initialiseMediaBackend()
{
    co_await Channels::invoke(QString::fromLatin1(plugins::kMediaLibs), QStringLiteral("ensureInitialized"));
}

void reportStartupFailure(const char* what)
{
    // Start-up failures are rare and leave an empty window, so they are always told.
    std::fprintf(stderr, "lirafon: start-up failed: %s\n", what);
}

} // namespace

void prepareQmlEngine(QQmlEngine& engine)
{
    // Qt 6.4 looks for modules compiled into a library only under this prefix if told so.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
}

QCoro::Task<> bootstrap(QPointer<QQuickView> view, QString assetsPath)
{
    try {
        prepareUi(assetsPath);
        Env::init();
        co_await initialiseMediaBackend();
        co_await setupDesktopWindow();
        readAppVersion();
        if (!view)
            co_return;
        prepareQmlEngine(*view->engine());
        view->setSource(QUrl(QString::fromLatin1(kRootViewUrl)));
        if (view->status() == QQuickView::Error) {
            for (const auto& error : view->errors())
                reportStartupFailure(qPrintable(error.toString()));
        }
    } catch (const std::exception& error) {
        reportStartupFailure(error.what());
    }
}

} // namespace lirafon

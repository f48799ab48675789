// The smallest application library: its entries report what the engine handed them on the channel
// "test_entry" and give the view some content, so that it has a first frame to present.
#include <lirafon/app_host.h>
#include <lirafon/channels.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace {

void report(const char* entry, const lirafon::AppHost* host)
{
    lirafon::Channels::instance().sendEvent(
        QStringLiteral("test_entry"), QString::fromLatin1(entry),
        QVariantMap{{QStringLiteral("arguments"), host->arguments},
                    {QStringLiteral("assetsPath"), host->assetsPath},
                    {QStringLiteral("hasView"), host->view != nullptr}});
    auto* component = new QQmlComponent(host->view->engine(), host->view);
    component->setData("import QtQuick\nRectangle { color: \"#204080\" }", QUrl());
    host->view->setContent(QUrl(), component, component->create());
}

} // namespace

extern "C" __attribute__((visibility("default"))) void lirafon_app_main(const lirafon::AppHost* host)
{
    report("default", host);
}

extern "C" __attribute__((visibility("default"))) void other_entry(const lirafon::AppHost* host)
{
    report("other", host);
}

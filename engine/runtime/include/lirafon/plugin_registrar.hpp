// The C++ side of a plug-in registrar: what a plug-in's registration entry receives.
#pragma once

#include <lirafon/channels.h>
#include <lirafon/engine.h>

#include <QPointer>
#include <QQuickWindow>

namespace lirafon {

class PluginRegistrar {
public:
    PluginRegistrar(QString name, QQuickWindow* view);

    static PluginRegistrar* from(LirafonPluginRegistrarRef ref);
    LirafonPluginRegistrarRef ref();

    const QString& name() const { return m_name; }
    // The engine's view, which on Linux is the program's top-level window.
    QQuickWindow* view() const { return m_view; }

    // Serves the channel named after the plug-in.
    void setHandler(std::shared_ptr<ChannelHandler> handler);
    void sendEvent(const QString& event, const QVariant& value);

private:
    QString m_name;
    QPointer<QQuickWindow> m_view;
};

} // namespace lirafon

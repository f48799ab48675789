// The engine's image provider of the pictures stored with indexed music files: "image://deviceartwork/"
// and the file's path, percent-encoded. The picture is read through deviceArtworkProvider of the
// container attached to the engine, on the UI thread, and decoded at the size asked for on a
// worker; a file without a picture, or one that cannot be read, gives an empty picture, which the
// view draws as nothing.
#pragma once

#include <QPointer>
#include <QQmlEngine>
#include <QQuickAsyncImageProvider>

namespace lirafon {

class DeviceArtworkProvider : public QQuickAsyncImageProvider {
public:
    static constexpr char kProviderId[] = "deviceartwork";

    explicit DeviceArtworkProvider(QQmlEngine* engine) : m_engine(engine) {}

    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;

private:
    QPointer<QQmlEngine> m_engine;
};

} // namespace lirafon

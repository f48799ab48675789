#include "device_artwork_provider.h"

#include "device_music_holders.h"

#include "core/state/holder.h"
#include "core/state/provider_container.h"

#include <QCoreApplication>
#include <QImage>
#include <QQuickTextureFactory>
#include <QUrl>

namespace lirafon {

namespace {

// The engine keeps a response until it reports that it finished; the UI thread fills it in.
class DeviceArtworkResponse : public QQuickImageResponse {
public:
    QQuickTextureFactory* textureFactory() const override
    {
        return m_picture.isNull() ? nullptr : QQuickTextureFactory::textureFactoryForImage(m_picture);
    }

    void start(ProviderContainer* container, const QString& path, QSize size)
    {
        if (!container) {
            finishWith({});
            return;
        }
        const auto artwork = deviceArtworkProvider(path);
        // The picture is held while it is being read; once it has come, the view's cache keeps it.
        m_reading = container->observe(artwork, [this, container, artwork, size] { take(container->read(artwork), size); });
        take(container->read(artwork), size);
    }

private:
    void take(const AsyncValue<std::optional<QByteArray>>& artwork, QSize size)
    {
        if (m_finished || (!artwork.hasValue() && !artwork.hasError()))
            return;
        QImage picture;
        if (!artwork.hasError() && artwork.value())
            picture = QImage::fromData(*artwork.value());
        if (!picture.isNull() && size.isValid() && !size.isEmpty())
            picture = picture.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        // Ended outside the holder's own notification.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [this, picture] { finishWith(picture); }, Qt::QueuedConnection);
        m_finished = true;
    }

    void finishWith(const QImage& picture)
    {
        m_reading = {};
        m_picture = picture;
        emit finished();
    }

    QImage m_picture;
    ProviderSubscription m_reading;
    bool m_finished = false;
};

} // namespace

QQuickImageResponse* DeviceArtworkProvider::requestImageResponse(const QString& id, const QSize& requestedSize)
{
    auto* response = new DeviceArtworkResponse;
    const QString path = QUrl::fromPercentEncoding(id.toUtf8());
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [response, engine = m_engine, path, requestedSize] { response->start(attachedContainer(engine.data()), path, requestedSize); },
        Qt::QueuedConnection);
    return response;
}

} // namespace lirafon

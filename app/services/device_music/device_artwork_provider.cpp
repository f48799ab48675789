#include "device_artwork_provider.h"

#include "device_music_holders.h"

#include "core/state/holder.h"
#include "core/state/provider_container.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFutureWatcher>
#include <QImage>
#include <QImageReader>
#include <QThreadPool>
#include <QtConcurrent>
#include <QQuickTextureFactory>
#include <QUrl>

#include <memory>

namespace lirafon {

namespace {

QThreadPool& decodingPool()
{
    static QThreadPool pool;
    return pool;
}

// The picture at the size the view asked for: a width alone or a height alone keeps the picture's
// proportions, both cover the box. Decoding at that size spares the memory of the whole picture
// where the format allows.
QImage decodedPicture(const QByteArray& bytes, QSize requested)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid() && !size.isEmpty()) {
        QSize target;
        if (requested.width() > 0 && requested.height() > 0)
            target = size.scaled(requested, Qt::KeepAspectRatioByExpanding);
        else if (requested.width() > 0)
            target = QSize(requested.width(), qMax(1, qRound(qreal(size.height()) * requested.width() / size.width())));
        else if (requested.height() > 0)
            target = QSize(qMax(1, qRound(qreal(size.width()) * requested.height() / size.height())), requested.height());
        if (target.isValid())
            reader.setScaledSize(target);
    }
    return reader.read();
}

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
        m_finished = true;
        // Decoded on a worker: a cover may be large, and the list scrolls meanwhile. A response
        // the view gave up on takes no picture.
        const QByteArray bytes = !artwork.hasError() && artwork.value() ? *artwork.value() : QByteArray();
        // The watcher lives in this thread, the response in the view's reader thread: no parent
        // across the two, so each ending lets the watcher go.
        auto* decoding = new QFutureWatcher<QImage>;
        connect(this, &QObject::destroyed, decoding, &QObject::deleteLater);
        // The holders belong to this thread, and the response finishes on the reader's: the hold
        // on the picture ends here, once the decoding is over or given up.
        auto held = std::make_shared<ProviderSubscription>(std::move(m_reading));
        connect(decoding, &QFutureWatcher<QImage>::finished, decoding, [held] { *held = {}; });
        connect(decoding, &QFutureWatcher<QImage>::finished, this, [this, decoding] {
            finishWith(decoding->result());
            decoding->deleteLater();
        });
        decoding->setFuture(QtConcurrent::run(&decodingPool(), &decodedPicture, bytes, size));
    }

    void finishWith(const QImage& picture)
    {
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

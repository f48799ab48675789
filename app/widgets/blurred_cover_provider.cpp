#include "blurred_cover_provider.h"

#include "blurred_covers.h"

#include "core/utils/uncaught_errors.h"

#include <QCoreApplication>
#include <QQuickTextureFactory>

namespace lirafon {

namespace {

// The engine keeps a response until it reports that it finished, so the UI thread may fill it in
// and report without holding it otherwise.
class BlurredCoverResponse : public QQuickImageResponse {
public:
    QQuickTextureFactory* textureFactory() const override
    {
        return m_picture.isNull() ? nullptr : QQuickTextureFactory::textureFactoryForImage(m_picture);
    }

    void finishWith(const QImage& picture)
    {
        m_picture = picture;
        emit finished();
    }

private:
    QImage m_picture;
};

QCoro::Task<> answer(BlurredCoverResponse* response, std::optional<BlurredCovers::Key> key)
{
    QImage picture;
    if (key)
        picture = co_await BlurredCovers::picture(*key);
    response->finishWith(picture);
}

} // namespace

QQuickImageResponse* BlurredCoverProvider::requestImageResponse(const QString& id, const QSize&)
{
    auto* response = new BlurredCoverResponse;
    const std::optional<BlurredCovers::Key> key = BlurredCovers::parseId(id);
    QMetaObject::invokeMethod(QCoreApplication::instance(), [response, key] { detach(answer(response, key)); },
                              Qt::QueuedConnection);
    return response;
}

} // namespace lirafon

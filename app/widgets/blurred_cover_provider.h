// The engine's image provider of blurred covers (BlurredCovers), registered under
// BlurredCovers::kProviderId. The engine asks for pictures on a thread of its own; the covers are
// made on the UI thread, which owns the disk cache of remote files. An address that names no cover
// or a cover that cannot be fetched gives an empty picture, which the view draws as nothing, and
// no warning.
#pragma once

#include <QQuickAsyncImageProvider>

namespace lirafon {

class BlurredCoverProvider : public QQuickAsyncImageProvider {
public:
    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;
};

} // namespace lirafon

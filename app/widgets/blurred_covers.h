// Covers blurred behind the headers of the post and playlist pages. The picture is blurred once on
// the CPU for each address and sigma, from the disk cache of remote files, and kept for the rest of
// the run; so it draws under every renderer, offscreen included, where a shader blur draws nothing.
// The engine reaches them through the image provider BlurredCoverProvider:
//
//   Image { source: BlurredCovers.source(cover, 38); fillMode: Image.PreserveAspectCrop }
//
// The sigma is in pixels of the cover drawn 512 pixels across its shorter side: the blur is made
// on a copy a quarter of that size, which the view stretches smoothly to its own.
#pragma once

#include <QCoro/QCoroTask>
#include <QHashFunctions>
#include <QImage>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QUrl>

#include <optional>

namespace lirafon {

class BlurredCovers : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The provider's name on the engine: its addresses are image://blurred/<sigma>/<address>.
    static constexpr char kProviderId[] = "blurred";
    // The shorter side, in pixels, of the cover the sigma is meant for, and of the copy blurred.
    static constexpr int kReferenceSide = 512;
    static constexpr int kWorkingSide = 128;

    struct Key {
        QUrl address;
        int sigma = 0;
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& key, size_t seed = 0) { return qHashMulti(seed, key.address, key.sigma); }
    };

    // The provider's address of a cover blurred with `sigma`; an empty URL for an address that is
    // not an http or https picture, or a sigma below 1, which the view shows as nothing.
    Q_INVOKABLE static QUrl source(const QString& address, int sigma);
    // The cover and sigma named by the part of a provider address after its name.
    static std::optional<Key> parseId(const QString& id);

    // The blurred cover, made once per key while the first one is kept; several callers waiting
    // for one key share its making. A cover that cannot be fetched or read gives an empty image and
    // is tried again by the next caller. On the UI thread only.
    static QCoro::Task<QImage> picture(Key key);
    // Forgets every blurred cover made so far.
    static void clear();
};

} // namespace lirafon

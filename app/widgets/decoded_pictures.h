// Pictures decoded at the size they are shown, kept for the items that show the same address at
// the same size: a cover in a row, on its page and in the mini player is fetched and decoded once,
// and every item showing it holds one shared copy. Bytes come from the disk cache of remote files
// (or a local file); decoding and cutting corners run on worker threads.
#pragma once

#include <QCoro/QCoroTask>
#include <QHashFunctions>
#include <QImage>
#include <QSize>
#include <QUrl>

#include <optional>

namespace lirafon {

class DecodedPictures {
public:
    enum class Fill { Cover, Fit };

    struct Key {
        QUrl address;
        // In pixels: what the item shows on its screen. Empty: the picture's own size.
        QSize size;
        Fill fill = Fill::Cover;
        // Corners cut to this radius in pixels (0: none), those set in `corners`.
        qreal radius = 0;
        int corners = 0;
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.address, key.size.width(), key.size.height(), int(key.fill), key.radius, key.corners);
        }
    };

    // The picture for `key` if it is decoded already, without waiting.
    static std::optional<QImage> ready(const Key& key);
    // The picture for `key`: made once while kept, callers asking at once sharing its making. A
    // picture that cannot be fetched or read is an empty image, tried again by the next caller. On
    // the UI thread only.
    static QCoro::Task<QImage> picture(Key key);

    // Forgets every kept picture; items showing one keep their copy until they ask again.
    static void clear();

    // What `picture` makes of bytes; runs on any thread.
    static QImage make(const QByteArray& bytes, const Key& key);
};

} // namespace lirafon

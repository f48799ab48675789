// The tint colours of covers, kept for the 60 covers asked for most recently first.
#pragma once

#include "cover_colors.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace lirafon {

class CoverPalette {
public:
    static constexpr int kCapacity = 60;

    static CoverPalette& instance();

    // The colours of a cover: an http or https address, read through the disk cache of remote
    // files, or the path of a file the client itself wrote (see ClientFiles). Nothing for an
    // empty or refused source, a file that cannot be read or decoded, or a cover without opaque
    // pixels; a result is cached, a failure is not. Never fails.
    QCoro::Task<std::optional<CvCoverColors>> of(QString cover);

    // The cached covers, oldest first.
    QStringList cachedCovers() const;

private:
    CoverPalette();

    QCoro::Task<QByteArray> read(const QString& cover) const;
    void store(const QString& cover, const CvCoverColors& colours);

    QList<std::pair<QString, CvCoverColors>> m_cache;   // in insertion order
};

} // namespace lirafon

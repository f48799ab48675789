// From a track or a post to its artist, callable from any view with the artists of a record
// (`track.artists`) or any list of ArtistRef:
//   ArtistLinks.openArtists(nameText, track.artists)
// One artist opens that artist's page; several let the listener pick one first, in a dialog at
// most 520 wide on the desktop shell and in a bottom sheet elsewhere. Nothing opens for an empty
// list, a dismissed picker, an artist without a positive id, or a calling view that went away
// meanwhile.
#pragma once

#include "data/models/artist_ref.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVariant>

#include <optional>

namespace lirafon {

class ArtistLinks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // `artists` stays a QVariant: Qt 6.4's QML hands a list of ArtistRef read from C++ back as an
    // array, which it cannot pass as a QList<ArtistRef>.
    Q_INVOKABLE static void openArtists(QQuickItem* caller, const QVariant& artists);
    // Completes with the ArtistRef picked, or undefined when the picker closed without a choice.
    Q_INVOKABLE static QCoro::QmlTask showArtistPicker(QQuickItem* caller, const QVariant& artists);

    static QCoro::Task<> open(QPointer<QQuickItem> caller, QList<ArtistRef> artists);
    static QCoro::Task<std::optional<ArtistRef>> pick(QPointer<QQuickItem> caller, QList<ArtistRef> artists);

    // The artists of a QML value: a record's list of ArtistRef, or an array of ArtistRef values or
    // of objects with their fields.
    static QList<ArtistRef> artistRefsFrom(const QVariant& artists);
};

} // namespace lirafon

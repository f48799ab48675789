// What a sheet or dialog opened from C++ answers: the sheet settles a value (a choice) before it
// closes; its going ends the wait of the code that opened it. A sheet closed without a choice
// answers an invalid value.
#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <memory>

namespace lirafon {

class SheetOutcome : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the code that opens a sheet")

public:
    using QObject::QObject;

    // The first value settled counts; each sheet answers a kind of its own.
    Q_INVOKABLE void settle(const QVariant& value);
    // The sheet has gone.
    void closed();

    bool isClosed() const { return m_closed; }
    QVariant value() const { return m_value; }

signals:
    void finished();

private:
    QVariant m_value;
    bool m_settled = false;
    bool m_closed = false;
};

// Makes the sheet of the file (below the Widgets module, e.g. "library/AddToPlaylistSheet.qml", a
// CvBottomSheet or CvDialog) over the opener's window with these properties plus `outcome` (which
// may be null), and opens it. Null when the opener has no window or engine.
QObject* openSheet(QQuickItem* opener, const QString& file, QVariantMap properties, SheetOutcome* outcome);
// The same for a sheet of another module, by its address ("qrc:/qt/qml/Lirafon/Downloads/….qml").
QObject* openSheet(QQuickItem* opener, const QUrl& source, QVariantMap properties, SheetOutcome* outcome);

// The value the sheet settled, once it has closed.
QCoro::Task<QVariant> outcomeOf(std::shared_ptr<SheetOutcome> outcome);

} // namespace lirafon

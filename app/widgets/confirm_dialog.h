// A yes/no question in a modal dialog: the title, the message, "انصراف" and the confirm label (in
// the danger colour for a destructive action, or in opaque red where a page asks for it). Only the confirm button answers true; cancelling,
// Escape, a click outside or the opener going away answer false.
//   C++: if (!co_await confirmDialog(screen, title, message, label, true)) co_return;
//   QML: CvDialogs.confirmDialog(screen, title, message, label, true).then(yes => …)
#pragma once

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>

namespace lirafon {

QCoro::Task<bool> confirmDialog(QPointer<QQuickItem> opener, QString title, QString message, QString confirmLabel,
                                bool danger = false, bool inRed = false);

class CvDialogs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QCoro::QmlTask confirmDialog(QQuickItem* opener, const QString& title, const QString& message,
                                                    const QString& confirmLabel, bool danger = false);
};

} // namespace lirafon

// The product's name as the listener sees it, kept in one place: the window title, the splash word
// mark when the service names nothing, the sidebar's brand text and the text that recommends the
// app all read it.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace lirafon {

class Product : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString name READ name CONSTANT)

public:
    static constexpr char kName[] = "لیرا فون";

    static QString name() { return QString::fromUtf8(kName); }
};

} // namespace lirafon

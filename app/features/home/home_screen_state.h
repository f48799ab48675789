// The home page's width class: "desktop" from 1024 logical pixels, "tablet" from 600, else
// "mobile". It keys the home sections' holder and is sent as the request's platform, so a resize
// across a threshold switches to the other class's holder.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace lirafon {

class HomeScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal windowWidth READ windowWidth WRITE setWindowWidth NOTIFY platformChanged FINAL)
    Q_PROPERTY(QString platform READ platform NOTIFY platformChanged FINAL)

public:
    explicit HomeScreenState(QObject* parent = nullptr);

    static QString platformFor(qreal windowWidth);

    qreal windowWidth() const { return m_windowWidth; }
    void setWindowWidth(qreal width);
    QString platform() const { return platformFor(m_windowWidth); }

signals:
    void platformChanged();

private:
    qreal m_windowWidth = 0;
};

} // namespace lirafon

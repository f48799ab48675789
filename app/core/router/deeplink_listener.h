// Takes links from outside the client while the root view is shown: the link the program was
// started with and the links of later starts, from the deep-link plug-in. Each is pushed on the
// router when it resolves to a location; anything else is ignored.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>

namespace lirafon {

class DeeplinkListener : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

public:
    explicit DeeplinkListener(QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    void handle(const QString& link);
};

} // namespace lirafon

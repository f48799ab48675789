// A QML engine prepared as the program prepares its own, on which every QML warning (a binding or
// type error, a component that cannot be made) fails the running test.
#pragma once

#include "bootstrap.h"

#include <QQmlEngine>
#include <QQmlError>
#include <QtTest>

namespace lirafon::test {

inline void failOnQmlWarnings(QQmlEngine& engine)
{
    engine.setOutputWarningsToStandardError(false);
    QObject::connect(&engine, &QQmlEngine::warnings, &engine, [](const QList<QQmlError>& warnings) {
        for (const QQmlError& warning : warnings)
            QTest::qFail(qPrintable(QStringLiteral("QML warning: ") + warning.toString()), __FILE__, __LINE__);
    });
}

inline void prepareEngine(QQmlEngine& engine)
{
    prepareQmlEngine(engine);
    failOnQmlWarnings(engine);
}

} // namespace lirafon::test

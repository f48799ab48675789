// A QML engine prepared as the program prepares its own, on which every QML warning (a binding or
// type error, a component that cannot be made) fails the running test; and the harness in which a
// test makes a piece of QML with its imports over a holder container.
#pragma once

// A test program of the foundation links no more than the foundation, so its engine is prepared
// for that alone.
#ifdef LIRAFON_TEST_FOUNDATION
#include "foundation_engine.h"
#else
#include "bootstrap.h"
#endif
#include "core/state/holder.h"
#include "core/state/state.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlError>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace lirafon::test {

// Warnings a test provokes on purpose, each taken once instead of failing the test.
using ExpectedQmlWarnings = std::shared_ptr<QList<QRegularExpression>>;

inline void failOnQmlWarnings(QQmlEngine& engine, ExpectedQmlWarnings expected = nullptr)
{
    engine.setOutputWarningsToStandardError(false);
    QObject::connect(&engine, &QQmlEngine::warnings, &engine, [expected](const QList<QQmlError>& warnings) {
        for (const QQmlError& warning : warnings) {
            const QString text = warning.toString();
            if (expected) {
                const auto match = std::find_if(expected->begin(), expected->end(),
                                                 [&text](const QRegularExpression& pattern) { return pattern.match(text).hasMatch(); });
                if (match != expected->end()) {
                    expected->erase(match);
                    continue;
                }
            }
            QTest::qFail(qPrintable(QStringLiteral("QML warning: ") + text), __FILE__, __LINE__);
        }
    });
}

inline void prepareEngine(QQmlEngine& engine)
{
    prepareQmlEngine(engine);
    failOnQmlWarnings(engine);
}

// Makes the object that `qml` describes (the text names its own imports) with those initial
// properties, under `name` in error messages; null, with the component's errors printed, when it
// cannot be made.
inline std::unique_ptr<QObject> createQml(QQmlEngine& engine, const QByteArray& qml, const QVariantMap& initialProperties = {},
                                          const QString& name = QStringLiteral("Test.qml"))
{
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/test/") + name));
    std::unique_ptr<QObject> made(component.createWithInitialProperties(initialProperties));
    if (!made)
        qWarning().noquote() << component.errorString();
    return made;
}

// The same from a QML file (a test's own, found with QFINDTESTDATA).
inline std::unique_ptr<QObject> createQmlFile(QQmlEngine& engine, const QString& file)
{
    QQmlComponent component(&engine, QUrl::fromLocalFile(file));
    std::unique_ptr<QObject> made(component.create());
    if (!made)
        qWarning().noquote() << component.errorString();
    return made;
}

// A prepared engine over a holder container, the test's own or one made from overrides, in which a
// test makes pieces of QML. What it makes must go before it.
class QmlHarness {
public:
    explicit QmlHarness(std::vector<Override> overrides = {})
        : m_ownContainer(std::make_unique<ProviderContainer>(std::move(overrides)))
        , m_container(m_ownContainer.get())
    {
        prepare();
    }
    explicit QmlHarness(ProviderContainer& container)
        : m_container(&container)
    {
        prepare();
    }
    QmlHarness(const QmlHarness&) = delete;
    QmlHarness& operator=(const QmlHarness&) = delete;
    ~QmlHarness()
    {
        // The engine's objects let go of their holders before the container goes.
        m_engine.reset();
        m_ownContainer.reset();
    }

    QQmlEngine& engine() { return *m_engine; }
    ProviderContainer& container() { return *m_container; }

    // A warning the test provokes on purpose: the first one matching is taken instead of failing.
    void expectWarning(const QRegularExpression& pattern) { m_expectedWarnings->append(pattern); }
    // Whether every expected warning came.
    bool expectedWarningsCame() const { return m_expectedWarnings->isEmpty(); }

    std::unique_ptr<QObject> create(const QByteArray& qml, const QVariantMap& initialProperties = {},
                                    const QString& name = QStringLiteral("Test.qml"))
    {
        return createQml(*m_engine, qml, initialProperties, name);
    }
    std::unique_ptr<QObject> createFile(const QString& file) { return createQmlFile(*m_engine, file); }

private:
    void prepare()
    {
        m_engine = std::make_unique<QQmlEngine>();
        prepareQmlEngine(*m_engine);
        failOnQmlWarnings(*m_engine, m_expectedWarnings);
        attachContainer(*m_engine, *m_container);
    }

    std::unique_ptr<ProviderContainer> m_ownContainer;
    ProviderContainer* m_container;
    ExpectedQmlWarnings m_expectedWarnings = std::make_shared<QList<QRegularExpression>>();
    std::unique_ptr<QQmlEngine> m_engine;
};

} // namespace lirafon::test

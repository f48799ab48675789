#include "sheet_outcome.h"

#include <QCoro/QCoroSignal>
#include <QQmlComponent>
#include <QQuickWindow>

namespace lirafon {

void SheetOutcome::settle(const QVariant& value)
{
    if (m_settled)
        return;
    m_settled = true;
    m_value = value;
}

void SheetOutcome::closed()
{
    if (m_closed)
        return;
    m_closed = true;
    emit finished();
}

QObject* openSheet(QQuickItem* opener, const QString& file, QVariantMap properties, SheetOutcome* outcome)
{
    return openSheet(opener, QUrl(QStringLiteral("qrc:/qt/qml/Lirafon/Widgets/") + file), std::move(properties), outcome);
}

QObject* openSheet(QQuickItem* opener, const QUrl& source, QVariantMap properties, SheetOutcome* outcome)
{
    QQmlEngine* engine = opener ? qmlEngine(opener) : nullptr;
    if (!engine || !opener->window()) {
        qWarning("openSheet: %s has no window to open in", qPrintable(source.toString()));
        return nullptr;
    }
    QQmlComponent component(engine, source);
    QObject* sheet = component.beginCreate(qmlContext(opener));
    if (!sheet) {
        qWarning("openSheet: %s", qPrintable(component.errorString()));
        return nullptr;
    }
    if (outcome) {
        QQmlEngine::setObjectOwnership(outcome, QQmlEngine::CppOwnership);
        // However the sheet goes (closed, or with the view that opened it), the wait ends.
        QObject::connect(sheet, &QObject::destroyed, outcome, &SheetOutcome::closed);
    }
    properties.insert(QStringLiteral("outcome"), QVariant::fromValue(outcome));
    component.setInitialProperties(sheet, properties);
    // Made as a child of the opener, the sheet finds the window's overlay as the sheets made by
    // createObject(item) do; it destroys itself once closed.
    sheet->setParent(opener);
    QQmlEngine::setObjectOwnership(sheet, QQmlEngine::JavaScriptOwnership);
    component.completeCreate();
    QMetaObject::invokeMethod(sheet, "open");
    return sheet;
}

QCoro::Task<QVariant> outcomeOf(std::shared_ptr<SheetOutcome> outcome)
{
    if (!outcome->isClosed())
        co_await qCoro(outcome.get(), &SheetOutcome::finished);
    co_return outcome->value();
}

} // namespace lirafon

/*
 * Opens the dialog as a sheet and waits for its outcome, reduced to a bool. The QML entry point
 * wraps the same coroutine, leaving `inRed` at its default of false.
 */
#include "confirm_dialog.h"

#include "sheet_outcome.h"

namespace lirafon {

QCoro::Task<bool> confirmDialog(QPointer<QQuickItem> opener, QString title, QString message, QString confirmLabel,
                                bool danger, bool inRed)
{
    auto outcome = std::make_shared<SheetOutcome>();
    if (!openSheet(opener, QStringLiteral("ConfirmDialog.qml"),
                   {{QStringLiteral("title"), title},
                    {QStringLiteral("message"), message},
                    {QStringLiteral("confirmLabel"), confirmLabel},
                    {QStringLiteral("danger"), danger},
                    {QStringLiteral("inRed"), inRed}},
                   outcome.get()))
        co_return false;
    // Only a real bool counts: toBool() alone would also turn the number 1 or the text "true" into
    // a yes.
    const QVariant answer = co_await outcomeOf(outcome);
    co_return answer.typeId() == QMetaType::Bool && answer.toBool();
}

QCoro::QmlTask CvDialogs::confirmDialog(QQuickItem* opener, const QString& title, const QString& message,
                                        const QString& confirmLabel, bool danger)
{
    // The values go in as parameters, which the coroutine keeps, not as captures, which would die
    // with the temporary lambda.
    return [](QPointer<QQuickItem> opener, QString title, QString message, QString confirmLabel,
              bool danger) -> QCoro::Task<QVariant> {
        co_return co_await lirafon::confirmDialog(opener, title, message, confirmLabel, danger);
    }(opener, title, message, confirmLabel, danger);
}

} // namespace lirafon

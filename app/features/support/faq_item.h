// The service's frequently asked questions, read once per run: a second visit of the page shows
// the same list without a new request. Questions and answers are plain text, shown as sent.
#pragma once

#include "core/state/state.h"
#include "core/utils/record_fields.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

namespace lirafon {

struct FaqItem {
    Q_GADGET
    Q_PROPERTY(QString question MEMBER question)
    Q_PROPERTY(QString answer MEMBER answer)

public:
    QString question;
    QString answer;

    LIRAFON_RECORD(FaqItem)
    static void fields(auto& field)
    {
        field("question", &FaqItem::question, anyValueAsText);
        field("answer", &FaqItem::answer, anyValueAsText);
    }
};

// In the order of the reply's items; none when it has no items.
QCoro::Task<QList<FaqItem>> loadFaq(RefHandle ref);
inline const auto faqProvider = FutureProvider<QList<FaqItem>>(loadFaq);

// Makes the support holders reachable from QML.
void registerSupportHolders();

} // namespace lirafon

// The search fields that Ctrl+F may focus, newest last: each top bar's field registers when it
// starts and unregisters when it goes.
#pragma once

#include "core/state/state.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

namespace lirafon {

class SearchFocusRegistry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SearchFocusRegistry comes from searchFocusProvider")

public:
    Q_INVOKABLE void add(QQuickItem* field);
    Q_INVOKABLE void unregister(QQuickItem* field);
    // Gives the keyboard focus to the newest field that still exists; nothing when there is none.
    Q_INVOKABLE void requestFocus();

    int count() const { return int(m_fields.size()); }

private:
    QList<QPointer<QQuickItem>> m_fields;
};

inline const auto searchFocusProvider =
    Provider<std::shared_ptr<SearchFocusRegistry>>([](RefHandle) { return std::make_shared<SearchFocusRegistry>(); });

} // namespace lirafon

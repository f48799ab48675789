// Browser-like back and forward for the desktop top bar. Back is the router's pop; forward pushes
// again the locations that back left. Any other navigation that opens a deeper page forgets them.
#pragma once

#include "router.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

namespace lirafon {

class NavHistory : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("NavHistory comes from navHistoryProvider")
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY changed)
    Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY changed)

public:
    explicit NavHistory(Router& router);
    ~NavHistory() override;

    bool canGoBack() const { return m_router && m_router->canPop(); }
    bool canGoForward() const { return !m_forward.isEmpty(); }
    const QStringList& forwardStack() const { return m_forward; }

    Q_INVOKABLE void back();
    Q_INVOKABLE void forward();
    // Stops following the router.
    void dispose();

signals:
    void changed();

private:
    void onRouteChanged();
    QString topLocation() const { return m_router->location(); }

    QPointer<Router> m_router;
    QStringList m_forward;   // newest last
    qsizetype m_depth = 0;
    bool m_forwarding = false;
    QMetaObject::Connection m_connection;
};

// One NavHistory over the router, for the whole run.
inline const auto navHistoryProvider = Provider<std::shared_ptr<NavHistory>>([](RefHandle ref) {
    auto history = std::make_shared<NavHistory>(*ref->watch(routerProvider));
    ref->onDispose([history] { history->dispose(); });
    return history;
});

} // namespace lirafon

// The client's one router: a stack of pages on the root navigator, one of which may be the shell,
// whose six branches each keep their own location while another is shown. Every navigation runs
// the redirect first; a location the redirect replaces is reached as by go.
#pragma once

#include "router_pages.h"

#include "core/state/state.h"

#include <QObject>
#include <QQmlEngine>

#include <array>
#include <functional>
#include <optional>

namespace lirafon {

class Router : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString location READ location NOTIFY changed)
    Q_PROPERTY(bool canPop READ canPop NOTIFY changed)
    Q_PROPERTY(bool shellShown READ shellShown NOTIFY changed)
    Q_PROPERTY(int currentBranch READ currentBranch NOTIFY changed)
    // Each branch's location and page properties: a route's arguments are whatever its screen takes.
    Q_PROPERTY(QVariantList branches READ branches NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel* pages READ pages CONSTANT)

public:
    static constexpr int kMaxRedirects = 5;
    static constexpr char kInitialLocation[] = "/splash";
    static constexpr char kNotFoundView[] = "RouterNotFoundView";
    static constexpr char kRedirectLoopView[] = "RouterRedirectLoopView";

    // The location to go to instead of the given path (matched path, no query), or none to stay.
    using Redirect = std::function<std::optional<QString>(const QString& path)>;

    explicit Router(Redirect redirect, const QString& initialLocation = QString::fromLatin1(kInitialLocation));

    // The router of the state-holder container attached to the engine; null without one.
    static Router* of(QQmlEngine* engine);
    static Router* create(QQmlEngine* engine, QJSEngine*) { return of(engine); }

    // Replaces the stack with the one the location describes.
    Q_INVOKABLE void go(const QString& location, const QVariant& extra = {});
    // Puts the location's page on top of the stack; a branch location shows the shell on that
    // branch.
    Q_INVOKABLE void push(const QString& location, const QVariant& extra = {});
    // Puts a screen on top of the stack as a page without a location of its own; the router's
    // location stays that of the page below it, and back pops it. `extra` and `properties` are a
    // route's arguments, whatever its screen takes. A chromed page keeps the shell's navigation
    // around it, as a page of the current section; another stands alone.
    Q_INVOKABLE void pushPage(const QString& screen, const QVariant& properties = {}, bool chromed = false);
    Q_INVOKABLE void pop();
    // The way out of the shown page: pops it, or, for a page outside the shell with nothing
    // beneath it (one opened alone, as by a link), goes to the home page. Nothing on the shell.
    Q_INVOKABLE void leave();
    // Takes the page out of the stack wherever it stands: popped when it is the top, removed from
    // beneath the pages above it otherwise (they stay as they are); nothing when it is gone.
    Q_INVOKABLE void remove(double pageId);
    // Shows another branch of the shell as it was left, or at its first location.
    Q_INVOKABLE void switchBranch(int index, bool toInitialLocation = false);
    // Runs the redirect again for the current location.
    Q_INVOKABLE void refresh();

    QString location() const;
    bool canPop() const { return m_pages.pages().size() > 1; }
    bool shellShown() const;
    int currentBranch() const { return m_currentBranch; }
    QVariantList branches() const;
    QAbstractItemModel* pages() { return &m_pages; }
    const QList<RouterPage>& stack() const { return m_pages.pages(); }
    // The page of a branch as it was last shown, or none before the branch is first visited.
    QString branchLocation(int index) const { return m_branchLocations.at(size_t(index)); }

signals:
    // After every change of the stack, the shown branch or a page's location.
    void changed();

private:
    struct Target {
        QString location;
        QVariant extra;
        bool redirected = false;
        bool loop = false;
    };

    Target resolve(const QString& location, const QVariant& extra) const;
    QList<RouterPage> stackFor(const Target& target);
    RouterPage pageFor(const MatchedLevel& level, const QString& location, const QVariant& extra);
    RouterPage viewPage(const char* view, const QString& location);
    void show(const QList<RouterPage>& stack);
    void followShownBranch(const QList<RouterPage>& stack);

    Redirect m_redirect;
    RouterPages m_pages;
    std::array<QString, RouteTable::kBranchCount> m_branchLocations;
    int m_currentBranch = 0;
    quint64 m_nextId = 1;
};

// The router, built once from the redirect rule and kept for the whole run.
extern const Provider<std::shared_ptr<Router>> routerProvider;

} // namespace lirafon

/*
 * Turns location strings into stacks of pages. A location passes through the redirect in
 * resolve(), becomes one page per matched route level in stackFor(), and reaches the navigator
 * through show(), which records the shell's branch, updates the page model and emits changed.
 * Pushing, popping and switching branches work on a copy of the stack and end in show() too; only
 * remove() edits the model in place. The page keys set here decide which rows the model keeps.
 */
#include "router.h"

#include "locations.h"

#include <QJSValue>

#include <algorithm>

namespace lirafon {

namespace {

// Objects that QML hands over arrive as script values; the routes read plain maps and lists.
QVariant plainExtra(const QVariant& extra)
{
    if (extra.metaType() == QMetaType::fromType<QJSValue>())
        return extra.value<QJSValue>().toVariant(QJSValue::ConvertJSObjects);
    return extra;
}

// The last level keeps the location text exactly as given; a level beneath it swaps in its own
// path and carries over the location's other parts.
QString levelLocation(const MatchedLevel& level, const Location& location, bool isLast, const QString& full)
{
    if (isLast)
        return full;
    Location own = location;
    own.path = level.path;
    return own.toString();
}

} // namespace

Router::Router(Redirect redirect, const QString& initialLocation)
    : m_redirect(std::move(redirect))
{
    // Gives each branch a location before its first visit, for switchBranch() and branches() to
    // match. It must precede show(), which overwrites the entry of the branch it shows.
    for (int index = 0; index < RouteTable::kBranchCount; ++index)
        m_branchLocations[size_t(index)] = RouteTable::branch(index).pattern;
    show(stackFor(resolve(initialLocation, {})));
}

Router* Router::of(QQmlEngine* engine)
{
    ProviderContainer* container = attachedContainer(engine);
    if (!container) {
        qWarning("Router: no ProviderContainer is attached to this QML engine");
        return nullptr;
    }
    Router* router = container->read(routerProvider).get();
    // The provider shares ownership of the router, so the QML engine must not delete it as well.
    QJSEngine::setObjectOwnership(router, QJSEngine::CppOwnership);
    return router;
}

Router::Target Router::resolve(const QString& location, const QVariant& extra) const
{
    Target target{location, plainExtra(extra)};
    // Five replacements are followed; if the redirect still names another path after the fifth,
    // redirects is 5 and the target is marked as a loop.
    for (int redirects = 0;; ++redirects) {
        const QString path = Location::parse(target.location).path;
        const std::optional<QString> next = m_redirect ? m_redirect(path) : std::nullopt;
        if (!next || *next == path)
            return target;
        if (redirects == kMaxRedirects) {
            target.loop = true;
            return target;
        }
        // The extra belonged to the location that was asked for, so the replacement starts without
        // it.
        target = Target{*next, {}, true};
    }
}

RouterPage Router::viewPage(const char* view, const QString& location)
{
    return RouterPage{m_nextId++, QStringLiteral("view:") + location, location, QString::fromLatin1(view),
                      PageFrame::bare, -1, {{QStringLiteral("location"), location}}};
}

RouterPage Router::pageFor(const MatchedLevel& level, const QString& location, const QVariant& extra)
{
    const Location parsed = Location::parse(location);
    const Route& route = *level.route;
    // The key is the matched path without the query, so going to the same path with another query
    // updates the page in its row instead of building a new one.
    RouterPage page{m_nextId++,   level.path, location, route.screen, route.frame, route.branch,
                    RouteTable::properties(level, parsed, extra)};
    // Every branch location is the one shell page, whatever branch it shows.
    if (route.isBranch())
        page.key = QStringLiteral("shell");
    return page;
}

QList<RouterPage> Router::stackFor(const Target& target)
{
    if (target.loop)
        return {viewPage(kRedirectLoopView, target.location)};
    const Location location = Location::parse(target.location);
    const QList<MatchedLevel> levels = RouteTable::match(location.path);
    if (levels.isEmpty())
        return {viewPage(kNotFoundView, target.location)};
    QList<RouterPage> stack;
    for (qsizetype i = 0; i < levels.size(); ++i) {
        const bool isLast = i == levels.size() - 1;
        stack.append(pageFor(levels[i], levelLocation(levels[i], location, isLast, target.location),
                             isLast ? target.extra : QVariant()));
    }
    return stack;
}

void Router::followShownBranch(const QList<RouterPage>& stack)
{
    // The topmost shell page decides which branch the shell shows, and where that branch is.
    for (auto page = stack.crbegin(); page != stack.crend(); ++page) {
        if (page->isShell()) {
            m_currentBranch = page->branch;
            m_branchLocations[size_t(page->branch)] = page->location;
            break;
        }
    }
}

void Router::show(const QList<RouterPage>& stack)
{
    // Done before the model changes, so views that react to its row signals already read the new
    // branch.
    followShownBranch(stack);
    m_pages.replace(stack);
    emit changed();
}

void Router::go(const QString& location, const QVariant& extra)
{
    show(stackFor(resolve(location, extra)));
}

void Router::push(const QString& location, const QVariant& extra)
{
    const Target target = resolve(location, extra);
    QList<RouterPage> top = stackFor(target);
    if (target.redirected || target.loop) {
        show(top);
        return;
    }
    // A pushed page is a page of its own, even where the same location is already on the stack.
    RouterPage page = top.takeLast();
    // With id 7 the key is "pushed:7", which matches neither a path nor "shell", so a later go()
    // replaces this page rather than reusing it.
    page.key = QStringLiteral("pushed:%1").arg(page.id);
    QList<RouterPage> stack = m_pages.pages();
    stack.append(page);
    show(stack);
}

void Router::pushPage(const QString& screen, const QVariant& properties, bool chromed)
{
    RouterPage page{m_nextId, {}, {}, screen, chromed ? PageFrame::chromed : PageFrame::bare, -1, plainExtra(properties).toMap()};
    page.key = QStringLiteral("page:%1").arg(m_nextId++);
    QList<RouterPage> stack = m_pages.pages();
    stack.append(page);
    show(stack);
}

void Router::pop()
{
    if (!canPop())
        return;
    QList<RouterPage> stack = m_pages.pages();
    stack.removeLast();
    show(stack);
}

void Router::leave()
{
    if (canPop())
        pop();
    else if (!shellShown())
        go(Locations::home());
}

void Router::remove(double pageId)
{
    const QList<RouterPage>& stack = m_pages.pages();
    const auto found = std::find_if(stack.begin(), stack.end(), [&](const RouterPage& page) { return double(page.id) == pageId; });
    if (found == stack.end())
        return;
    // pop() leaves a sole page in place, so the stack can't be emptied from here.
    if (std::next(found) == stack.end()) {
        pop();
        return;
    }
    // Going through show() would cost the pages above their rows: with A, B, C and B removed,
    // replace() keeps only A and inserts C anew. The branch is worked out again because the
    // removed page may have been the topmost shell page.
    m_pages.removeAt(int(found - stack.begin()));
    followShownBranch(m_pages.pages());
    emit changed();
}

void Router::switchBranch(int index, bool toInitialLocation)
{
    if (index < 0 || index >= RouteTable::kBranchCount)
        return;
    const QString location = toInitialLocation ? RouteTable::branch(index).pattern : m_branchLocations[size_t(index)];
    QList<RouterPage> stack = m_pages.pages();
    if (stack.isEmpty() || !stack.last().isShell()) {
        go(location);
        return;
    }
    // last() needs a match. A stored location is either the branch's own pattern or was taken from
    // a page built for a matched route.
    const QList<MatchedLevel> levels = RouteTable::match(Location::parse(location).path);
    RouterPage replacement = pageFor(levels.last(), location, {});
    // The old key, "pushed:" and a number for a pushed shell, lets replace() update the page in
    // its row.
    replacement.key = stack.last().key;
    stack.last() = replacement;
    show(stack);
}

void Router::refresh()
{
    // Without a redirect the stack is left alone, so pushed pages survive a refresh.
    const Target target = resolve(location(), {});
    if (target.redirected || target.loop)
        show(stackFor(target));
}

QString Router::location() const
{
    for (auto page = stack().crbegin(); page != stack().crend(); ++page) {
        if (!page->location.isEmpty())
            return page->location;
    }
    return {};
}

bool Router::shellShown() const
{
    return !stack().isEmpty() && stack().last().isShell();
}

QVariantList Router::branches() const
{
    QVariantList result;
    for (int index = 0; index < RouteTable::kBranchCount; ++index) {
        const QString& location = m_branchLocations[size_t(index)];
        const Location parsed = Location::parse(location);
        const QList<MatchedLevel> levels = RouteTable::match(parsed.path);
        result.append(QVariantMap{
            {QStringLiteral("location"), location},
            {QStringLiteral("screen"), RouteTable::branch(index).screen},
            {QStringLiteral("properties"), RouteTable::properties(levels.last(), parsed, {})},
        });
    }
    return result;
}

} // namespace lirafon

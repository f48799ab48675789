// What the controllers of the catalog's long lists share: loading the next page of a list that
// is already shown, and the list's rows as a model for QML in which a merged page or an added
// item inserts rows (a grid keeps its place) while a rebuild resets them.
#pragma once

#include "data/models/paged.h"
#include "data/models/paged_state.h"

#include "core/state/record_list_model.h"
#include "core/state/state.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>

namespace lirafon {

// S is the list's state (its `items`, `page` and `totalPages`); R the record of its rows.
template<class S, class R>
class PagedListController : public AsyncNotifier<S> {
public:
    QAbstractItemModel* itemsModel() { return &m_items; }

    // Loads the next page and appends it to the list as it then stands. Nothing happens while the
    // list is loading or failed, while a next page is being fetched, or after the last page; a
    // failed page is not reported (the list stays, and a later call asks for the page again), and
    // a page that arrives after the list was rebuilt is dropped. Two calls in one turn send one
    // request: the guard is set before the first wait.
    QCoro::Task<> loadNextPage()
    {
        const auto self = this->keepAlive();
        const RefHandle build = this->ref();
        const AsyncValue<S> before = this->state();
        const S* shown = before.valueOrNull();
        const std::optional<qint64> next = shown ? nextPageOf(*shown) : std::nullopt;
        if (!next || isLoadingMore(*shown))
            co_return;
        markLoadingMore(build);
        std::optional<Paged<R>> page;
        try {
            page = co_await fetchPage(build, *next);
        } catch (...) {
            // The page is asked for again by the next call.
        }
        if (!build->mounted())
            co_return;
        const AsyncValue<S> current = this->state();
        const S* standing = current.valueOrNull();
        if (!standing)
            co_return;
        show(page ? appended(*standing, *page) : withoutLoadingMore(*standing));
    }

protected:
    PagedListController() = default;

    // One page of the list, for the build of `build`.
    virtual QCoro::Task<Paged<R>> fetchPage(RefHandle build, qint64 page) = 0;
    // The number of the page after the list as shown, or none once its last page is shown.
    virtual std::optional<qint64> nextPageOf(const S& state) const = 0;
    virtual bool isLoadingMore(const S& state) const = 0;
    // Marks the list as fetching a next page for the build `build`.
    virtual void markLoadingMore(const RefHandle& build) = 0;
    virtual S withoutLoadingMore(S state) const = 0;
    // `state` followed by the next page, with that page's counters.
    virtual S appended(S state, const Paged<R>& next) const = 0;

    // A build's first page: the rows start over.
    S shownFirst(const RefHandle& build, S state)
    {
        if (build->mounted())
            m_items.resetRecords(state.items);
        return state;
    }
    // A new state of the current build, whose rows follow it row by row.
    void show(S state)
    {
        m_items.setRecords(state.items);
        this->setState(AsyncValue<S>::data(std::move(state)));
    }

private:
    RecordListModel<R> m_items;
};

// The next page of a list that counts its pages itself.
template<class S>
std::optional<qint64> nextPageAfter(const S& state)
{
    return state.page < state.totalPages ? std::optional(state.page + 1) : std::nullopt;
}

// A list whose state is a PagedState of its rows, which keeps the loading flag itself.
template<class R>
class PagedStateController : public PagedListController<PagedState<R>, R> {
protected:
    std::optional<qint64> nextPageOf(const PagedState<R>& state) const override { return nextPageAfter(state); }
    bool isLoadingMore(const PagedState<R>& state) const override { return state.loadingMore; }
    void markLoadingMore(const RefHandle&) override { this->show(this->state().value().copyWith(std::nullopt, true)); }
    PagedState<R> withoutLoadingMore(PagedState<R> state) const override { return state.copyWith(std::nullopt, false); }
    PagedState<R> appended(PagedState<R> state, const Paged<R>& next) const override { return state.appended(next); }
};

} // namespace lirafon

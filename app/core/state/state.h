// Observable state holders ("…Provider"): named, lazily created values that screens and other
// holders watch. A ProviderContainer owns the live ones; the composition root makes one with the
// root holders' services as overrides, and every test makes its own.
//
// Declaring a holder (in a header, `inline const auto` at namespace scope, so that every file sees
// the same holder). Builders take their Ref as a RefHandle and their key by value, and capture
// nothing; a coroutine builder's result is dropped if the holder was rebuilt or disposed meanwhile.
//
//   // A plain value, rebuilt when the repository holder changes:
//   inline const auto catalogRepositoryProvider = Provider<std::shared_ptr<CatalogRepository>>(
//       [](RefHandle ref) { return std::make_shared<CatalogRepository>(ref->watch(apiClientProvider)); });
//
//   // An asynchronous value (AsyncValue<T>: loading, data, error), one per key, refetched when the
//   // user signs in or out, disposed when nothing watches it:
//   inline const auto homeSectionsProvider = FutureProvider<QList<HomeSection>>::family<QString>(
//       [](RefHandle ref, QString platform) -> QCoro::Task<QList<HomeSection>> {
//           ref->watch(authProvider.select(&AuthState::isSignedIn));
//           const auto repository = ref->read(catalogRepositoryProvider);
//           co_return co_await repository->home(platform);
//       }).autoDispose();
//
//   // A controller: a QObject with a state and operations. build() gives the first state (for an
//   // AsyncNotifier, as a coroutine) and runs again, on the same object, when what it watches
//   // changes. An operation that waits keeps the controller alive and stops if its build ended:
//   class PostListController : public AsyncNotifier<Paged<PostCard>> {
//       Q_OBJECT
//   public:
//       QCoro::Task<Paged<PostCard>> build(RefHandle ref, PostListQuery query);
//       Q_INVOKABLE QCoro::QmlTask loadMore() { return loadNextPage(); }
//   private:
//       QCoro::Task<> loadNextPage()
//       {
//           const auto self = keepAlive();
//           const auto build = ref();
//           … co_await …;
//           if (build->mounted())
//               setState(…);
//       }
//   };
//   inline const auto postListProvider = NotifierProvider<PostListController>::family<PostListQuery>();
//   // C++ callers reach the controller with ref->read(postListProvider(query).notifier()).
//
//   // A stream: the builder connects its sources and passes each value to add():
//   inline const auto downloadsProvider = StreamProvider<QList<DownloadRow>>([](StreamRefHandle<QList<DownloadRow>> ref) {
//       auto* db = ref->read(downloadDbProvider);
//       QObject::connect(db, &DownloadDb::rowsChanged, ref->context(), [r = ref.get()](const QList<DownloadRow>& rows) { r->add(rows); });
//   });
//
// Inside a builder: ref->watch(x) (rebuild when x changes), ref->watch(x.select(&State::field))
// (rebuild only when that part changes), ref->read(x), ref->listen(x, callback),
// ref->invalidate(x), ref->invalidateSelf(), ref->onDispose(callback). Family keys need operator==
// and qHash; selected values need operator==.
//
// Reaching a holder from QML: register it with its own name in its module's registration function
// (core/core_holders.cpp and the like), which the application calls once
//   LIRAFON_REGISTER_HOLDER(homeSectionsProvider);
// and watch it with the Holder element (holder.h): value, loading, error, controller, refresh().
// Values cross as QVariant: records are Q_GADGET types. A view shows a holder's list of records
// through the HolderModel element (holder_model.h), whose `model` changes row by row.
#pragma once

#include "async_value.h"
#include "holder.h"
#include "holder_model.h"
#include "holder_registry.h"
#include "notifier.h"
#include "provider_container.h"
#include "providers.h"
#include "ref.h"
#include "state_errors.h"

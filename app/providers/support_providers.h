// The support area's holders: the repository, the user's tickets, single tickets by id, the ticket
// subjects and the account's devices. The tickets and the devices belong to the signed-in user and
// fetch anew when the user changes; a ticket read by id and the subjects are kept for the rest of
// the run, across users, until something invalidates them (nothing does for the subjects).
#pragma once

#include "auth_controller.h"

#include "data/repositories/support_repository.h"

#include "core/network/api_client_provider.h"
#include "core/state/state.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <memory>

namespace lirafon {

inline const auto supportRepositoryProvider = Provider<std::shared_ptr<SupportRepository>>(
    [](RefHandle ref) { return SupportRepository::create(ref->watch(apiClientProvider)); });

inline const auto ticketsProvider = FutureProvider<QList<Ticket>>([](RefHandle ref) -> QCoro::Task<QList<Ticket>> {
    ref->watch(authProvider.select(&AuthState::userId));
    co_return co_await ref->watch(supportRepositoryProvider)->tickets();
});

inline const auto ticketProvider = FutureProvider<Ticket>::family<qint64>([](RefHandle ref, qint64 id) -> QCoro::Task<Ticket> {
    co_return co_await ref->watch(supportRepositoryProvider)->ticket(id);
});

inline const auto ticketSubjectsProvider = FutureProvider<QStringList>([](RefHandle ref) -> QCoro::Task<QStringList> {
    co_return co_await ref->watch(supportRepositoryProvider)->ticketSubjects();
});

inline const auto devicesProvider = FutureProvider<QList<UserDevice>>([](RefHandle ref) -> QCoro::Task<QList<UserDevice>> {
    ref->watch(authProvider.select(&AuthState::userId));
    co_return co_await ref->watch(supportRepositoryProvider)->devices();
});

} // namespace lirafon

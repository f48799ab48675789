/*
 * Turns the repository's JSON entries into FaqItem records, and registers the provider that runs
 * this load.
 */
#include "faq_item.h"

#include "core/state/holder_registry.h"
#include "providers/app_config_providers.h"

namespace lirafon {

LIRAFON_RECORD_FUNCTIONS(FaqItem)

QCoro::Task<QList<FaqItem>> loadFaq(RefHandle ref)
{
    // The shared pointer keeps the repository alive while the coroutine is suspended on its
    // request.
    const std::shared_ptr<ConfigRepository> repository = ref->read(configRepositoryProvider);
    auto request = repository->faq();
    const QList<QJsonObject> items = co_await request;
    QList<FaqItem> faq;
    faq.reserve(items.size());
    for (const QJsonObject& item : items)
        faq.append(FaqItem::fromJson(item));
    co_return faq;
}

void registerSupportHolders()
{
    LIRAFON_REGISTER_HOLDER(faqProvider);
}

} // namespace lirafon

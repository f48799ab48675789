/*
 * Joins the product name and the site address into one text and passes it to the share channel,
 * without waiting for an outcome.
 */
#include "desktop_frame.h"

#include "core/config/env.h"
#include "core/config/product.h"

#include <lirafon/channels.h>
#include <lirafon/plugin_contract.h>

namespace lirafon {

namespace {

QCoro::Task<> share(QVariantMap arguments)
{
    try {
        co_await Channels::invoke(QString::fromLatin1(plugins::kShare), QStringLiteral("shareText"), arguments);
    } catch (...) {
        // Nothing to tell when the share facility is missing.
    }
}

} // namespace

QString DesktopFrame::shareAppText()
{
    return Product::name() + u'\n' + Env::instance().baseUrl;
}

void DesktopFrame::shareApp()
{
    // Nobody awaits this task, so share() has to catch every exception itself.
    share({{QStringLiteral("text"), shareAppText()}});
}

} // namespace lirafon

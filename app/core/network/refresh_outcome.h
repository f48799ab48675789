#pragma once

namespace lirafon {

// The result of renewing the session: new tokens stored; refused by the service (or nothing to
// renew); or the refresh request itself failed, so the tokens were kept.
enum class RefreshOutcome { ok, rejected, offline };

} // namespace lirafon

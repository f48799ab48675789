/*
 * Expands the record functions of the four sign-in answer types.
 */
#include "auth_results.h"

namespace lirafon {

LIRAFON_RECORD_FUNCTIONS(IdentifierCheck)
LIRAFON_RECORD_FUNCTIONS(OtpChallenge)
LIRAFON_RECORD_FUNCTIONS(OtpResult)
LIRAFON_RECORD_FUNCTIONS(ForgotChannel)

} // namespace lirafon

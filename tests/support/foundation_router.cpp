// The router holder of a test program that links the foundation alone. The program's own is made
// at its composition root, where the redirect rule over sign-in, configuration and onboarding
// lives; here the router redirects nowhere, and a test that needs a rule overrides the holder.
#include "core/router/router.h"

namespace lirafon {

const Provider<std::shared_ptr<Router>> routerProvider([](RefHandle) { return std::make_shared<Router>(Router::Redirect()); });

} // namespace lirafon

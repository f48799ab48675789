// How the library's toggles tell that the service refused a write: a refusal that needs sign-in
// goes as a login gate to PlayActions::handleGate, whose listener asks the user to sign in; any
// other refusal is told in a snackbar with the service's message, replacing the one shown.
#pragma once

namespace lirafon {

class ApiException;
class ProviderContainer;

// Without a container (its screen is gone) a sign-in refusal is dropped.
void tellLibraryRefusal(ProviderContainer* holders, const ApiException& refusal);

} // namespace lirafon

// A stand-in for one native plug-in: the same registration entry as the real library, which notes
// the registrar it was given. Built once per plug-in with its entry and name defined.
#include <lirafon/plugin_registrar.h>

#include "../support/observations.h"
#include "../support/test_registrar.h"

#include <string>

LIRAFON_PLUGIN_ENTRY(LIRAFON_TEST_PLUGIN_ENTRY)
{
    Observe(std::string("plugin ") + LIRAFON_TEST_PLUGIN_NAME + " registrar=" + (registrar ? registrar->name : "(none)"));
}

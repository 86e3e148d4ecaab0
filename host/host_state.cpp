// HostState, the plug-in's one record of its module and start-up: defined apart from the
// entry point, so that programs which use the settings code without the script hook
// (the INI checker) do not pull in the entry point and its hook imports.
#include "host/host.h"

HostState hostState;

#pragma once

// The configuration object crosses the boundary with the main program, so
// its layout lives with the other host objects.
#include "host/configsistema.h"

// Results live in engine/platform/Result.h, under the engine's lowest layer; this name stays for the
// engine and game files that include it from here.
#pragma once

#include "engine/platform/Result.h"

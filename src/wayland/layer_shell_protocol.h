#pragma once
// The layer shell's generated client code, for C++: its header names a
// parameter `namespace`, which C++ reserves.

#define namespace layer_namespace
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#undef namespace

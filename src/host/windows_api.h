#pragma once

// The Win32 API as the Windows host layer uses it: without the min and max
// macros, which break std::min and std::max, and without the parts of
// <windows.h> that it does not need.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

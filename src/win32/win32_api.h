#pragma once

// The Win32 API as the native window uses it: the wide-character functions
// under their plain names, without the min and max macros, which break
// std::min and std::max.
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

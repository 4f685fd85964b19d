// The library includes the power header by its Windows SDK name; mingw-w64
// ships it in lower case, and the cross build runs on a case-sensitive file
// system.
#pragma once
#include <powrprof.h>

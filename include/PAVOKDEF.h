/* SPDX-License-Identifier: MIT */
/* PAVOKDEF: what Pavok's public headers share. PAVOK_API marks the names a shared
 * build of the library exports; everything else in it is hidden. PAVOKVER.h, made
 * from the project version, gives the version of these headers. */
#ifndef PAVOKDEF_H
#define PAVOKDEF_H

#include "PAVOKVER.h"

#if defined(__GNUC__) || defined(__clang__)
#define PAVOK_API __attribute__((visibility("default")))
#else
#define PAVOK_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The version of the library the program runs with, "MAJOR.MINOR.PATCH"; a shared
 * library may be newer than the headers the program was built with. */
PAVOK_API const char* PavokVersion(void);

#ifdef __cplusplus
}
#endif

#endif /* PAVOKDEF_H */

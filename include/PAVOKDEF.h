/* PAVOKDEF: what Pavok's public headers share. PAVOK_API marks the names a shared
 * build of the library exports; everything else in it is hidden. */
#ifndef PAVOKDEF_H
#define PAVOKDEF_H

#if defined(__GNUC__) || defined(__clang__)
#define PAVOK_API __attribute__((visibility("default")))
#else
#define PAVOK_API
#endif

#endif /* PAVOKDEF_H */

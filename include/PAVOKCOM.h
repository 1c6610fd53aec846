/* SPDX-License-Identifier: MIT */
/* PAVOKCOM: the common block and the seven mouse routines of Pavok.
 * Usable from C and from C++. Every value is a 16-bit signed integer; true is -1. */
#ifndef PAVOKCOM_H
#define PAVOKCOM_H

#include <stdint.h>

#include "PAVOKDEF.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Shared by the application and the library; the library writes all four. */
typedef struct PavokCommon {
  int16_t PavokComInt; /* -1 once PavokInt found mouse hardware and driver, else 0 */
  int16_t PavokComCsr; /* cursor state last given to PavokSet, unchanged */
  int16_t PavokComPen; /* light-pen state last given to PavokPen, unchanged */
  int16_t PavokComRC;  /* result of the last call: 0 ok, -1 no mouse, 1-4 bad parameter */
} PavokCommon;

extern PAVOK_API PavokCommon Pavok;

PAVOK_API void PavokInt(int16_t* Ck, int16_t* Buttons);
PAVOK_API void PavokCsr(int16_t CType, int16_t Parm1, int16_t Parm2);
PAVOK_API void PavokKey(int16_t* Mk, int16_t* PRow, int16_t* PCol, int16_t* RRow, int16_t* RCol);
PAVOK_API void PavokLoc(int16_t Row, int16_t Col);
PAVOK_API void PavokPen(int16_t MPen);
PAVOK_API void PavokSet(int16_t Set);
PAVOK_API void PavokWin(int16_t ULRow, int16_t ULCol, int16_t LRRow, int16_t LRCol);

/* A result code in words, for messages: a static English text, never NULL, also
 * for a code no routine gives ("unknown result code"). */
PAVOK_API const char* PavokResultText(int16_t code);

#ifdef __cplusplus
} /* extern "C" */

/* C++: the routines with outputs take references. */
inline void PavokInt(int16_t& Ck, int16_t& Buttons) { PavokInt(&Ck, &Buttons); }
inline void PavokKey(int16_t& Mk, int16_t& PRow, int16_t& PCol, int16_t& RRow, int16_t& RCol) {
  PavokKey(&Mk, &PRow, &PCol, &RRow, &RCol);
}
#endif

#endif /* PAVOKCOM_H */

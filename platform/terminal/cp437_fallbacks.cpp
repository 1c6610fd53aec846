// SPDX-License-Identifier: MIT
#include "platform/terminal/cp437_fallbacks.h"

namespace pavok {
namespace {

// One character per code, 32 to a row.
constexpr std::string_view kStandIns =
    " oo****oooomfdd*><|!PS_|^v><L-^v"   // 0x00
    " !\"#$%&'()*+,-./0123456789:;<=>?"  // 0x20
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"  // 0x40
    "`abcdefghijklmnopqrstuvwxyz{|}~^"   // 0x60
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"   // 0x80
    "aiounNao?--%%!<>###|++++++|+++++"   // 0xA0
    "++++-++++++++=+++++++++++++#####"   // 0xC0
    "aBGpEsutFOOd8fen=+><||/~o..vn2# ";  // 0xE0
static_assert(kStandIns.size() == 256);

struct Drawn {
  std::uint8_t code;
  char names[3];
  bool box;
};

// VT100 names: q horizontal, x vertical, l k m j the corners (upper left, upper
// right, lower left, lower right), t u w v the tees (pointing right, left, down,
// up), n the cross; ` diamond, a checkerboard, h board, 0 block, f degree,
// g plus/minus, y z less/greater or equal, { pi, } pound, ~ bullet, + , - . arrows.
constexpr Drawn kDrawn[] = {
    {0x04, "`", false}, {0x07, "~", false}, {0x18, "-", false},  {0x19, ".", false}, {0x1A, "+", false},
    {0x1B, ",", false}, {0x9C, "}", false}, {0xB0, "ha", false}, {0xB1, "a", false}, {0xB2, "a", false},
    {0xB3, "x", true},  {0xB4, "u", true},  {0xB5, "u", true},   {0xB6, "u", true},  {0xB7, "k", true},
    {0xB8, "k", true},  {0xB9, "u", true},  {0xBA, "x", true},   {0xBB, "k", true},  {0xBC, "j", true},
    {0xBD, "j", true},  {0xBE, "j", true},  {0xBF, "k", true},   {0xC0, "m", true},  {0xC1, "v", true},
    {0xC2, "w", true},  {0xC3, "t", true},  {0xC4, "q", true},   {0xC5, "n", true},  {0xC6, "t", true},
    {0xC7, "t", true},  {0xC8, "m", true},  {0xC9, "l", true},   {0xCA, "v", true},  {0xCB, "w", true},
    {0xCC, "t", true},  {0xCD, "q", true},  {0xCE, "n", true},   {0xCF, "v", true},  {0xD0, "v", true},
    {0xD1, "w", true},  {0xD2, "w", true},  {0xD3, "m", true},   {0xD4, "m", true},  {0xD5, "l", true},
    {0xD6, "l", true},  {0xD7, "n", true},  {0xD8, "n", true},   {0xD9, "j", true},  {0xDA, "l", true},
    {0xDB, "0", false}, {0xE3, "{", false}, {0xF1, "g", false},  {0xF2, "z", false}, {0xF3, "y", false},
    {0xF8, "f", false}, {0xF9, "~", false}, {0xFA, "~", false},
};

}  // namespace

LineDrawingNames Cp437LineDrawing(std::uint8_t code) {
  for (const Drawn& d : kDrawn)
    if (d.code == code) return {d.names, d.box};
  return {};
}

char Cp437AsciiStandIn(std::uint8_t code) { return kStandIns[code]; }

}  // namespace pavok

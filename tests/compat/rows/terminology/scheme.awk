# SPDX-License-Identifier: MIT
# Terminology's Default colour scheme, decoded by eet -d, with the theme's
# colours: the background, and in each block the default text and the inverse.
function hex(h, i,   d, n, k) {
  d = tolower(substr(h, 2 + 2 * i, 2)); n = 0
  for (k = 1; k <= 2; k++) n = n * 16 + index("0123456789abcdef", substr(d, k, 1)) - 1
  return n
}
/group "[A-Za-z_0-9]+" struct/ { depth++; name[depth] = $2 }
/^ *}/ { depth-- }
/value "md.name"/ { sub(/"Default"/, "\"" scheme "\"") }
/value "[rgb]" uchar/ {
  colour = ""
  if (depth == 3 && name[2] == "\"bg\"") colour = back
  if (depth == 5 && name[3] == "\"Color_Block\"") {
    if (name[4] == "\"def\"" || name[4] == "\"inverse_bg\"") colour = fore
    if (name[4] == "\"inverse_fg\"") colour = back
  }
  if (colour != "") {
    i = index("rgb", substr($2, 2, 1)) - 1
    sub(/uchar: [0-9]+;/, "uchar: " hex(colour, i) ";")
  }
}
{ print }

// SPDX-License-Identifier: MIT
// PAVOKTST.h: reading the screen back.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "PAVOKTST.h"
#include "platform/console/cp437.h"
#include "testkit/session.h"

namespace pavok::kit {
namespace {

// The row's characters, code 0 as the blank it shows, trailing blanks left out.
std::string RowText(const VideoMemory& cells, int row, bool utf8) {
  std::string text = cells.RowText(row);
  for (char& c : text)
    if (c == '\0') c = ' ';
  while (!text.empty() && text.back() == ' ') text.pop_back();
  // Blanks are trimmed while a character is still one byte; the UTF-8 text can be longer than the
  // row has columns.
  return utf8 ? Utf8FromCp437(text) : text;
}

// Returns the length without the final NUL, which must fit as well: 80 bytes of text need a size
// of 81. Text that does not fit is refused whole, with the buffer untouched.
int CopyOut(const std::string& text, char* out, int size) {
  if (!out || size < 0 || text.size() + 1 > static_cast<std::size_t>(size)) return PAVOK_TEST_ERROR;
  std::memcpy(out, text.c_str(), text.size() + 1);
  return static_cast<int>(text.size());
}

std::string ScreenText(const VideoMemory& cells) {
  std::string text;
  // The last row gets its line break too, and a blank row is a line break alone.
  for (int row = 1; row <= cells.Rows(); ++row) text += RowText(cells, row, true) + "\n";
  return text;
}

std::string WithoutTrailingBlanks(std::string_view line) {
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  return std::string(line);
}

}  // namespace
}  // namespace pavok::kit

// The size counts bytes, not columns: 80 box-drawing characters in UTF-8 take 240 bytes and the
// NUL.
extern "C" int PavokTestRow(int row, char* text, int size, int encoding) {
  const auto view = pavok::kit::ViewedScreen();
  if (!view || row < 1 || row > view->cells->Rows()) return PAVOK_TEST_ERROR;
  if (encoding != PAVOK_TEST_CP437 && encoding != PAVOK_TEST_UTF8) return PAVOK_TEST_ERROR;
  return pavok::kit::CopyOut(pavok::kit::RowText(*view->cells, row, encoding == PAVOK_TEST_UTF8), text, size);
}

extern "C" int PavokTestScreen(char* text, int size) {
  const auto view = pavok::kit::ViewedScreen();
  if (!view) return PAVOK_TEST_ERROR;
  return pavok::kit::CopyOut(pavok::kit::ScreenText(*view->cells), text, size);
}

// Returns 0 when all rows match, else the number of the first row that differs, counted from 1.
// The expected text is UTF-8, as the screen's rows are converted before they are compared.
extern "C" int PavokTestCompareScreen(const char* expected) {
  const auto view = pavok::kit::ViewedScreen();
  if (!view || !expected) return PAVOK_TEST_ERROR;
  std::vector<std::string> want;
  std::string_view rest(expected);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    want.push_back(pavok::kit::WithoutTrailingBlanks(rest.substr(0, end)));
    // A final line break adds no empty line: "A\n" is one line, while "A\n\nB" is three.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  const int rows = view->cells->Rows();
  // Extra lines are an error even when they are blank.
  if (want.size() > static_cast<std::size_t>(rows)) return PAVOK_TEST_ERROR;
  // Rows the expected text leaves out become empty strings, so the screen must be blank there.
  want.resize(static_cast<std::size_t>(rows));
  for (int row = 1; row <= rows; ++row) {
    const std::string got = pavok::kit::RowText(*view->cells, row, true);
    const std::string& wanted = want[static_cast<std::size_t>(row - 1)];
    if (got == wanted) continue;
    std::fprintf(stderr, "screen differs at row %d\n   got: [%s]\n  want: [%s]\n", row, got.c_str(), wanted.c_str());
    return row;
  }
  return 0;
}

extern "C" int PavokTestCell(int row, int col, unsigned char* ch, unsigned char* attr) {
  const auto view = pavok::kit::ViewedScreen();
  if (!view || row < 1 || row > view->cells->Rows() || col < 1 || col > view->cells->Cols()) return PAVOK_TEST_ERROR;
  const pavok::Cell& cell = view->cells->at(row, col);
  // The cell's code as stored, so a 0 can be told from a space here, unlike in the row text.
  if (ch) *ch = cell.ch;
  if (attr) *attr = cell.attr;
  return PAVOK_TEST_OK;
}

extern "C" int PavokTestMouseCursor(int* row, int* col) {
  const auto view = pavok::kit::ViewedScreen();
  if (!view) return PAVOK_TEST_ERROR;
  // The position is given even while the cursor is hidden; only the result tells whether it shows.
  if (row) *row = view->mouse.row;
  if (col) *col = view->mouse.col;
  return view->mouse.visible ? 1 : 0;
}

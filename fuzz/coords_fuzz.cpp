// libFuzzer target: the coordinate-list reader of `lumtar-cli verify
// --coords` on arbitrary bytes. Beyond the sanitizers it checks what the
// reader promises: a list is either well-formed (blocks, each with points
// within 1,000,000 mm, no error) or refused with the number of a line that
// exists and a short, printable sentence; never both.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/coordinate_list_reader.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "coords_fuzz: %s\n", what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const lumtar::app::ListReading r = lumtar::app::ReadCoordinateList(bytes);
  std::size_t line_ends = 0;
  for (std::size_t i = 0; i < size; ++i)
    if (bytes[i] == '\n' ||
        (bytes[i] == '\r' && (i + 1 == size || bytes[i + 1] != '\n')))
      ++line_ends;
  if (r.error_line != 0) {
    if (!r.blocks.empty() || !r.header.empty())
      Fail("a refused list keeps blocks or a header");
    if (r.error_line < 0 ||
        static_cast<std::size_t>(r.error_line) > line_ends + 2)
      Fail("the error names a line beyond the list");
    if (r.error.empty() || r.error.size() > 200)
      Fail("the error is not one short sentence: " +
           std::to_string(r.error.size()) + " bytes");
    for (const char c : r.error)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
        Fail("a control character in the error");
    return 0;
  }
  if (r.blocks.empty()) Fail("a well-formed list without blocks");
  for (const lumtar::app::ListBlock& b : r.blocks) {
    if (b.points.empty()) Fail("a block without points: " + b.name);
    if (b.line < 1) Fail("a block without a line number");
    for (const auto& p : b.points)
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 1e6 ||
          std::fabs(p.y) > 1e6)
        Fail("a point beyond the limit in " + b.name);
  }
  return 0;
}

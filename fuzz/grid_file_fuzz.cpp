// libFuzzer target: the grid reader's file path. The input is one or two
// grid texts; each is read from a file (a memory file, through its /proc
// path) in small blocks and, from a size the first byte chooses, in two
// halves on two threads, and the second grid, when there is one, is joined
// to the first. Input: byte 0 chooses the block size (1..4 KiB), the split
// size and whether there are two grids; the rest is the text, the two
// grids parted by the first "\n@@\n". Beyond the sanitizers the target
// checks what the reader promises:
// - the file read in blocks and halves gives exactly what the whole text
//   in memory gives: the same grid, cell by cell, or the same message;
// - a joined grid holds, on the first grid's cells, the first grid's
//   heights where it has any, and never more cells than the two together.

#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scripted_ui.h"
#include "terrain/elevation_grid.h"

namespace {

using lumtar::platform::ScriptedUi;
using lumtar::terrain::ElevationGrid;
using lumtar::terrain::GridReading;

// A file holding `text`, named by a path the reader can open.
class MemoryFile {
 public:
  explicit MemoryFile(std::string_view text)
      : fd_(memfd_create("grid", MFD_CLOEXEC)) {
    if (fd_ < 0) std::abort();
    std::size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = write(fd_, text.data() + done, text.size() - done);
      if (n <= 0) std::abort();
      done += static_cast<std::size_t>(n);
    }
  }
  ~MemoryFile() { close(fd_); }
  std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }

 private:
  int fd_;
};

std::vector<std::string> Texts(const ScriptedUi& ui) {
  std::vector<std::string> t;
  for (const auto& m : ui.shown) t.push_back(m.text);
  return t;
}

bool SameGrid(const ElevationGrid& a, const ElevationGrid& b) {
  if (a.ncols != b.ncols || a.nrows != b.nrows || a.west != b.west ||
      a.bottom != b.bottom || a.cellsize != b.cellsize ||
      a.rows_present() != b.rows_present() ||
      a.cells_stored() != b.cells_stored())
    return false;
  for (int r = 0; r < a.rows_present(); ++r) {
    int la = 0, lb = 0;
    const std::int16_t* ra = a.RowData(r, la);
    const std::int16_t* rb = b.RowData(r, lb);
    if (la != lb) return false;
    for (int c = 0; c < la; ++c)
      if (ra[c] != rb[c]) return false;
    if (a.RowHighest(r) != b.RowHighest(r) || a.RowLowest(r) != b.RowLowest(r))
      return false;
  }
  return true;
}

// Reads `text` both ways and checks that they agree; the grid read.
std::optional<ElevationGrid> ReadBothWays(std::string_view text,
                                          const GridReading& reading) {
  const auto language = lumtar::texts::Language::kEnglish;
  const MemoryFile file(text);
  ScriptedUi from_file, from_text;
  auto read = lumtar::terrain::ReadElevationGrid(file.path(), from_file,
                                                 language, {}, reading);
  const auto parsed = lumtar::terrain::ParseElevationGrid(
      text, from_text, language, file.path());
  if (read.has_value() != parsed.has_value()) std::abort();
  if (Texts(from_file) != Texts(from_text)) std::abort();
  if (read && !SameGrid(*read, *parsed)) std::abort();
  if (read && read->cells_stored() > text.size() / 2 + 1) std::abort();
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  const std::string_view input(reinterpret_cast<const char*>(data + 1),
                               size - 1);
  GridReading reading;
  reading.block_bytes = std::size_t{1024} << (choice & 3);
  reading.split_bytes = std::int64_t{1} << ((choice >> 2) & 15);
  const bool two = choice & 0x40;
  const std::size_t part = two ? input.find("\n@@\n") : std::string_view::npos;
  const std::string_view first_text = input.substr(0, part);
  const auto first = ReadBothWays(first_text, reading);
  if (part == std::string_view::npos || !first) return 0;
  const auto second = ReadBothWays(input.substr(part + 4), reading);
  if (!second) return 0;
  ScriptedUi ui;
  const auto joined = lumtar::terrain::JoinGrids(
      *first, *second, ui, lumtar::texts::Language::kEnglish);
  if (!joined) return 0;
  if (joined->cells_stored() >
      static_cast<std::size_t>(first->ncols) * first->nrows +
          static_cast<std::size_t>(second->ncols) * second->nrows)
    std::abort();
  // The first grid's cells in the joined one.
  const long long dc =
      std::llround((first->west - joined->west) / joined->cellsize);
  const long long dr =
      std::llround((joined->Top() - first->Top()) / joined->cellsize);
  for (int r = 0; r < first->rows_present(); ++r)
    for (int c = 0; c < first->ncols; ++c) {
      const std::int16_t h = first->At(r, c);
      if (h != lumtar::terrain::kNoData &&
          joined->At(static_cast<int>(r + dr), static_cast<int>(c + dc)) != h)
        std::abort();
    }
  return 0;
}

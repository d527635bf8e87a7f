#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/ui.h"
#include "texts/language.h"

namespace lumtar::terrain {

// The height of a cell that holds no data (the file's NODATA_value, a value
// outside the 16-bit range, or a cell the file does not give).
inline constexpr std::int16_t kNoData = INT16_MIN;

// An elevation grid in geographic coordinates: nrows rows of ncols heights
// (metres), row 0 the northernmost. Cell (row, col) stands for the point at
// its centre: longitude west + (col + 0.5) * cellsize (east positive),
// latitude top - (row + 0.5) * cellsize. Only the heights the file gives
// are stored: rows are kept as far as they go (at most ncols heights), and
// rows the file does not give are absent, so the memory follows the data,
// never the header's claim.
class ElevationGrid {
 public:
  int ncols = 0;
  int nrows = 0;
  double west = 0;      // xllcorner, degrees, east positive
  double bottom = 0;    // yllcorner, degrees
  double cellsize = 0;  // degrees
  double Top() const { return bottom + nrows * cellsize; }
  double East() const { return west + ncols * cellsize; }

  // Height of cell (row, col) in metres, kNoData outside the grid or where
  // the file gives none.
  std::int16_t At(int row, int col) const {
    if (row < 0 || col < 0 || row >= rows_present() || col >= ncols)
      return kNoData;
    const std::uint32_t begin = row_start_[row];
    const std::uint32_t length = row_start_[row + 1] - begin;
    return static_cast<std::uint32_t>(col) < length ? heights_[begin + col]
                                                    : kNoData;
  }
  // The stored heights of `row` (possibly fewer than ncols; none for an
  // absent row).
  const std::int16_t* RowData(int row, int& length) const;
  int rows_present() const { return static_cast<int>(row_start_.size()) - 1; }
  // The length of the longest stored row: columns beyond hold no data.
  int columns_present() const { return columns_present_; }
  // The highest and the lowest height stored in `row` (kNoData aside);
  // highest < lowest when the row holds no height.
  std::int16_t RowHighest(int row) const { return row_highest_[row]; }
  std::int16_t RowLowest(int row) const { return row_lowest_[row]; }
  std::size_t cells_stored() const { return heights_.size(); }

  // Building: rows are appended in order, north first.
  void Reserve(std::size_t cells, std::size_t rows);
  void AppendRow(const std::int16_t* data, std::size_t length);
  std::vector<std::int16_t>& heights() { return heights_; }
  // Ends the row begun by appending to heights() directly.
  void CloseRow();

 private:
  std::vector<std::int16_t> heights_;
  std::vector<std::uint32_t> row_start_{0};
  std::vector<std::int16_t> row_highest_, row_lowest_;
  int columns_present_ = 0;
};

// The largest grid we accept (cells as the header announces them): a
// hundred million heights, seven one-second tiles.
inline constexpr std::int64_t kMaxGridCells = 100'000'000;

// Reads an ESRI ASCII grid from its text. The header lines are read by
// keyword (ncols, nrows, xllcorner or xllcenter, yllcorner or yllcenter,
// cellsize, NODATA_value; any order, any case; a missing NODATA_value is
// -9999; ncols at most a million), numbers take "." or "," as the decimal
// mark. Then exactly nrows
// lines of exactly ncols numbers (separated by blanks or tabs); a grid of
// nrows = ...01 rows (3601 for one-second tiles) drops its first data row.
// A height equal to NODATA_value, or beyond +-32767 (counted, and named in
// one warning), holds no data; decimals are rounded to whole metres.
// Anything else that does not match the header (a short or long row, a
// word that is no number, rows missing or too many, an empty line between
// rows, a bad header value) gives "Cannot find solution!0" with `name`,
// the line and what is wrong, and nullopt: a grid is read exactly as
// written or not at all.
std::optional<ElevationGrid> ParseElevationGrid(std::string_view text,
                                                platform::Ui& ui,
                                                texts::Language language,
                                                std::string_view name = "grid");
// Called now and then on the calling thread with the fraction done (0..1);
// returning false cancels the work.
using Progress = std::function<bool(double fraction)>;

// How a file is read: in blocks of `block_bytes` (the memory used besides
// the heights), and in two halves on two threads from `split_bytes` of
// data rows on. Tests and fuzzing use small values to reach both paths
// with small files.
struct GridReading {
  std::size_t block_bytes = std::size_t{4} << 20;
  std::int64_t split_bytes = std::int64_t{8} << 20;
};

// The same from a file, read in blocks (never the whole text at once, so a
// file of one endless line takes no more memory than a short one). A file
// that cannot be opened or read names the file and the system's reason
// after "Cannot find solution!0". `progress` hears the fraction of the
// file read after each block; a cancel gives nullopt and no message.
std::optional<ElevationGrid> ReadElevationGrid(
    const std::filesystem::path& file, platform::Ui& ui,
    texts::Language language, const Progress& progress = {},
    const GridReading& reading = {});

// Joins grid `b` to grid `a`: both must have the same cell size, lie on the
// same lattice and together fill their common bounding box except for at
// most what they leave out themselves (neighbours side by side, or
// overlapping). Where both hold a height, `a`'s counts. A grid that does not
// adjoin gives a message and nullopt.
std::optional<ElevationGrid> JoinGrids(const ElevationGrid& a,
                                       const ElevationGrid& b, platform::Ui& ui,
                                       texts::Language language);

}  // namespace lumtar::terrain

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "terrain/elevation_grid.h"
#include "texts/language.h"

namespace lumtar::terrain {

// What makes a grid text unusable: the line (1-based; in a continuation
// counted from its own first line) and the cause, in the parser's language.
struct GridFault {
  long long line = 0;
  std::string cause;
};

// The longest header line, and the longest number, we read.
inline constexpr std::size_t kMaxHeaderLine = 256;
inline constexpr std::size_t kMaxNumberLength = 40;

// Reads an ESRI ASCII grid text as it arrives in blocks. The header lines
// by keyword; then exactly nrows lines of exactly ncols numbers each,
// separated by blanks or tabs; empty lines only between the header and the
// first row and after the last. Lines end in LF, CR LF or (when the first
// line does) CR alone. The first fault ends the reading: its line and cause
// are kept, no row is ever shifted or guessed. The memory held is the
// heights read plus at most a number's worth of text: a line of any length
// streams through.
class GridParser {
 public:
  // `size_hint`: bytes of text to come (bounds what is reserved).
  GridParser(texts::Language language, std::size_t size_hint);

  // A parser for the data lines that follow the lines `first` will have
  // read: the header values of `first` (whose header has been read), none
  // of its rows; its line numbers start at 1 with its own first line.
  static GridParser Continuation(const GridParser& first,
                                 std::size_t size_hint);

  // Reads `text` from its start and returns the bytes used; the rest (at
  // most part of a line of the header or one number) must be offered again
  // with more text after it. With `at_end` the text ends there. Stops at a
  // fault and, with `header_only`, before the first data line.
  std::size_t Consume(std::string_view text, bool at_end,
                      bool header_only = false);
  bool failed() const { return failed_; }
  bool in_data() const { return in_data_; }
  // The line-end character of the text ('\n', or '\r' for CR alone).
  char line_end() const { return eol_; }

  // Once the text has ended: closes a last line that has no line end.
  void EndText();

  // Takes the rows `next` (a continuation of this parser, after its
  // EndText) read, checks how
  // the two join (rows beyond nrows, an empty line between rows) and takes
  // over its fault when this parser has none.
  void Append(GridParser& next);

  // Once the text has ended: the grid, or nullopt with fault() set.
  std::optional<ElevationGrid> Finish();
  const GridFault& fault() const { return fault_; }
  // Heights beyond +-32767 read as missing: how many, and the first line.
  long long out_of_range() const { return out_of_range_; }
  long long first_out_of_range_line() const { return first_out_of_range_; }

 private:
  struct HeaderValue {
    bool given = false;
    std::string name;  // the keyword as written
    double value = 0;
    long long line = 0;
    std::string text;
  };
  std::size_t ConsumeHeader(std::string_view text, std::size_t pos, bool at_end,
                            bool header_only, bool& stop);
  std::size_t ConsumeData(std::string_view text, std::size_t pos, bool at_end);
  void HeaderLine(std::string_view line);
  bool StartData();
  void BeginRow();
  void EndLine();
  void Store(double value, bool whole, long long whole_value);
  void Fail(long long line, std::string cause);
  void ReserveRows();
  void SetLineEnd(char eol);

  texts::Language language_;
  std::size_t size_hint_;
  ElevationGrid grid_;
  bool in_data_ = false;
  bool failed_ = false;
  bool continuation_ = false;
  bool at_start_ = true;  // nothing of the text read yet
  GridFault fault_;
  HeaderValue ncols_, nrows_, x_, y_, cellsize_, nodata_value_;
  bool x_centre_ = false, y_centre_ = false;
  double nodata_ = -9999;
  bool nodata_whole_ = true;
  long long nodata_int_ = -9999;
  int header_nrows_ = 0;  // as the header says it
  bool skip_first_row_ = false;
  char eol_ = '\n';
  // Per byte: 0 a character of a number, 1 a blank, 2 the line end.
  unsigned char kind_[256] = {};
  long long line_ = 1;        // the line being read
  long long rows_read_ = 0;   // rows stored
  long long rows_seen_ = 0;   // data lines, the dropped first one included
  long long rows_begun_ = 0;  // data lines begun (the last may have failed)
  long long first_row_line_ = 0;
  bool row_started_ = false;
  int row_count_ = 0;  // heights in the line being read
  int row_room_ = 0;   // room for them in the heights
  std::size_t row_begin_ = 0;
  long long pending_blank_ = 0;  // first empty line after a row
  long long leading_blank_ = 0;  // continuation: one before its first row
  long long out_of_range_ = 0, first_out_of_range_ = 0;
};

}  // namespace lumtar::terrain

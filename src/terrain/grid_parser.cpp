/*
 * Reads an ESRI ASCII grid text as it arrives in blocks, through one state machine. Consume sends
 * the text to ConsumeHeader, which collects keyword lines until the first line whose first word is
 * no keyword. StartData then checks the header and sizes the grid, and ConsumeData reads numbers,
 * building rows through BeginRow, Store and EndLine. Fail keeps only the first fault and halts all
 * further reading. For two threads, Continuation makes a second parser that starts in the data
 * with the first's header values, and Append merges its rows, keeping whichever fault lies on the
 * earliest line; Finish checks the row count and hands over the grid.
 */
#include "terrain/grid_parser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "terrain/local_number.h"
#include "terrain/terrain_texts.h"
#include "texts/text_table.h"

namespace lumtar::terrain {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// '\n' is left out because FirstWord tests it separately; the data lines use the kind_ table
// instead.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

enum class Key {
  kNone,
  kNcols,
  kNrows,
  kXCorner,
  kXCenter,
  kYCorner,
  kYCenter,
  kCellsize,
  kNodata
};

Key KeyOf(std::string_view word) {
  // The longest keyword has 12 letters, so a long data word is turned down without copying it.
  if (word.size() > 16) return Key::kNone;
  std::string lower(word);
  for (char& c : lower)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "ncols") return Key::kNcols;
  if (lower == "nrows") return Key::kNrows;
  if (lower == "xllcorner") return Key::kXCorner;
  if (lower == "xllcenter") return Key::kXCenter;
  if (lower == "yllcorner") return Key::kYCorner;
  if (lower == "yllcenter") return Key::kYCenter;
  if (lower == "cellsize") return Key::kCellsize;
  if (lower == "nodata_value") return Key::kNodata;
  return Key::kNone;
}

// The first word of `line` (after blanks).
std::string_view FirstWord(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  std::size_t j = i;
  while (j < line.size() && !IsBlank(line[j]) && line[j] != '\n') ++j;
  return line.substr(i, j - i);
}

std::string Text(texts::TextId id, texts::Language language) {
  return std::string(texts::RawText(id, language));
}

}  // namespace

GridParser::GridParser(texts::Language language, std::size_t size_hint)
    : language_(language), size_hint_(size_hint) {
  // LF is the line end until the first line proves to end in CR alone.
  SetLineEnd('\n');
}

// skip_first_row_ is not copied, so only the first parser drops a tile's repeated row;
// continuation_ makes EndLine note blank lines before the first row, for Append to judge.
GridParser GridParser::Continuation(const GridParser& first,
                                    std::size_t size_hint) {
  GridParser next(first.language_, size_hint);
  next.grid_.ncols = first.grid_.ncols;
  next.grid_.nrows = first.grid_.nrows;
  next.grid_.west = first.grid_.west;
  next.grid_.bottom = first.grid_.bottom;
  next.grid_.cellsize = first.grid_.cellsize;
  next.header_nrows_ = first.header_nrows_;
  next.nodata_ = first.nodata_;
  next.nodata_whole_ = first.nodata_whole_;
  next.nodata_int_ = first.nodata_int_;
  next.SetLineEnd(first.eol_);
  next.in_data_ = true;
  next.continuation_ = true;
  next.ReserveRows();
  return next;
}

void GridParser::SetLineEnd(char eol) {
  eol_ = eol;
  // Setting the line end last makes it kind 2 even though it is also in the blank list; with '\r'
  // as the line end, a stray LF counts as a blank.
  for (int c = 0; c < 256; ++c) kind_[c] = 0;
  for (const char c : {' ', '\t', '\r', '\n', '\f', '\v'})
    kind_[static_cast<unsigned char>(c)] = 1;
  kind_[static_cast<unsigned char>(eol)] = 2;
}

void GridParser::Fail(long long line, std::string cause) {
  // Later faults are ignored, so the reported line is the first one met.
  if (failed_) return;
  failed_ = true;
  fault_.line = line;
  fault_.cause = std::move(cause);
}

void GridParser::HeaderLine(std::string_view line) {
  const std::string_view word = FirstWord(line);
  // word points into line, so this offset is just past the keyword even after leading blanks.
  const std::size_t after =
      static_cast<std::size_t>(word.data() + word.size() - line.data());
  const std::string_view rest = line.substr(after);
  HeaderValue* target = nullptr;
  switch (KeyOf(word)) {
    case Key::kNcols:
      target = &ncols_;
      break;
    case Key::kNrows:
      target = &nrows_;
      break;
    case Key::kXCorner:
    case Key::kXCenter:
      target = &x_;
      // The switch merges corner and centre, so KeyOf tells them apart here; a repeated keyword
      // replaces the earlier value and flag.
      x_centre_ = KeyOf(word) == Key::kXCenter;
      break;
    case Key::kYCorner:
    case Key::kYCenter:
      target = &y_;
      y_centre_ = KeyOf(word) == Key::kYCenter;
      break;
    case Key::kCellsize:
      target = &cellsize_;
      break;
    case Key::kNodata:
      target = &nodata_value_;
      break;
    case Key::kNone:
      return;
  }
  // The value stands after the first blank.
  const std::optional<double> value = ParseLocalNumber(rest);
  // The trimmed value is kept for messages that quote it.
  std::string_view shown = rest;
  while (!shown.empty() && IsBlank(shown.front())) shown.remove_prefix(1);
  while (!shown.empty() && IsBlank(shown.back())) shown.remove_suffix(1);
  if (!value)
    return Fail(line_,
                FillIn(texts::RawText(texts::kGridBadHeaderValue, language_),
                       {word, QuotedPiece(shown)}));
  *target = {true, std::string(word), *value, line_, std::string(shown)};
}

bool GridParser::StartData() {
  in_data_ = true;
  const auto missing = [&](const HeaderValue& v, std::string_view name) {
    if (v.given) return false;
    Fail(line_,
         FillIn(texts::RawText(texts::kGridHeaderMissing, language_), {name}));
    return true;
  };
  // Presence is checked in this order and the first missing value is named; NODATA_value may be
  // absent.
  if (missing(ncols_, "ncols") || missing(nrows_, "nrows") ||
      missing(x_, "xllcorner") || missing(y_, "yllcorner") ||
      missing(cellsize_, "cellsize"))
    return false;
  const auto bad = [&](const HeaderValue& v, bool ok) {
    if (ok) return false;
    Fail(v.line, FillIn(texts::RawText(texts::kGridBadHeaderValue, language_),
                        {v.name, QuotedPiece(v.text)}));
    return true;
  };
  const auto whole_in = [](const HeaderValue& v, double low, double high) {
    // Fractions are refused: an ncols of 3601.5 is a bad header value.
    return v.value >= low && v.value <= high && v.value == std::floor(v.value);
  };
  // A row of a million heights is over 200 one-second tiles side by side;
  // the limit keeps a line without end from taking much memory.
  if (bad(ncols_, whole_in(ncols_, 1, 1e6)) ||
      bad(nrows_, whole_in(nrows_, 1, 1e8)) ||
      bad(x_, std::abs(x_.value) <= 360) || bad(y_, std::abs(y_.value) <= 90) ||
      bad(cellsize_, cellsize_.value >= 1e-7 && cellsize_.value <= 10))
    return false;
  // The product is taken in double so it cannot overflow: 10001 by 10001 gives 100,020,001, over
  // the limit.
  if (ncols_.value * nrows_.value > static_cast<double>(kMaxGridCells)) {
    Fail(nrows_.line,
         FillIn(texts::RawText(texts::kGridTooLarge, language_),
                {ncols_.text, nrows_.text, std::to_string(kMaxGridCells)}));
    return false;
  }
  grid_.ncols = static_cast<int>(ncols_.value);
  grid_.nrows = header_nrows_ = static_cast<int>(nrows_.value);
  grid_.cellsize = cellsize_.value;
  // A centre coordinate moves half a cell to the corner: xllcenter 10.0 with cellsize 0.001 gives
  // west 9.9995.
  grid_.west = x_.value - (x_centre_ ? 0.5 * grid_.cellsize : 0);
  grid_.bottom = y_.value - (y_centre_ ? 0.5 * grid_.cellsize : 0);
  if (nodata_value_.given) nodata_ = nodata_value_.value;
  // A whole NODATA lets Store compare whole tokens as integers; the 1e15 bound keeps the cast in
  // range.
  nodata_whole_ = nodata_ == std::floor(nodata_) && std::abs(nodata_) < 1e15;
  nodata_int_ = nodata_whole_ ? static_cast<long long>(nodata_) : 0;
  // Tiles of whole degrees repeat their neighbour's edge row: 3601 rows
  // are 3600 rows of their own.
  if (grid_.nrows % 100 == 1 && grid_.nrows > 1) {
    skip_first_row_ = true;
    --grid_.nrows;
  }
  ReserveRows();
  return true;
}

void GridParser::ReserveRows() {
  // Room for what the text can hold: a height takes at least two bytes.
  const std::size_t announced =
      static_cast<std::size_t>(grid_.ncols) * grid_.nrows;
  // A height needs at least a digit and a separator, so a 1000-byte hint reserves at most 516
  // cells, whatever the header announces.
  grid_.Reserve(std::min(announced, size_hint_ / 2 + 16),
                std::min<std::size_t>(grid_.nrows, size_hint_ / 2 + 16));
}

void GridParser::BeginRow() {
  // An empty line after a row only becomes a fault here, once another row follows it, so trailing
  // empty lines pass.
  if (pending_blank_ != 0)
    return Fail(pending_blank_, Text(texts::kGridBlankAmongRows, language_));
  // rows_read_ counts stored rows only, so a dropped first row does not count against nrows.
  if (rows_read_ >= grid_.nrows)
    return Fail(line_,
                FillIn(texts::RawText(texts::kGridTooManyRows, language_),
                       {std::to_string(header_nrows_)}));
  if (first_row_line_ == 0) first_row_line_ = line_;
  ++rows_begun_;
  row_started_ = true;
  row_count_ = 0;
  row_room_ = 0;  // grown as the heights come (Store)
  row_begin_ = grid_.heights().size();
}

void GridParser::EndLine() {
  if (row_started_) {
    row_started_ = false;
    std::vector<std::int16_t>& heights = grid_.heights();
    // Rows that are too long fail earlier in Store. Because row_room_ is capped at ncols, a full
    // row leaves exactly ncols heights past row_begin_, which is what CloseRow takes.
    if (row_count_ != grid_.ncols)
      return Fail(
          line_,
          FillIn(texts::RawText(texts::kGridRowTooShort, language_),
                 {std::to_string(row_count_), std::to_string(grid_.ncols)}));
    ++rows_seen_;
    if (skip_first_row_) {
      skip_first_row_ = false;
      // The dropped row's heights are cut off again.
      heights.resize(row_begin_);
    } else {
      grid_.CloseRow();
      ++rows_read_;
    }
  } else if (rows_seen_ > 0) {
    if (pending_blank_ == 0) pending_blank_ = line_;
  } else if (continuation_ && leading_blank_ == 0) {
    leading_blank_ = line_;
  }
  ++line_;
}

void GridParser::Store(double value, bool whole, long long whole_value) {
  std::int16_t h = kNoData;
  // Whole tokens compare with nodata_int_ as integers, other tokens compare as doubles.
  if (whole ? nodata_whole_ && whole_value == nodata_int_ : value == nodata_) {
    // no data
  } else {
    const double rounded =
        whole ? static_cast<double>(whole_value) : std::round(value);
    // std::round sends 12.5 to 13. Values such as 40000 become kNoData and are counted, and only
    // the first such line is kept; -32768 is refused too, since it equals kNoData.
    if (rounded >= -32767 && rounded <= 32767) {
      h = static_cast<std::int16_t>(rounded);
    } else if (!skip_first_row_) {  // the row a tile drops is no concern
      if (out_of_range_++ == 0) first_out_of_range_ = line_;
    }
  }
  if (row_count_ >= row_room_) {
    if (row_count_ >= grid_.ncols)
      return Fail(line_,
                  FillIn(texts::RawText(texts::kGridRowTooLong, language_),
                         {std::to_string(grid_.ncols)}));
    // Room for the row as its heights arrive: a header's ncols is a claim
    // the text has yet to make good.
    row_room_ = std::min(grid_.ncols, std::max(4096, 2 * row_room_));
    grid_.heights().resize(row_begin_ + static_cast<std::size_t>(row_room_));
  }
  grid_.heights()[row_begin_ + static_cast<std::size_t>(row_count_++)] = h;
}

// Returns where reading stopped; an unfinished number at the block's end is left for the next
// call.
std::size_t GridParser::ConsumeData(std::string_view text, std::size_t pos,
                                    bool at_end) {
  const char* const base = text.data();
  const char* const end = base + text.size();
  const char* p = base + pos;
  while (p < end && !failed_) {
    const unsigned char c = static_cast<unsigned char>(*p);
    const unsigned char kind = kind_[c];
    if (kind == 1) {
      ++p;
      continue;
    }
    if (kind == 2) {
      EndLine();
      ++p;
      continue;
    }
    // A number: whole numbers of up to nine digits directly, anything
    // else through the general reader.
    const char* const start = p;
    if (!row_started_) {
      BeginRow();
      // BeginRow fails on a row beyond nrows or an empty line between rows.
      if (failed_) break;
    }
    const bool negative = c == '-';
    const char* q = p + (negative ? 1 : 0);
    const char* const digits = q;
    long long v = 0;
    // Nine digits fit without overflow; a tenth digit stops the fast path, and the whole token
    // goes to the general reader.
    while (q < end && IsDigit(*q) && q - digits < 9) {
      v = v * 10 + (*q - '0');
      ++q;
    }
    // The fast path needs a blank or line end after the digits; at a block's end it needs at_end,
    // since more digits may follow.
    if (q > digits &&
        (q < end ? kind_[static_cast<unsigned char>(*q)] != 0 : at_end)) {
      Store(0, true, negative ? -v : v);
      p = q;
      continue;
    }
    while (q < end && kind_[static_cast<unsigned char>(*q)] == 0) ++q;
    const std::size_t length = static_cast<std::size_t>(q - start);
    // A token longer than kMaxNumberLength is never held back, so an endless word fails rather
    // than piling up text.
    if (q == end && !at_end && length <= kMaxNumberLength) {
      p = start;  // the number goes on in the next block
      break;
    }
    const std::string_view token(start, length);
    const std::optional<double> value =
        length <= kMaxNumberLength ? ParseLocalNumber(token) : std::nullopt;
    if (!value) {
      Fail(line_, FillIn(texts::RawText(texts::kNotANumber, language_),
                         {QuotedPiece(token)}));
      break;
    }
    Store(*value, false, 0);
    p = q;
  }
  return static_cast<std::size_t>(p - base);
}

// stop tells Consume not to go on into the data, because it must wait for more text, or a fault
// occurred, or only the header was asked for.
std::size_t GridParser::ConsumeHeader(std::string_view text, std::size_t pos,
                                      bool at_end, bool header_only,
                                      bool& stop) {
  stop = false;
  // A byte-order mark before the first line is no part of it.
  if (at_start_) {
    // Three bytes are needed to recognise a byte-order mark; with fewer bytes and more to come,
    // nothing is used.
    if (text.size() < 3 && !at_end) {
      stop = true;
      return pos;
    }
    at_start_ = false;
    if (text.starts_with("\xEF\xBB\xBF")) pos = 3;
  }
  while (pos < text.size() && !failed_) {
    const std::string_view window =
        text.substr(pos, std::min(text.size() - pos, kMaxHeaderLine + 2));
    const std::size_t eol = window.find_first_of("\r\n");
    // No line end within kMaxHeaderLine bytes: either wait for more text, or it is an overlong
    // keyword line (a fault), blanks, or a long first data line.
    if (eol == std::string_view::npos || eol > kMaxHeaderLine) {
      if (eol == std::string_view::npos && !at_end &&
          window.size() <= kMaxHeaderLine) {
        stop = true;  // the line goes on in the next block
        return pos;
      }
      const std::string_view word = FirstWord(window);
      if (KeyOf(word) != Key::kNone) {
        Fail(line_, FillIn(texts::RawText(texts::kLineTooLong, language_),
                           {std::to_string(kMaxHeaderLine)}));
        return pos;
      }
      if (word.empty() && eol == std::string_view::npos) {
        // Blanks are skipped without counting a line, since the line has not ended.
        pos += window.size();  // blanks only so far
        continue;
      }
      // A long first data line.
      if (!StartData() || header_only) stop = true;
      return pos;
    }
    // The line end: LF, CR LF, or CR alone (then every line ends so).
    std::size_t next = pos + eol + 1;
    if (window[eol] == '\r') {
      // A CR at the block's end may be followed by an LF at the start of the next block, so the
      // line is left unread.
      if (next >= text.size() && !at_end) {
        stop = true;  // LF or not: the next block says
        return pos;
      }
      if (next < text.size() && text[next] == '\n') {
        ++next;
      } else if (line_ == 1) {
        // Only the first line decides that CR alone ends every line.
        SetLineEnd('\r');
      }
    }
    const std::string_view line = window.substr(0, eol);
    const std::string_view word = FirstWord(line);
    if (!word.empty() && KeyOf(word) == Key::kNone) {
      // pos is not advanced, so ConsumeData reads this line from its start; empty header lines are
      // only counted.
      if (!StartData() || header_only) stop = true;
      return pos;
    }
    if (!word.empty()) HeaderLine(line);
    ++line_;
    pos = next;
  }
  if (failed_) stop = true;
  return pos;
}

std::size_t GridParser::Consume(std::string_view text, bool at_end,
                                bool header_only) {
  std::size_t pos = 0;
  // After a fault nothing more is used.
  if (failed_) return 0;
  if (!in_data_) {
    bool stop = false;
    pos = ConsumeHeader(text, pos, at_end, header_only, stop);
    if (stop || !in_data_) return pos;
  }
  return ConsumeData(text, pos, at_end);
}

void GridParser::Append(GridParser& next) {
  if (failed_) return;
  // Line numbers of `next` in this parser's count.
  const long long offset = line_ - 1;
  const long long nrows = grid_.nrows;
  struct Candidate {
    long long line;
    std::string cause;
  };
  std::optional<Candidate> first;
  const auto consider = [&](long long line, std::string cause) {
    if (!first || line < first->line) first = Candidate{line, std::move(cause)};
  };
  // What one piece would have met first at the start of a row of `next`
  // (an empty line before it, a row beyond nrows) comes before anything
  // met inside that row: those are considered first and win a tie.
  if (next.first_row_line_ != 0) {
    if (pending_blank_ != 0)
      consider(pending_blank_, Text(texts::kGridBlankAmongRows, language_));
    if (rows_seen_ > 0 && next.leading_blank_ != 0)
      consider(offset + next.leading_blank_,
               Text(texts::kGridBlankAmongRows, language_));
  }
  if (rows_read_ + next.rows_begun_ > nrows)
    consider(offset + next.first_row_line_ + (nrows - rows_read_),
             FillIn(texts::RawText(texts::kGridTooManyRows, language_),
                    {std::to_string(header_nrows_)}));
  if (next.failed_) consider(offset + next.fault_.line, next.fault_.cause);
  // The earliest line wins; on a tie, the candidate considered first stays.
  if (first) {
    Fail(first->line, std::move(first->cause));
    return;
  }
  for (int r = 0; r < next.grid_.rows_present(); ++r) {
    int length = 0;
    const std::int16_t* row = next.grid_.RowData(r, length);
    grid_.AppendRow(row, static_cast<std::size_t>(length));
  }
  rows_read_ += next.rows_read_;
  rows_seen_ += next.rows_seen_;
  rows_begun_ += next.rows_begun_;
  // next's trailing empty line carries over, so that a further continuation's rows are judged
  // against it.
  if (next.pending_blank_ != 0) pending_blank_ = offset + next.pending_blank_;
  if (next.out_of_range_ > 0) {
    if (out_of_range_ == 0)
      first_out_of_range_ = offset + next.first_out_of_range_;
    out_of_range_ += next.out_of_range_;
  }
  line_ = offset + next.line_;
}

void GridParser::EndText() {
  // A last row without a line end is still closed and counted.
  if (!failed_ && row_started_) EndLine();
}

std::optional<ElevationGrid> GridParser::Finish() {
  // A text that holds only a header reaches StartData here, so missing values are still reported.
  if (!failed_ && !in_data_) StartData();
  EndText();
  // rows_seen_ includes a dropped row: a 3601-row tile with only 3600 lines reports 3600 of 3601.
  if (!failed_ && rows_read_ < grid_.nrows)
    Fail(line_,
         FillIn(texts::RawText(texts::kGridEndsEarly, language_),
                {std::to_string(rows_seen_), std::to_string(header_nrows_)}));
  if (failed_) return std::nullopt;
  // Drops the spare room left by reserving rows and growing them in steps.
  grid_.heights().shrink_to_fit();
  return std::move(grid_);
}

}  // namespace lumtar::terrain

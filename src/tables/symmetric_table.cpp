/*
 * Builds, prints and saves a table of the equation of time (EoT) by longitude for the model's
 * Year, all from one row list from astro::EotByLongitudeTable. BuildSymmetricEotTable pairs each
 * row with the row whose longitude completes it to 180° and formats both into fixed-width fields.
 * PrintSymmetricEotTable lists the rows one per printed line under a heading on each page.
 * SaveSymmetricEotTable asks for a file name, builds the table and writes it in Windows-1252.
 */
#include "tables/symmetric_table.h"

#include <algorithm>
#include <string>
#include <vector>

#include "astro/format.h"
#include "astro/solar_ephemeris.h"
#include "tables/table_export.h"
#include "tables/table_print.h"
#include "texts/captions.h"
#include "texts/pair_texts.h"
#include "texts/text_table.h"

namespace lumtar::tables {
namespace {

using texts::Language;

constexpr int kRowsPerPrintedPage = 63;

// Only pads on the left, so values right-align; a string already at or over `width` comes back
// unchanged, never cut.
std::string PadTo(std::string s, std::size_t width) {
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}

// The column line's fields; row fields are right-aligned to their widths.
const std::vector<std::string>& ColumnFields() {
  // Each field's length sets the width its column's values are padded to. The empty sixth field
  // makes two separators in a row, a gap between the EoT and the correction columns.
  static const std::vector<std::string> kFields = {
      "    L1", " L2      ",  " dekl ",    "      EoT1  ", "    EoT2     ",
      "",       "    Et1_s ", "  Et2_s  ", " Error[sec]"};
  return kFields;
}

std::string Join(const std::vector<std::string>& fields, char separator) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += separator;
    line += fields[i];
  }
  return line;
}

}  // namespace

// Maps a list position (0..6) to a line count; any other index falls back to the first entry, 72.
int SymmetricLinesForIndex(int list_index) {
  static constexpr int kLines[] = {72, 120, 144, 180, 240, 288, 360};
  if (list_index < 0 || list_index >= 7) return kLines[0];
  return kLines[list_index];
}

TableText BuildSymmetricEotTable(const model::Model& model, int lines,
                                 char separator) {
  const Language l = model.Language;
  const int year = model.parameters.Year;
  // Bounds the line count to 4..360, so n / 4 and n / 2 below are never zero.
  const int n = std::clamp(lines, 4, 360);
  // Always recomputed for the year shown.
  const std::vector<astro::EotByLongitudeRow> rows =
      astro::EotByLongitudeTable(n, year);

  TableText t;
  t.Add("");
  t.Add(std::string(texts::PhraseText(texts::kSymmetricEotTitle, l)) +
        std::to_string(year));
  t.Add(std::string(texts::PhraseText(texts::kSymmetricEotSubtitle, l)) + " (" +
        std::to_string(n / 2) +
        std::string(texts::RawText(texts::kLinesCloseSpaced, l)));
  t.Add("");
  const std::vector<std::string>& columns = ColumnFields();
  t.Add(Join(columns, separator));

  int count = 0;
  // Walks the middle half of the rows and pairs row i with k = n/2 - i, wrapped into 0..n-1, so
  // the two longitudes add up to 180° modulo 360°. With n = 72: i runs 18..54 (37 rows); i = 18
  // pairs with 18 (90° with itself), i = 40 gives k = -4 + 72 = 68 (200° with 340°).
  for (int i = n / 4; i <= 3 * n / 4; ++i) {
    int k = n / 2 - i;
    if (k < 0) k += n;
    const astro::EotByLongitudeRow& a = rows[i];
    const astro::EotByLongitudeRow& b = rows[k];
    const std::vector<std::string> values = {
        PadTo(astro::FormatFixed(4, 1, i * 360.0 / n), 6),
        PadTo(astro::FormatFixed(4, 1, k * 360.0 / n), 6),
        astro::FormatFixed(6, 2, a.declination_deg),
        PadTo(a.eot_text, 7),
        PadTo(b.eot_text, 7),
        "",
        astro::FormatSecondsMinSec(a.symmetric_correction),
        astro::FormatSecondsMinSec(b.symmetric_correction),
        astro::FormatFixed(6, 0, a.symmetric_error)};
    std::vector<std::string> fields;
    // Every value is left-padded to the width of its heading field so the rows line up under
    // ColumnFields; longer values push the following fields right.
    for (std::size_t c = 0; c < values.size(); ++c)
      fields.push_back(PadTo(values[c], columns[c].size()));
    t.Add(Join(fields, separator) +
          std::string(texts::RawText(texts::kCompare, l)) + a.comparison_text);
    // A blank line after every sixth row.
    if (++count % 6 == 0) t.Add("");
  }
  return t;
}

bool PrintSymmetricEotTable(const model::Model& model, int lines,
                            platform::Printer& printer, platform::Ui& ui) {
  const Language l = model.Language;
  const int n = std::clamp(lines, 4, 360);
  const std::vector<astro::EotByLongitudeRow> rows =
      astro::EotByLongitudeTable(n, model.parameters.Year);
  const std::string heading =
      " nr    lam   delta   EoT[s]  Eotsym   (" + std::to_string(n) +
      std::string(texts::RawText(texts::kLinesClose, l));

  printer.SetOrientation(platform::Orientation::kPortrait);
  if (!printer.BeginDocument(texts::RawText(texts::kEotPairsFileName, l))) {
    ui.Message(platform::Caption::kError,
               texts::MessageText(texts::kPrintingCancelled, l));
    return false;
  }
  // The heading, a blank line and 63 rows on each page.
  const int page_lines = kRowsPerPrintedPage + 2;
  // The page holds 65 line pitches: the heading, a blank line and 63 rows. A page height of 2800
  // gives a pitch of 43, and the font is 5/6 of that, 35.
  const int pitch = std::max(1, printer.page_height() / page_lines);
  platform::Font font;
  font.name = "MS Serif";
  font.height = std::max(1, pitch * 5 / 6);
  font.weight = platform::kWeightBold;
  // Row i goes on page i / 63 at line i % 63 + 2, below the heading and a blank line. The heading
  // is repeated, with the font set again, at the top of each new page.
  for (int i = 0; i <= n; ++i) {
    const int on_page = i % kRowsPerPrintedPage;
    if (on_page == 0) {
      if (i > 0) printer.NewPage();
      printer.canvas().SetFont(font);
      printer.canvas().Text(0, 0, heading);
    }
    const astro::EotByLongitudeRow& r = rows[i];
    const std::string row =
        astro::PadLeft(i, 3) + astro::FormatFixed(7, 1, r.longitude_deg) +
        astro::FormatFixed(8, 3, r.declination_deg) + "  " +
        PadTo(r.eot_text, 7) + astro::PadLeft(r.symmetric_correction, 8);
    printer.canvas().Text(0, (on_page + 2) * pitch, row);
  }
  if (!printer.EndDocument()) {
    ui.Message(platform::Caption::kError,
               texts::MessageText(texts::kPrintingCancelled, l));
    return false;
  }
  return true;
}

bool SaveSymmetricEotTable(const model::Model& model, int lines,
                           platform::Ui& ui) {
  const Language l = model.Language;
  const auto chosen = ui.ChooseSaveFile(
      texts::CaptionPairText(texts::CaptionPair::kSaveTable, l),
      texts::RawText(texts::kEotPairsFileFilter, l),
      texts::RawText(texts::kEotPairsFileName, l));
  if (!chosen) {
    ui.Message(platform::Caption::kInformation,
               texts::MessageText(texts::kActionCancelled, l));
    return false;
  }
  // CSV is chosen only by a ".csv" extension, in any case. It picks ';' as the separator of the
  // built lines, otherwise '/'.
  const bool csv = FormatOfChosenName(*chosen) == TableFormat::kCsv;
  // A name without extension gets the default ".txt".
  std::filesystem::path target = *chosen;
  if (!target.has_extension()) target += ".txt";
  const TableText table = BuildSymmetricEotTable(model, lines, csv ? ';' : '/');
  std::string error;
  // The lines are written as text, each as it is followed by CR LF.
  if (!WriteWindows1252File(
          target, TableFileText(table, TableFormat::kText, ';'), error)) {
    ui.Message(platform::Caption::kError,
               std::string(texts::RawText(texts::kSaveErrorFile, l)) +
                   target.string() + "\r\n" + error);
    return false;
  }
  ui.Message(
      platform::Caption::kInformation,
      target.string() + std::string(texts::MessageText(texts::kSaved, l)));
  return true;
}

}  // namespace lumtar::tables

/*
 * Builds and prints the text lists that go with a construction: the hour-line angle table as a
 * grid, the style information of a plain planar dial, and the request for the mean-time graph.
 * LayOutAngleGrid groups the table's cells by whole hour, four time-angle-tangent groups to a row.
 * AngleListLines trims those cells and right-aligns them into text lines, which PrintAngleList
 * sets on portrait pages after the title and summary. StyleInformationLines works out the polar
 * style's length and foot distance from the entered gnomon and the style height, and
 * PrintStyleInformation prints such lines between two rules. When the printer fails, both printers
 * return to portrait and show the cancel message.
 */
#include "app/construction_lists.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/construction_view.h"
#include "astro/format.h"
#include "dials/planar/planar.h"
#include "texts/pair_texts.h"
#include "texts/text_table.h"

namespace lumtar::app {
namespace {

// Four groups of three columns, so every row has twelve cells.
constexpr int kGroups = 4;

// Characters (code points) of a UTF-8 text.
int Width(std::string_view text) {
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx). For example, "Höhe" has
  // five bytes but a width of 4.
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The blanks after the label `id` that bring the value to its column: the
// German and English lists keep their own padding; the other languages
// start the value where the English list does.
std::string PadAfter(texts::TextId id, texts::Language lang, int german,
                     int english) {
  if (lang == texts::Language::kGerman) return std::string(german, ' ');
  if (lang == texts::Language::kEnglish) return std::string(english, ' ');
  // Example: an English label of 10 characters with english = 10 puts the value at column 20. A
  // 14-character label in another language then gets 6 blanks, and a label of 22 characters gets
  // 1, since at least one blank is always kept.
  const int column =
      Width(texts::TextById(id, texts::Language::kEnglish)) + english;
  return std::string(std::max(1, column - Width(texts::TextById(id, lang))),
                     ' ');
}

void PrintFailed(platform::Printer& printer, platform::Ui& ui,
                 texts::Language language) {
  printer.SetOrientation(platform::Orientation::kPortrait);
  ui.Message(platform::Caption::kError,
             texts::MessageText(texts::kPrintingCancelled, language));
}

platform::Font FixedFont(int height, bool bold) {
  platform::Font f;
  f.name = bold ? "MS Serif" : "Courier New";
  f.height = height;
  f.weight = bold ? platform::kWeightBold : platform::kWeightNormal;
  f.color = platform::kBlack;
  return f;
}

// `s` without blanks before and after.
std::string Trimmed(const std::string& s) {
  const std::size_t first = s.find_first_not_of(' ');
  // Only spaces are stripped. An empty or all-blank text gives an empty string.
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

AngleGrid LayOutAngleGrid(const dials::HourLineAngleTable& table,
                          texts::Language language) {
  AngleGrid g;
  const std::string time =
      std::string(texts::RawText(texts::kTimeColumn, language)) + " [hh;mm]";
  for (int i = 0; i < kGroups; ++i) {
    g.headings.push_back(time);
    g.headings.push_back(" deg [dd.dd]");
    g.headings.push_back(" tan(alpha)");
  }
  // The cells of each whole hour, in time order.
  std::map<int, std::vector<const dials::HourLineAngleTable::Cell*>> hours;
  // The 1e-9 lets a time stored just under the hour, such as 12.9999999999, count in hour 13. The
  // map orders the hours upwards, and the cells in each hour keep their table order.
  for (const auto& c : table.cells)
    hours[static_cast<int>(std::floor(c.hour + 1e-9))].push_back(&c);
  for (const auto& [hour, cells] : hours) {
    (void)hour;
    // An hour with more than four cells spills over into further rows. For example, six cells give
    // rows of four and two, and the short row's last six cells stay empty strings.
    for (std::size_t first = 0; first < cells.size(); first += kGroups) {
      std::vector<std::string> row(3 * kGroups);
      for (std::size_t k = first; k < cells.size() && k < first + kGroups;
           ++k) {
        const std::size_t col = 3 * (k - first);
        row[col] = cells[k]->time;
        row[col + 1] = cells[k]->angle;
        row[col + 2] = cells[k]->tangent;
      }
      g.rows.push_back(std::move(row));
    }
  }
  return g;
}

std::vector<std::string> AngleListLines(const dials::HourLineAngleTable& table,
                                        texts::Language language) {
  const AngleGrid g = LayOutAngleGrid(table, language);
  // Each column is as wide as its widest value (blanks around a value
  // dropped) or its heading, so no value is ever cut.
  const char* const kHeadings[3] = {"hh:mm", "dd.dd", "tangens"};
  // Widths are kept per column kind (time, angle, tangent) across all four groups, and start at
  // the headings' lengths of 5, 5 and 7. They are measured in bytes, not characters.
  std::size_t width[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) width[k] = std::string_view(kHeadings[k]).size();
  std::vector<std::vector<std::string>> cells;
  for (const auto& row : g.rows) {
    std::vector<std::string> trimmed;
    for (std::size_t c = 0; c < row.size(); ++c) {
      trimmed.push_back(Trimmed(row[c]));
      width[c % 3] = std::max(width[c % 3], trimmed.back().size());
    }
    cells.push_back(std::move(trimmed));
  }
  const auto right = [](const std::string& s, std::size_t n) {
    return std::string(n > s.size() ? n - s.size() : 0, ' ') + s;
  };
  // Each group starts with a blank, and each cell is preceded by a blank and right-aligned. With
  // widths 5, 5 and 7 a group takes 21 characters, so a line takes 84.
  const auto line_of = [&](const auto& cell) {
    std::string line;
    for (int i = 0; i < kGroups; ++i) {
      line += ' ';
      for (int k = 0; k < 3; ++k) line += ' ' + right(cell(i, k), width[k]);
    }
    return line;
  };
  std::vector<std::string> lines;
  // The heading line uses these short fixed headings, not the grid's own headings.
  lines.push_back(
      line_of([&](int, int k) { return std::string(kHeadings[k]); }));
  for (const auto& row : cells)
    lines.push_back(line_of([&](int i, int k) { return row[3 * i + k]; }));
  return lines;
}

std::vector<std::string> StyleInformationLines(const model::Model& model) {
  std::vector<std::string> lines;
  // Gives no lines for a model that is not a plain planar dial.
  if (!IsPlainPlanar(model)) return lines;
  const texts::Language lang = model.Language;
  // The listed gnomon is the one entered (with its 5 mm floor), whatever
  // the screen is zoomed to.
  model::Model entered = model;
  entered.window.Zoom = 1;
  const double g = dials::PlanarDrawnGnomonMm(entered);
  const dials::HourLineAngleTable t =
      dials::ComputeHourLineAngles(model, !model.options.ApparentAtSite);
  // A value that is not finite, or is 1e6 mm or more in size, is shown as dashes. A style height
  // of 0 makes both lengths infinite, so both show dashes.
  const auto mm = [](double v) {
    return std::isfinite(v) && std::fabs(v) < 1e6
               ? astro::FormatFixed(10, 2, v) + " mm"
               : std::string("         - - - -");
  };
  // Converts degrees to radians. Taking the absolute value gives a negative style height positive
  // lengths too.
  const double e = std::fabs(t.style_height) * 3.14159265358979323846 / 180;
  // The polar style runs from the nodus to its foot point on the plane at
  // the style height E: its length is g / sin E, its foot lies g / tan E
  // from the gnomon foot along the substyle.
  const double style_length = std::sin(e) > 1e-9 ? g / std::sin(e) : INFINITY;
  const double foot_distance = std::tan(e) > 1e-9 ? g / std::tan(e) : INFINITY;
  lines.push_back(t.title);
  lines.push_back("");
  lines.push_back("  " + texts::TextById(texts::kGnomonHeightLabel, lang) +
                  " :" + PadAfter(texts::kGnomonHeightLabel, lang, 21, 20) +
                  mm(g));
  lines.push_back(texts::TextById(texts::kPolarStyleLength, lang) +
                  PadAfter(texts::kPolarStyleLength, lang, 17, 10) +
                  mm(style_length));
  lines.push_back(texts::TextById(texts::kStyleFootToGnomonFoot, lang) +
                  PadAfter(texts::kStyleFootToGnomonFoot, lang, 4, 10) +
                  mm(foot_distance));
  lines.insert(lines.end(), t.summary.begin(), t.summary.end());
  lines.push_back("");
  lines.push_back("  " + t.sunshine_text);
  return lines;
}

tables::GraphRequest MeanTimeGraphicRequest(const model::Model& model) {
  tables::GraphRequest request;
  request.kind = tables::GraphKind::kEot;
  request.eot.longitude_correction =
      model.options.HourTimeKind == model::kHourTimeZone;
  return request;
}

bool PrintStyleInformation(const std::vector<std::string>& lines,
                           platform::Printer& printer, platform::Ui& ui,
                           texts::Language language) {
  printer.SetOrientation(platform::Orientation::kPortrait);
  if (!printer.BeginDocument(
          texts::RawText(texts::kStyleInformationTitle, language))) {
    PrintFailed(printer, ui, language);
    return false;
  }
  platform::Canvas& canvas = printer.canvas();
  const platform::Font font = FixedFont(39, false);  // 11 points
  // With the 39-unit font the pitch is 46. Everything is set on one page starting at y = 100, and
  // no page break is made.
  const int pitch = font.height * 6 / 5;
  int y = 100;
  canvas.SetFont(font);
  const std::string rule(80, '-');
  canvas.Text(100, y, rule);
  y += pitch;
  for (const std::string& line : lines) {
    canvas.Text(100, y, line);
    y += pitch;
  }
  canvas.Text(100, y, rule);
  if (!printer.EndDocument()) {
    PrintFailed(printer, ui, language);
    return false;
  }
  return true;
}

bool PrintAngleList(const dials::HourLineAngleTable& table,
                    platform::Printer& printer, platform::Ui& ui,
                    texts::Language language) {
  printer.SetOrientation(platform::Orientation::kPortrait);
  if (!printer.BeginDocument(table.title)) {
    PrintFailed(printer, ui, language);
    return false;
  }
  platform::Canvas& canvas = printer.canvas();
  platform::Font title = FixedFont(48, false);
  title.name = "Arial";
  title.weight = platform::kWeightBold;
  canvas.SetFont(title);
  // Centred at x = 900: a proportional face is about half an em wide.
  const int title_width =
      static_cast<int>(table.title.size()) * title.height / 2;
  canvas.Text(900 - title_width / 2, 145, table.title);

  const platform::Font text = FixedFont(35, false);
  const int text_pitch = text.height * 6 / 5;
  canvas.SetFont(text);
  // The summary starts two title heights (96) below the title, at y = 241.
  int y = 145 + 2 * title.height;
  for (const std::string& line : table.summary) {
    canvas.Text(60, y, line);
    y += text_pitch;
  }
  canvas.Text(60, y, "  " + table.sunshine_text);
  y += 2 * text_pitch;
  canvas.Text(60, y, texts::RawText(texts::kHourLineAngleHeading, language));
  y += 2 * text_pitch;

  const std::vector<std::string> lines = AngleListLines(table, language);
  // The grid font is fixed pitch (0.6 em per character); it is made
  // smaller when the widest line would run off the page.
  std::size_t widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, line.size());
  platform::Font grid = FixedFont(40, true);
  // The page width less a 60 margin on each side.
  const int room = printer.page_width() - 2 * 60;
  // Example: an 84-character widest line at height 40 needs 2016. With 1800 of room the height
  // becomes 1800 / 50.4, cut to 35, and it is never set below 10.
  if (widest > 0 && static_cast<double>(widest) * 0.6 * grid.height > room)
    grid.height = std::max(
        10, static_cast<int>(room / (0.6 * static_cast<double>(widest))));
  canvas.SetFont(grid);
  const int pitch = grid.height * 6 / 5;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Moves to a new page before any line that would run past the bottom, except the first. The
    // grid font is set again so the new page keeps it.
    if (i > 0 && y + pitch > printer.page_height()) {
      printer.NewPage();
      canvas.SetFont(grid);
      y = 100;
    }
    canvas.Text(60, y, lines[i]);
    y += pitch;
  }
  if (!printer.EndDocument()) {
    PrintFailed(printer, ui, language);
    return false;
  }
  return true;
}

}  // namespace lumtar::app

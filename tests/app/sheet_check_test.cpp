#include "app/sheet_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/catalogue_rules.h"
#include "app/coordinate_list_reader.h"
#include "app/model_fields.h"
#include "app/settings_file.h"
#include "app/verify.h"
#include "dials/altitude/altitude.h"
#include "output/text_metrics.h"
#include "platform/scripted_ui.h"

namespace lumtar::app {
namespace {

using Figure = output::RecordingCanvas::Figure;

// --- Measuring texts -------------------------------------------------------

// Advances of Arial, whose metrics Liberation Sans shares: digits 1139 and
// "W" 1933 of 2048 units per em (the font's hmtx table).
TEST(MeasureText, ArialDigitsAndCapitals) {
  platform::Font arial;
  arial.height = 1000;
  EXPECT_NEAR(output::MeasureText(arial, "12").width, 2 * 1139 / 2.048, 1);
  EXPECT_NEAR(output::MeasureText(arial, "W").width, 1933 / 2.048, 1);
  // Bold is wider for letters, not for digits.
  platform::Font bold = arial;
  bold.weight = platform::kWeightBold;
  EXPECT_GT(output::MeasureText(bold, "t").width,
            output::MeasureText(arial, "t").width);
  EXPECT_NEAR(output::MeasureText(bold, "7").width,
              output::MeasureText(arial, "7").width, 1e-9);
}

TEST(MeasureText, InkOfDigitsAndDescenders) {
  platform::Font arial;
  arial.height = 100;
  const output::TextExtent digits = output::MeasureText(arial, "10");
  // The baseline lies 0.905 em below the top; digits stand about 0.7 em
  // above it and reach 0.01 em below it.
  EXPECT_NEAR(digits.top, 90.5 - 69.8, 0.5);
  EXPECT_NEAR(digits.bottom, 90.5 + 1, 0.5);
  EXPECT_GT(output::MeasureText(arial, "gy").bottom, digits.bottom + 15);
  EXPECT_EQ(output::MeasureText(arial, "  ").bottom, 0);
}

TEST(MeasureText, ZodiacLettersAreTheSigns) {
  platform::Font symbol;
  symbol.name = "Wingdings";
  symbol.height = 1000;
  // "^" is Aries, U+2648 in DejaVu Sans: 896 of 1000.
  EXPECT_NEAR(output::MeasureText(symbol, "^").width, 896, 1);
}

// --- The check on small drawings -----------------------------------------

Figure TextAt(int x, int y, std::string text, platform::Color colour = 0,
              int escapement = 0) {
  Figure f;
  f.kind = output::RecordingCanvas::Kind::kText;
  f.points = {{x, y}};
  f.text = std::move(text);
  f.font.height = 40;  // 4 mm on the printed sheet
  f.font.color = colour;
  f.font.escapement = escapement;
  return f;
}

Figure LineOf(int x1, int y1, int x2, int y2, platform::Color colour) {
  Figure f;
  f.points = {{x1, y1}, {x2, y2}};
  f.pen.color = colour;
  return f;
}

std::vector<SheetFinding> Check(const std::vector<Figure>& figures) {
  return CheckLayout(LayoutOfDrawing(figures, 4100, 2870, 10));
}

bool Has(const std::vector<SheetFinding>& findings, SheetFault fault) {
  for (const SheetFinding& f : findings)
    if (f.fault == fault) return true;
  return false;
}

TEST(SheetCheck, CleanDrawingHasNoFinding) {
  EXPECT_TRUE(Check({LineOf(100, 100, 2000, 100, 0xFF), TextAt(100, 200, "12"),
                     TextAt(300, 200, "13")})
                  .empty());
}

TEST(SheetCheck, TextPastTheEdge) {
  // The label "14" of a radial dial placed 6.87 mm below the sheet.
  const auto findings = Check({TextAt(1400, 2870 + 69, "14")});
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].fault, SheetFault::kOffSheet);
  EXPECT_NE(findings[0].text.find("\"14\""), std::string::npos);
  // A text turned by 90 degrees at the right edge reaches up, not out.
  EXPECT_TRUE(Check({TextAt(4100 - 50, 1000, "123456", 0, 900)}).empty());
  EXPECT_TRUE(
      Has(Check({TextAt(4100 - 50, 1000, "123456")}), SheetFault::kOffSheet));
}

TEST(SheetCheck, LinePastTheEdge) {
  const auto findings = Check({LineOf(100, 100, 100, -2370, 0xFF00)});
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].fault, SheetFault::kOffSheet);
  EXPECT_NE(findings[0].text.find("#00FF00"), std::string::npos);
  EXPECT_NE(findings[0].text.find("-237.0"), std::string::npos);
}

TEST(SheetCheck, TextOnText) {
  // "13" on "12": the second starts inside the first.
  EXPECT_TRUE(Has(Check({TextAt(1000, 1000, "12"), TextAt(1030, 1010, "13")}),
                  SheetFault::kTextOnText));
  // Side by side with a gap, and one line further down, they do not touch.
  EXPECT_TRUE(Check({TextAt(1000, 1000, "12"), TextAt(1050, 1000, "13"),
                     TextAt(1000, 1040, "14")})
                  .empty());
}

TEST(SheetCheck, TextOnALineOfAnotherFamily) {
  // A red line running through the middle of a black text.
  const std::vector<Figure> on_line = {TextAt(1000, 1000, "Cancer"),
                                       LineOf(900, 1020, 1300, 1020, 0xFF)};
  EXPECT_TRUE(Has(Check(on_line), SheetFault::kTextOnLine));
  // The same line in the text's own colour is its own line.
  EXPECT_TRUE(Check({TextAt(1000, 1000, "Cancer", 0xFF),
                     LineOf(900, 1020, 1300, 1020, 0xFF)})
                  .empty());
  // A line crossing the text is no cover.
  EXPECT_TRUE(
      Check({TextAt(1000, 1000, "Cancer"), LineOf(1050, 900, 1050, 1100, 0xFF)})
          .empty());
}

TEST(SheetCheck, PlotLabelsAndWindow) {
  // "PU 14076 -275;LB14": the label below the frame; a line cut by the
  // input window stays on it.
  const std::string plot =
      "IN;VS 1;PA;IW 0 0 16157 11038;PU 0 0;EA 16157 11038;SP 4;PU 0 0;"
      "SI 0.19,0.27;DI 1,0;PU 14076 -275;LB14\x03;SP 2;PU 100 100;"
      "PD 100 -9000;SP 0;IN;";
  const SheetLayout layout = LayoutOfPlot(plot, {16157, 11038}, 40);
  ASSERT_EQ(layout.labels.size(), 1u);
  EXPECT_NEAR(layout.labels[0].length, (2 * 1.5 - 0.5) * 1.9, 1e-9);
  EXPECT_NEAR(layout.labels[0].far, 2.7, 1e-9);
  const auto findings = CheckLayout(layout);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].fault, SheetFault::kOffSheet);
  EXPECT_NE(findings[0].text.find("\"14\""), std::string::npos);
}

TEST(SheetCheck, RecordsTheWholeConstruction) {
  model::Model m;
  const SheetCheck check = CheckConstructionSheet(m);
  EXPECT_EQ(check.drawn, ConstructionStatus::kDone);
  EXPECT_EQ(check.plotted, ConstructionStatus::kDone);
  EXPECT_GT(check.figures, 1000);
  EXPECT_GE(check.labels, 8);  // hour numbers, title, data lines
}

// A refusal said nowhere but on the drawing: the Sawyer decliner between
// -29 and +29 degrees writes its reason in the dial's place.
TEST(SheetCheck, RefusalOnTheSheetIsSaid) {
  model::Model m;
  ASSERT_FALSE(SetModelField(m, "DialKind", "w"));
  ASSERT_FALSE(SetModelField(m, "Latitude", "20"));
  const SheetCheck check = CheckConstructionSheet(m);
  EXPECT_EQ(check.drawn, ConstructionStatus::kRefused);
  ASSERT_EQ(check.messages.size(), 2u);  // drawing and plot
  EXPECT_EQ(check.messages[0], check.messages[1]);
  EXPECT_FALSE(Has(check.drawing, SheetFault::kSaysNothing));
}

// In the window the reason stands in the dial's place, without a message
// box at every redraw; on a sheet saved to a file it is said as well.
TEST(SheetCheck, RefusalStandsInTheWindow) {
  model::Model m;
  ASSERT_FALSE(SetModelField(m, "DialKind", "z"));
  ASSERT_FALSE(SetModelField(m, "CylinderVariant", "1"));
  ASSERT_FALSE(SetModelField(m, "ShowTemporalHours", "true"));
  ASSERT_FALSE(SetModelField(m, "Latitude", "66"));
  ASSERT_FALSE(SetModelField(m, "Language", "en"));
  for (const bool screen : {true, false}) {
    output::RecordingCanvas canvas;
    platform::ScriptedUi ui;
    const dials::DrawTarget target{screen, 1600, 1000};
    EXPECT_EQ(DrawConstruction(canvas, m, target, ui),
              ConstructionStatus::kRefused);
    std::string drawn;
    for (const Figure& f : canvas.figures()) drawn += f.text;
    EXPECT_NE(drawn.find("Temporal hours are not possible"), std::string::npos);
    EXPECT_EQ(ui.shown.size(), screen ? 0u : 1u);
  }
}

// --- The table: sites x kinds and variants x option sets -------------------

struct Site {
  const char* name;
  const char* latitude;
  const char* longitude;  // west positive
  const char* zone;
};
const Site kSites[] = {
    {"A", "47.25", "-9.59", "-15"},  // 47.25 N 9.59 E
    {"B", "-33.9", "-18.4", "-30"},  // 33.9 S 18.4 E, zone -30
    {"C", "60.2", "-24.9", "-30"},   // 60.2 N 24.9 E, zone -30
    {"equator", "0", "-9.59", "-15"}, {"66N", "66", "-9.59", "-15"},
    {"66S", "-66", "-18.4", "-30"},
};

using Settings = std::vector<std::pair<const char*, const char*>>;

struct Variant {
  const char* name;
  Settings set;
};
const Variant kVariants[] = {
    {"horizontal", {{"DialKind", "h"}}},
    {"horizontal umbrella", {{"DialKind", "h"}, {"UmbrellaFlag", "1"}}},
    {"vertical", {{"DialKind", "v"}}},
    {"vertical umbrella", {{"DialKind", "v"}, {"UmbrellaFlag", "1"}}},
    {"inclining", {{"DialKind", "i"}}},
    {"inclining umbrella", {{"DialKind", "i"}, {"UmbrellaFlag", "1"}}},
    {"quadrant", {{"DialKind", "q"}, {"AltitudeVariant", "0"}}},
    {"Habermel I", {{"DialKind", "q"}, {"AltitudeVariant", "1"}}},
    {"Habermel II", {{"DialKind", "q"}, {"AltitudeVariant", "2"}}},
    {"Gunter",
     {{"DialKind", "q"}, {"AltitudeVariant", "0"}, {"DateCircleMode", "2"}}},
    {"azimuthal dates horizontoscope",
     {{"DialKind", "a"}, {"AzimuthCircles", "0"}, {"AzimuthScale", "0"}}},
    {"azimuthal dates stereographic",
     {{"DialKind", "a"}, {"AzimuthCircles", "0"}, {"AzimuthScale", "1"}}},
    {"azimuthal dates orthographic",
     {{"DialKind", "a"}, {"AzimuthCircles", "0"}, {"AzimuthScale", "2"}}},
    {"azimuthal dates scale 3",
     {{"DialKind", "a"}, {"AzimuthCircles", "0"}, {"AzimuthScale", "3"}}},
    {"azimuthal altitudes horizontoscope",
     {{"DialKind", "a"}, {"AzimuthCircles", "1"}, {"AzimuthScale", "0"}}},
    {"azimuthal altitudes stereographic",
     {{"DialKind", "a"}, {"AzimuthCircles", "1"}, {"AzimuthScale", "1"}}},
    {"azimuthal altitudes orthographic",
     {{"DialKind", "a"}, {"AzimuthCircles", "1"}, {"AzimuthScale", "2"}}},
    {"azimuthal altitudes scale 3",
     {{"DialKind", "a"}, {"AzimuthCircles", "1"}, {"AzimuthScale", "3"}}},
    {"shepherd", {{"DialKind", "z"}, {"CylinderVariant", "0"}}},
    {"hat", {{"DialKind", "z"}, {"CylinderVariant", "1"}}},
    {"radial", {{"DialKind", "z"}, {"CylinderVariant", "2"}}},
    {"hidokei", {{"DialKind", "k"}}},
    {"ring", {{"DialKind", "r"}}},
    {"compressed", {{"DialKind", "c"}}},
    {"compressed two planes",
     {{"DialKind", "c"}, {"SecondPlaneEnabled", "true"}}},
    {"mean time", {{"DialKind", "m"}}},
    {"Sawyer", {{"DialKind", "w"}}},
    {"Peaucellier", {{"DialKind", "p"}}},
};

struct OptionSet {
  const char* name;
  Settings set;
};
const OptionSet kOptionSets[] = {
    {"defaults", {}},
    {"every line",
     {{"ShowHourLines", "true"},
      {"ShowMeanHourLines", "true"},
      {"ShowAnalemmaMarks", "true"},
      {"ShowBabylonianHours", "true"},
      {"ShowItalianHours", "true"},
      {"ShowAltitudeLines", "true"},
      {"ShowTemporalHours", "true"},
      {"ShowSunshineLines", "true"},
      {"ShowPoleTriangle", "true"}}},
    {"zodiac, subdivisions, January outside",
     {{"DateLineMode", "1"},
      {"ApparentHourSubdivisions", "3"},
      {"JanuaryOutside", "true"}}},
};

// --- The faults the check was built for ----------------------------------

// Each mended fault with the construction that showed it (site A unless
// the settings say otherwise): the finding it gave is gone.
struct MendedFault {
  const char* what;
  Settings set;
  bool plot;  // the plot, else the printed drawing
  SheetFault fault;
  const char* text;  // a part of the finding's text
};
const MendedFault kMendedFaults[] = {
    {"radial-gnomon dial: \"14\" below the sheet",
     {{"DialKind", "z"}, {"CylinderVariant", "2"}},
     false,
     SheetFault::kOffSheet,
     "\"14\""},
    {"radial-gnomon dial: \"14\" below the plot frame",
     {{"DialKind", "z"}, {"CylinderVariant", "2"}},
     true,
     SheetFault::kOffSheet,
     "\"14\""},
    {"Sawyer decliner: \"C\" above the sheet",
     {{"DialKind", "w"}},
     false,
     SheetFault::kOffSheet,
     "\"C\""},
    {"Sawyer decliner: \"C\" above the plot frame",
     {{"DialKind", "w"}},
     true,
     SheetFault::kOffSheet,
     "\"C\""},
    {"vertical dial: \"15\" past the plot frame's right edge",
     {},
     true,
     SheetFault::kOffSheet,
     "\"15\""},
    {"quadrant: month names left of the plot frame",
     {{"DialKind", "q"}},
     true,
     SheetFault::kOffSheet,
     "\"Jul\""},
    {"shepherd's dial at B: \"Q.D.\" below the plot frame",
     {{"DialKind", "z"},
      {"CylinderVariant", "0"},
      {"Latitude", "-33.9"},
      {"Longitude", "-18.4"},
      {"ZoneMeridian", "-30"}},
     true,
     SheetFault::kOffSheet,
     "\"Q.D.\""},
    {"compressed dial, second plane, own foot: rod positions above the "
     "sheet",
     {{"DialKind", "c"},
      {"ConePlane", "1"},
      {"WallDeclination", "-11.7"},
      {"ConeAxisInclination", "70"},
      {"SecondPlaneEnabled", "true"},
      {"DateLineMode", "1"}},
     false,
     SheetFault::kOffSheet,
     "run off the sheet"},
    {"compressed dial, second plane, own foot: \"22.6.\" past the plot "
     "frame",
     {{"DialKind", "c"},
      {"ConePlane", "1"},
      {"WallDeclination", "-11.7"},
      {"ConeAxisInclination", "70"},
      {"SecondPlaneEnabled", "true"},
      {"DateLineMode", "1"}},
     true,
     SheetFault::kOffSheet,
     "\"22.6.\""},
    {"ring dial of 10 mm: the half circumference's label left of the sheet",
     {{"DialKind", "r"}, {"RingDiameter", "10"}},
     false,
     SheetFault::kOffSheet,
     "Half Inner Circumference"},
    {"ring dial of 10 mm: the half circumference's label left of the plot "
     "frame",
     {{"DialKind", "r"}, {"RingDiameter", "10"}},
     true,
     SheetFault::kOffSheet,
     "Half Inner Circumference"},
    {"radial-gnomon dial at the equator: \"12\" 1.4 m below the sheet",
     {{"DialKind", "z"}, {"CylinderVariant", "2"}, {"Latitude", "0"}},
     false,
     SheetFault::kOffSheet,
     "\"12\""},
    {"radial-gnomon dial at the equator: \"12\" below the plot frame",
     {{"DialKind", "z"}, {"CylinderVariant", "2"}, {"Latitude", "0"}},
     true,
     SheetFault::kOffSheet,
     "\"12\""},
};

TEST(SheetCheckItems, MendedFaultsStayMended) {
  const Site& a = kSites[0];
  for (const MendedFault& c : kMendedFaults) {
    // The case's own site values override site A's.
    const Settings site_a = {{"Latitude", a.latitude},
                             {"Longitude", a.longitude},
                             {"ZoneMeridian", a.zone}};
    model::Model m;
    for (const Settings* s : {&site_a, &c.set})
      for (const auto& [name, value] : *s)
        ASSERT_FALSE(SetModelField(m, name, value)) << c.what;
    ASSERT_FALSE(SetModelField(m, "Language", "en"));
    UpdateDerivedValues(m);
    const SheetCheck check = CheckConstructionSheet(m);
    ASSERT_EQ(c.plot ? check.plotted : check.drawn, ConstructionStatus::kDone)
        << c.what;
    for (const SheetFinding& f : c.plot ? check.plot : check.drawing)
      EXPECT_FALSE(f.fault == c.fault &&
                   f.text.find(c.text) != std::string::npos)
          << c.what << ": " << f.text;
  }
}

// A model of the dial kind `kind` in English with one field set, its
// derived values brought up to date.
model::Model EnglishModelWith(const char* kind, const char* field,
                              const char* value) {
  model::Model m;
  EXPECT_FALSE(SetModelField(m, "DialKind", kind));
  EXPECT_FALSE(SetModelField(m, field, value)) << field << "=" << value;
  EXPECT_FALSE(SetModelField(m, "Language", "en"));
  UpdateDerivedValues(m);
  return m;
}

// The printed ring dial warns that its half ring is longer than the page
// only when the band does not fit along the page's long side (410 mm
// less nothing: half of pi x 200 mm = 314 mm fits, pi x 300 / 2 does
// not).
TEST(SheetCheckItems, HalfRingWarningOnlyWhenTheBandDoesNotFit) {
  for (const auto& [diameter, warns] : {std::pair{"150", false},
                                        {"200", false},
                                        {"245", false},
                                        {"300", true}}) {
    const model::Model m = EnglishModelWith("r", "RingDiameter", diameter);
    SheetCheckRequest drawing_only;
    drawing_only.plot = false;
    const SheetCheck check = CheckConstructionSheet(m, drawing_only);
    bool warned = false;
    for (const std::string& message : check.messages)
      warned = warned || message.find("longer than the printable area") !=
                             std::string::npos;
    EXPECT_EQ(warned, warns) << "RingDiameter=" << diameter;
  }
}

// The ring's bands run down the page: a band of 150 mm (two of them, and
// the title above) is deeper than the printed sheet. Wider than the page
// allows, the drawing asks to reduce everything (Yes here) and then lies on
// the sheet; the true-size plot asks whether to abort (Yes here) instead of
// running 75 mm below its frame. A band of 50 mm fits without a question.
TEST(SheetCheckItems, RingBandFitsThePageOrAsks) {
  for (const auto& [width, asks] :
       {std::pair{"50", false}, {"150", true}, {"300", true}}) {
    const model::Model m = EnglishModelWith("r", "RingWidth", width);
    const SheetCheck check = CheckConstructionSheet(m);
    bool reduce = false, too_big = false;
    for (const std::string& message : check.messages) {
      reduce = reduce || message.find("Reducing all?") != std::string::npos;
      too_big = too_big ||
                message.find("Ring diameter too big.") != std::string::npos;
    }
    EXPECT_EQ(reduce, asks) << "RingWidth=" << width;
    EXPECT_EQ(too_big, asks) << "RingWidth=" << width;
    EXPECT_EQ(check.drawn, ConstructionStatus::kDone) << "RingWidth=" << width;
    EXPECT_FALSE(Has(check.drawing, SheetFault::kOffSheet))
        << "RingWidth=" << width << ": " << check.drawing.front().text;
    EXPECT_FALSE(Has(check.plot, SheetFault::kOffSheet))
        << "RingWidth=" << width << ": " << check.plot.front().text;
  }
}

// The quadrant's plot puts the second quadrant 50 mm beyond the first's
// arc, whatever the size: at 200 mm it no longer lies on the first's limb
// labels (it stayed at x = 8400 while the scale grew). Two quadrants fit
// side by side up to (16157 - 800) / 80 - 25 = 166 mm; larger ones are
// said, with that size.
TEST(SheetCheckItems, SecondQuadrantBesideTheFirst) {
  for (const auto& [size, warns] : {std::pair{"150", false},
                                    {"166", false},
                                    {"167", true},
                                    {"200", true}}) {
    const model::Model m = EnglishModelWith("q", "QuadrantSize", size);
    SheetCheckRequest plot_only;
    plot_only.drawing = false;
    const SheetCheck check = CheckConstructionSheet(m, plot_only);
    ASSERT_EQ(check.plotted, ConstructionStatus::kDone) << size;
    bool warned = false;
    for (const std::string& message : check.messages)
      warned = warned || message.find(
                             "do not fit side by side on the plot sheet, "
                             "the second runs past its edge. Largest size "
                             "for two quadrants: 166 mm") != std::string::npos;
    EXPECT_EQ(warned, warns) << "QuadrantSize=" << size;
    EXPECT_FALSE(Has(check.plot, SheetFault::kTextOnText))
        << "QuadrantSize=" << size << ": " << check.plot.front().text;
    if (!warns) {
      EXPECT_FALSE(Has(check.plot, SheetFault::kOffSheet))
          << "QuadrantSize=" << size << ": " << check.plot.front().text;
    }
  }
}

// --- Habermel dial I: the gnomon and the diameter in step ---------------

struct HabermelNoon {
  bool said = false;  // the sheet says noon reaches the rim
  double scale_mm = 0, arm_mm = 0;
  std::size_t noon_points = 0;
  double noon_nearest_mm = 1e9, noon_farthest_mm = 0;  // from the centre
};

// The sheet's own coordinate list of a Habermel dial, read back: what its
// header says, the scale and arm, and where the line of 12:00 local
// apparent time (the noon line) lies.
HabermelNoon NoonOf(const model::Model& m) {
  HabermelNoon n;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "sheet_habermel_noon";
  std::filesystem::create_directories(dir);
  platform::ScriptedUi ui;
  const auto text = OwnCoordinateList(m, dir, ui);
  std::filesystem::remove_all(dir);
  EXPECT_TRUE(text.has_value());
  if (!text) return n;
  n.said = text->find("The shadow of apparent noon reaches the rim") !=
           std::string::npos;
  const dials::HabermelGeometry g = dials::MakeHabermelGeometry(m);
  n.scale_mm = g.scale_radius_mm;
  n.arm_mm = g.arm_radius_mm;
  for (const ListBlock& b : ReadCoordinateList(*text).blocks) {
    if (b.name != "apparent time of local meridian 12:00") continue;
    for (const dials::Point& p : b.points) {
      const double r = std::hypot(p.x, p.y);
      n.noon_nearest_mm = std::min(n.noon_nearest_mm, r);
      n.noon_farthest_mm = std::max(n.noon_farthest_mm, r);
      ++n.noon_points;
    }
  }
  return n;
}

model::Model HabermelOneAtA() {
  model::Model m;
  for (const auto& [name, value] : Settings{{"DialKind", "q"},
                                            {"AltitudeVariant", "1"},
                                            {"Language", "en"},
                                            {"HabermelGnomon", "40"},
                                            {"HabermelDiameter", "200"}})
    EXPECT_FALSE(SetModelField(m, name, value)) << name;
  return m;
}

// The defaults' gnomon of 40 mm and diameter of 200 mm do not belong
// together for dial I at A (the noon shadow ends 52 mm from the centre,
// the scale's rim at 92.5 mm). Read from a settings file, and as the
// command line's --set leaves them, the diameter follows the gnomon
// (15 + 40 (tan 66.19 + tan 19.31) = 119.7 mm): the noon line runs on the
// rim, the arm stands inside the scale, and the sheet says so. Left out of
// step, the arm stands inside the scale and the sheet does not say it.
TEST(SheetCheckItems, HabermelGnomonAndDiameterInStep) {
  const model::Model stored = HabermelOneAtA();
  ASSERT_EQ(stored.parameters.HabermelDiameter, 200);
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "sheet_habermel.lum";
  platform::ScriptedUi ui;
  ASSERT_TRUE(WriteSettingsFile(file, stored, ui));
  model::Model read;
  ASSERT_EQ(ReadSettingsFile(file, SettingsSource::kConstructionData, read, ui)
                .status,
            SettingsReadStatus::kRead);
  std::filesystem::remove(file);
  model::Model set = HabermelOneAtA();
  UpdateDerivedValues(set);
  for (const model::Model* m : {&read, &set}) {
    EXPECT_EQ(m->parameters.HabermelGnomon, 40);
    EXPECT_NEAR(m->parameters.HabermelDiameter, 119.7, 0.1);
    const HabermelNoon n = NoonOf(*m);
    EXPECT_TRUE(n.said);
    EXPECT_LT(n.arm_mm, n.scale_mm);
    EXPECT_GT(n.noon_points, 100u);
    EXPECT_NEAR(n.noon_nearest_mm, n.scale_mm, 0.01);
    EXPECT_NEAR(n.noon_farthest_mm, n.scale_mm, 0.01);
  }
  // Out of step (a model never brought in step): no word of the rim.
  const HabermelNoon apart = NoonOf(stored);
  EXPECT_FALSE(apart.said);
  EXPECT_LT(apart.arm_mm, apart.scale_mm);
}

// A gnomon whose disc would pass 200 mm is shortened to the longest one
// (to 0.1 mm) whose disc has at most 200 mm, with the page's warning, on
// reading a file.
TEST(SheetCheckItems, HabermelGnomonTooLongForTheLargestDisc) {
  model::Model stored = HabermelOneAtA();
  ASSERT_FALSE(SetModelField(stored, "HabermelGnomon", "95"));
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "sheet_habermel_long.lum";
  platform::ScriptedUi ui;
  ASSERT_TRUE(WriteSettingsFile(file, stored, ui));
  ui.shown.clear();
  model::Model read;
  ASSERT_EQ(ReadSettingsFile(file, SettingsSource::kConstructionData, read, ui)
                .status,
            SettingsReadStatus::kRead);
  std::filesystem::remove(file);
  EXPECT_LE(read.parameters.HabermelDiameter, 200);
  EXPECT_NEAR(read.parameters.HabermelDiameter, 200, 0.1);
  // 185 / (tan 66.19 + tan 19.31) = 70.7 mm.
  EXPECT_NEAR(read.parameters.HabermelGnomon, 70.7, 0.1);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].caption, platform::Caption::kWarning);
  EXPECT_NE(ui.shown[0].text.find("200 mm"), std::string::npos);
  EXPECT_TRUE(NoonOf(read).said);
}

// Findings not mended yet, one line per construction, part (drawing or
// plot) and kind of fault: "A vertical every line | drawing | text on
// line". A line leaves the file when its fault is mended; a new fault
// fails the test.
std::set<std::string> KnownFaults() {
  std::set<std::string> known;
  std::ifstream in(std::string(LUMTAR_TEST_DATA) + "/sheet_known_faults.txt");
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') known.insert(line);
  return known;
}

const char* FaultName(SheetFault fault) {
  switch (fault) {
    case SheetFault::kOffSheet:
      return "off the sheet";
    case SheetFault::kTextOnText:
      return "text on text";
    case SheetFault::kTextOnLine:
      return "text on line";
    case SheetFault::kSaysNothing:
      return "says nothing";
  }
  return "";
}

model::Model ModelOf(const Site& site, const Settings& a, const Settings& b) {
  model::Model m;
  for (const Settings* s : {&a, &b})
    for (const auto& [name, value] : *s) {
      const auto error = SetModelField(m, name, value);
      EXPECT_FALSE(error) << name << "=" << value << ": " << *error;
    }
  for (const auto& [name, value] : Settings{{"Language", "en"},
                                            {"Latitude", site.latitude},
                                            {"Longitude", site.longitude},
                                            {"ZoneMeridian", site.zone}}) {
    const auto error = SetModelField(m, name, value);
    EXPECT_FALSE(error) << name << "=" << value << ": " << *error;
  }
  // As the settings reader and lumtar-cli's --set leave it.
  UpdateDerivedValues(m);
  ApplyExpertModeToKind(m);
  EXPECT_TRUE(ModelProblems(m).empty()) << ModelProblems(m).front();
  return m;
}

TEST(SheetCheckTable, EveryKindVariantAndOptionSetAtEverySite) {
  const std::set<std::string> known = KnownFaults();
  ASSERT_FALSE(known.empty()) << "no list of known faults";
  int constructions = 0, clean = 0;
  std::set<std::string> found;
  for (const Site& site : kSites)
    for (const Variant& v : kVariants)
      for (const OptionSet& o : kOptionSets) {
        const std::string name =
            std::string(site.name) + " " + v.name + " " + o.name;
        const model::Model m = ModelOf(site, v.set, o.set);
        ASSERT_NE(FindConstruction(m), nullptr) << name;
        const SheetCheck check = CheckConstructionSheet(m);
        ++constructions;
        if (check.Clean()) ++clean;
        for (const auto& [part, findings] :
             {std::pair{"drawing", &check.drawing},
              std::pair{"plot", &check.plot}}) {
          std::map<std::string, std::string> new_faults;
          for (const SheetFinding& f : *findings) {
            const std::string key =
                name + " | " + part + " | " + FaultName(f.fault);
            found.insert(key);
            if (!known.contains(key)) new_faults[key] += "\n  " + f.text;
          }
          for (const auto& [key, texts] : new_faults)
            ADD_FAILURE() << key << ":" << texts;
        }
      }
  for (const std::string& key : known)
    EXPECT_TRUE(found.contains(key))
        << key << " is mended: take it off sheet_known_faults.txt";
  std::cout << "sheet check: " << constructions << " constructions, " << clean
            << " clean, " << found.size() << " known faults\n";
}

}  // namespace
}  // namespace lumtar::app

#include "gui/construction_window.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/model_fields.h"
#include "dials/compressed/compressed.h"
#include "gui/qt_canvas.h"
#include "gui/qt_printer.h"
#include "gui/shadow_preview.h"
#include "platform/scripted_ui.h"

namespace lumtar::gui {
namespace {

namespace fs = std::filesystem;
using platform::Answer;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Pixels of the image that are not white.
int InkedPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) ++n;
  return n;
}

class ConstructionWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() /
        ("lumtar_cw_" +
         std::string(
             ::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    model_.Language = texts::Language::kEnglish;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::unique_ptr<ConstructionWindow> Open() {
    auto w = std::make_unique<ConstructionWindow>(model_, ui_);
    w->resize(1200, 800);
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->Redraw();
    return w;
  }

  // A button by the object name it keeps for style sheets and tests.
  static QPushButton* Button(const ConstructionWindow& w, const char* name) {
    return w.findChild<QPushButton*>(name);
  }
  void Click(ConstructionWindow& w, const char* name) {
    QTest::mouseClick(Button(w, name), Qt::LeftButton);
  }

  void Wheel(ConstructionWindow& w, int delta) {
    QWidget* image = w.image_widget();
    const QPointF at(image->width() / 2.0, image->height() / 2.0);
    QWheelEvent e(at, image->mapToGlobal(at), QPoint(), QPoint(0, delta),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(image, &e);
  }

  // The PDF's first page box: width and height in points.
  static std::pair<double, double> PageSize(const fs::path& pdf) {
    const QString text = QString::fromLatin1(ReadFile(pdf));
    const QRegularExpression box(
        R"(/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])");
    const auto m = box.match(text);
    if (!m.hasMatch()) return {0, 0};
    return {m.captured(1).toDouble(), m.captured(2).toDouble()};
  }

  void PrintInto(ConstructionWindow& w, const fs::path& pdf) {
    const QString path = QString::fromStdString(pdf.string());
    w.SetPrinterSource([path] { return std::make_unique<QtPrinter>(path); });
  }

  fs::path dir_;
  model::Model model_;
  platform::ScriptedUi ui_;
};

TEST_F(ConstructionWindowTest, DrawsTheDefaultDial) {
  auto w = Open();
  EXPECT_EQ(w->last_status(), app::ConstructionStatus::kDone);
  EXPECT_EQ(w->image().size(), w->image_widget()->size());
  EXPECT_EQ(model_.window.ImageWidth, w->image().width());
  // A dial is lines and text: far more than a frame, far less than a fill.
  const int inked = InkedPixels(w->image());
  const int all = (w->image().width() / 2) * (w->image().height() / 2);
  EXPECT_GT(inked, all / 100);
  EXPECT_LT(inked, all / 2);
  EXPECT_EQ(w->windowTitle(), "Construction of a Vertical Sundial");
  EXPECT_EQ(w->HelpContext(), 11);
}

TEST_F(ConstructionWindowTest, EightZoomStepsDoubleAndDisplayResets) {
  auto w = Open();
  const QImage before = w->image();
  for (int i = 0; i < 8; ++i) Click(*w, "BBtnZoomIn");
  EXPECT_NEAR(model_.window.Zoom, 2.0, 1e-12);
  EXPECT_NE(w->image(), before);  // redrawn larger
  Click(*w, "BitBtnNetz");
  EXPECT_TRUE(model_.window.DrawGrid);
  Click(*w, "bitBtnZeichne");
  EXPECT_EQ(model_.window.Zoom, 1.0);
  EXPECT_FALSE(model_.window.DrawGrid);
  EXPECT_EQ(w->image(), before);
}

// The rows of the column x where the image has `colour`, as [first, last]
// of the first unbroken run below row y0; {-1, -1} when there is none.
std::pair<int, int> RunBelow(const QImage& image, int x, int y0,
                             QColor colour) {
  int y = y0;
  while (y < image.height() && image.pixelColor(x, y) != colour) ++y;
  if (y == image.height()) return {-1, -1};
  const int first = y;
  while (y + 1 < image.height() && image.pixelColor(x, y + 1) == colour) ++y;
  return {first, y};
}

TEST_F(ConstructionWindowTest, NoonLineLandsWhereTheSunPutsItAtEveryZoom) {
  // A vertical wall facing due south at 47.25 N: the noon shadow of the
  // nodus falls straight below the foot, G tan(h) down for a noon
  // altitude h = 90 - 47.25 + declination, so the noon line runs from
  // G tan(19.31 deg) (winter solstice) to G tan(66.19 deg) (summer),
  // G being the drawn gnomon in pixels. Checked at zoom 1, after eight
  // zoom steps (zoom 2), and after a change of the gnomon height.
  model_.DialKind = 'v';
  model_.parameters.Latitude = 47.25;
  model_.parameters.WallDeclination = 0;
  model_.parameters.GnomonHeight = 35;
  model_.parameters.Year = 2020;
  model_.options.ApparentAtSite = true;
  model_.options.ShowHourLines = true;
  model_.options.ShowMeanHourLines = false;
  model_.options.ShowAltitudeLines = false;
  model_.options.ShowPoleTriangle = false;
  model_.options.HourLinesToFootPoint = false;
  auto w = Open();
  const QColor hour_colour = ToQColor(model_.Colors[2]);
  const int width = w->image().width();
  const int foot_x = (width + 1) / 2, foot_y = (width + 1) / 32;
  const double units = width / 420.0;  // pixels per millimetre of the page
  const double obliquity = 23.4367;    // of 2020
  const auto expect_noon_line = [&](double gnomon_mm, const char* when) {
    const double g = units * gnomon_mm;
    const double pi = std::acos(-1.0);
    const double winter = g * std::tan((90 - 47.25 - obliquity) * pi / 180);
    const double summer = g * std::tan((90 - 47.25 + obliquity) * pi / 180);
    // Below the cross that marks the foot.
    const auto [first, last] =
        RunBelow(w->image(), foot_x, foot_y + 12, hour_colour);
    EXPECT_NEAR(first, foot_y + winter, 2.0) << when;
    EXPECT_NEAR(last, foot_y + summer, 2.0) << when;
  };
  expect_noon_line(35, "zoom 1");
  for (int i = 0; i < 8; ++i) Click(*w, "BBtnZoomIn");
  ASSERT_NEAR(model_.window.Zoom, 2.0, 1e-12);
  expect_noon_line(70, "zoom 2");
  // A model change draws the dial anew at the current zoom.
  model_.parameters.GnomonHeight = 25;
  w->Redraw();
  expect_noon_line(50, "gnomon 25 mm at zoom 2");
}

TEST_F(ConstructionWindowTest, MouseWheelRule) {
  auto w = Open();
  model_.window.Zoom = 1.0;
  Wheel(*w, -300);
  EXPECT_EQ(model_.window.Zoom, 1.0);
  Wheel(*w, 120);
  EXPECT_NEAR(model_.window.Zoom, 1.06, 1e-12);
}

TEST_F(ConstructionWindowTest, WheelTurnsInABurstDrawTheZoomReached) {
  auto w = Open();
  const QImage before = w->image();
  for (int i = 0; i < 5; ++i) Wheel(*w, 120);
  EXPECT_NEAR(model_.window.Zoom, std::pow(1.06, 5), 1e-12);
  EXPECT_EQ(w->image(), before);  // no dial drawn per turn
  // Drawn once the event loop turns: the picture of the zoom reached, as
  // a redraw at that zoom makes it.
  QTRY_VERIFY_WITH_TIMEOUT(w->image() != before, 5000);
  const QImage after_burst = w->image();
  w->Redraw();
  EXPECT_EQ(after_burst, w->image());
}

TEST_F(ConstructionWindowTest, ClicksPlaceTheFootAndTheTextBox) {
  auto w = Open();
  const QImage before = w->image();
  QTest::mouseClick(w->image_widget(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(300, 200));
  EXPECT_TRUE(model_.window.OriginPicked);
  EXPECT_EQ(model_.window.OriginPoint.x, 300);
  EXPECT_EQ(model_.window.OriginPoint.y, 200);
  EXPECT_NE(w->image(), before);
  QTest::mouseClick(w->image_widget(), Qt::LeftButton, Qt::AltModifier,
                    QPoint(50, 600));
  EXPECT_TRUE(model_.window.LabelBoxPicked);
  EXPECT_EQ(model_.window.LabelBoxPoint.x, 50);
  EXPECT_EQ(model_.window.OriginPoint.x, 300);  // the foot stays
}

// Shift+click places the text box too: many window managers take
// Alt+click to move the window.
TEST_F(ConstructionWindowTest, ShiftClickPlacesTheTextBox) {
  auto w = Open();
  QTest::mouseClick(w->image_widget(), Qt::LeftButton, Qt::ShiftModifier,
                    QPoint(70, 500));
  EXPECT_TRUE(model_.window.LabelBoxPicked);
  EXPECT_EQ(model_.window.LabelBoxPoint.x, 70);
  EXPECT_EQ(model_.window.LabelBoxPoint.y, 500);
  EXPECT_FALSE(model_.window.OriginPicked);  // the foot is not moved
}

// The compressed and mean-time dials open with the gnomon foot at
// (w / 2, 2h / 3) of the image as it is shown, not of the image before the
// window was laid out (which put it in the top-left corner); the compressed
// dial's foot moved from there as little as brings both faces whole onto
// the image.
TEST_F(ConstructionWindowTest, CompressedAndMeanTimeDialsOpenDrawnWhole) {
  for (const char kind : {'c', 'm'}) {
    model_.DialKind = kind;
    auto w = Open();
    const QImage& image = w->image();
    EXPECT_EQ(w->last_status(), app::ConstructionStatus::kDone) << kind;
    const dials::DrawTarget screen{true, image.width(), image.height()};
    if (kind == 'c') {
      const dials::Point foot = dials::CompressedOpeningFoot(model_, screen);
      EXPECT_EQ(model_.window.OriginPoint.x, std::lround(foot.x));
      EXPECT_EQ(model_.window.OriginPoint.y, std::lround(foot.y));
      bool whole = false;
      dials::CompressedFrameOf(model_, dials::FrameTargetOf(screen), &whole);
      EXPECT_TRUE(whole);
    } else {
      EXPECT_EQ(model_.window.OriginPoint.x, image.width() / 2) << kind;
      EXPECT_EQ(model_.window.OriginPoint.y, image.height() * 2 / 3) << kind;
    }
    // Lines on both sides of the foot, not a fragment in a corner.
    QImage left = image.copy(0, 0, image.width() / 2, image.height());
    QImage right =
        image.copy(image.width() / 2, 0, image.width() / 2, image.height());
    EXPECT_GT(InkedPixels(left), 500) << kind;
    EXPECT_GT(InkedPixels(right), 500) << kind;
    // A click moves the foot for good; a resize keeps it there.
    QTest::mouseClick(w->image_widget(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(400, 300));
    w->resize(1100, 760);
    QApplication::processEvents();
    w->Redraw();
    EXPECT_EQ(model_.window.OriginPoint.x, 400) << kind;
  }
}

// The hat dial at 33.9 S, 18.4 E with its 70 mm gnomon is taller than its
// page: opening the window (drawn twice), a window of another shape, the
// plot, the printed sheet and the print say so once, with the longest
// gnomon that fits (40 mm: 232.5 / (1.05 tan 79.54) = 40.9).
TEST_F(ConstructionWindowTest, HatDialTooTallIsSaidOnceWithItsLimit) {
  model_.DialKind = 'z';
  model_.selectors.CylinderVariant = 1;
  model_.parameters.Latitude = -33.9;
  model_.parameters.Longitude = -18.4;
  model_.parameters.ZoneMeridian = -30;
  auto w = Open();
  w->resize(1600, 700);
  QApplication::processEvents();
  w->Redraw();
  ui_.files = {(dir_ / "hat.plt").string()};
  ui_.answers = {Answer::kNo};  // no grid of coordinates
  w->SaveHpgl();
  QTest::mouseClick(w->save_panel()->continue_button(), Qt::LeftButton);
  EXPECT_TRUE(fs::exists(dir_ / "hat.plt"));
  ui_.files = {(dir_ / "hat.pdf").string()};
  w->SaveDrawingAs(DrawingFormat::kPdf);
  EXPECT_TRUE(fs::exists(dir_ / "hat.pdf"));
  PrintInto(*w, dir_ / "print.pdf");
  w->Print();
  EXPECT_TRUE(fs::exists(dir_ / "print.pdf"));
  int said = 0;
  for (const auto& m : ui_.shown) {
    if (m.text.rfind("Horizontal Gnomon too long!", 0) != 0) continue;
    ++said;
    EXPECT_EQ(m.text,
              "Horizontal Gnomon too long! Please change it.\r\n"
              "The gnomon may be at most 40 mm long here.");
  }
  EXPECT_EQ(said, 1);
}

// A language switch redraws the drawing's own texts at once, not only
// after "Display".
TEST_F(ConstructionWindowTest, LanguageSwitchRedrawsAtOnce) {
  auto w = Open();
  const QImage english = w->image();
  model_.Language = texts::Language::kGerman;
  w->Retranslate();
  EXPECT_NE(w->image(), english);
  EXPECT_EQ(w->windowTitle().toStdString().rfind("Konstruktion", 0), 0u)
      << w->windowTitle().toStdString();
}

// After the clicks the window shows the text block's box (blue, as wide
// and high as the text block) and the foot's marker over the image.
TEST_F(ConstructionWindowTest, PickedFootAndTextBoxAreMarked) {
  auto w = Open();
  QTest::mouseClick(w->image_widget(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(300, 200));
  QTest::mouseClick(w->image_widget(), Qt::LeftButton, Qt::AltModifier,
                    QPoint(50, 600));
  const QImage drawn = w->image().convertToFormat(QImage::Format_RGB32);
  const QImage shown =
      w->image_widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), drawn.size());
  const auto changed = [&](int x, int y) {
    return shown.pixel(x, y) != drawn.pixel(x, y);
  };
  // The box of a vertical dial: 0.3 of the image width wide, 1/14 high.
  const int width = static_cast<int>(std::nearbyint(drawn.width() * 0.3));
  const int height = static_cast<int>(std::nearbyint(drawn.width() / 14.0));
  int edge = 0, total = 0;
  for (int x = 52; x < 50 + width - 2; x += 3, total += 2)
    edge += changed(x, 600) + changed(x, 600 + height);
  for (int y = 602; y < 600 + height - 2; y += 3, total += 2)
    edge += changed(50, y) + changed(50 + width, y);
  EXPECT_GT(edge, total * 9 / 10);
  EXPECT_FALSE(changed(50 + width / 2, 600 + height / 2));  // a frame only
  // The foot's marker: a dotted square 8 pixels across.
  int foot = 0;
  for (int d = -4; d <= 4; ++d)
    foot += changed(300 + d, 196) + changed(300 + d, 204);
  EXPECT_GT(foot, 4);
}

// The window and the command-line tool share the dispatch: the same model
// gives the same plot and DXF bytes.
TEST_F(ConstructionWindowTest, SavedFilesEqualTheCommandLineTool) {
  model_.Language = texts::Language::kGerman;  // the tool's built-in model
  auto w = Open();
  for (const char* format : {"hpgl", "dxf"}) {
    const bool hpgl = std::string(format) == "hpgl";
    const fs::path cli = dir_ / (std::string("cli.") + (hpgl ? "plt" : "dxf"));
    const std::string command = std::string(LUMTAR_CLI_PATH) +
                                " draw --lang de --format " + format + " -o " +
                                cli.string() + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const fs::path mine = dir_ / (std::string("win.") + (hpgl ? "plt" : "dxf"));
    ui_.files = {mine.string()};
    ui_.answers = {Answer::kNo};  // no grid of coordinates
    if (hpgl)
      w->SaveHpgl();
    else
      w->SaveDxf();
    ASSERT_TRUE(w->save_panel()->isVisible());
    QTest::mouseClick(w->save_panel()->continue_button(), Qt::LeftButton);
    EXPECT_FALSE(w->save_panel()->isVisible());
    ASSERT_TRUE(fs::exists(mine)) << format;
    const std::string expected = ReadFile(cli);
    ASSERT_FALSE(expected.empty());
    const std::string written = ReadFile(mine);
    std::size_t at = 0;
    while (at < written.size() && at < expected.size() &&
           written[at] == expected[at])
      ++at;
    EXPECT_TRUE(written == expected)
        << format << ": first difference at byte " << at << ": window \""
        << written.substr(at > 40 ? at - 40 : 0, 100) << "\" tool \""
        << expected.substr(at > 40 ? at - 40 : 0, 100) << "\"";
  }
  // No temporary plot is left behind.
  EXPECT_FALSE(fs::exists(dir_ / "lumtar.$$$"));
}

// SVG, PDF and PNG of the printed drawing, as the command-line tool writes
// them: the SVG byte for byte (the screen's zoom aside), the PDF a page of
// the 410 x 287 mm sheet, the PNG a picture of it at 150 dpi.
TEST_F(ConstructionWindowTest, SavesTheDrawingAsSvgPdfAndPng) {
  model_.Language = texts::Language::kGerman;  // the tool's built-in model
  auto w = Open();
  Click(*w, "BBtnZoomIn");  // a zoomed screen changes no file
  const fs::path cli = dir_ / "cli.svg";
  const std::string command = std::string(LUMTAR_CLI_PATH) +
                              " draw --lang de --format svg -o " +
                              cli.string() + " 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  ui_.files = {(dir_ / "win").string()};
  w->SaveDrawingAs(DrawingFormat::kSvg);
  ASSERT_TRUE(fs::exists(dir_ / "win.svg"));
  EXPECT_EQ(ReadFile(dir_ / "win.svg"), ReadFile(cli));

  ui_.files = {(dir_ / "win.pdf").string()};
  w->SaveDrawingAs(DrawingFormat::kPdf);
  const std::string pdf = ReadFile(dir_ / "win.pdf");
  EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
  const auto [pw, ph] = PageSize(dir_ / "win.pdf");
  EXPECT_NEAR(pw, 410 / 25.4 * 72, 1);
  EXPECT_NEAR(ph, 287 / 25.4 * 72, 1);

  ui_.files = {(dir_ / "win.png").string()};
  w->SaveDrawingAs(DrawingFormat::kPng);
  QImage png(QString::fromStdString((dir_ / "win.png").string()));
  ASSERT_FALSE(png.isNull());
  EXPECT_EQ(png.width(), 2421);
  EXPECT_EQ(png.height(), 1695);
  EXPECT_GT(InkedPixels(png), 1000);
  // The screen keeps its zoom.
  EXPECT_GT(model_.window.Zoom, 1.0);
}

TEST_F(ConstructionWindowTest, CancelledSaveDialogWritesNothing) {
  auto w = Open();
  ui_.files = {std::nullopt};
  w->SaveHpgl();
  QTest::mouseClick(w->save_panel()->continue_button(), Qt::LeftButton);
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(ConstructionWindowTest, CoordinateButtonWritesTheListBesideTheDxf) {
  auto w = Open();
  const fs::path dxf = dir_ / "dial.dxf";
  ui_.files = {dxf.string()};
  ui_.answers = {Answer::kNo};
  w->SaveCoordinates();
  EXPECT_TRUE(w->save_panel()
                  ->coordinate_button(app::CoordinateOutput::kFile)
                  ->isChecked());
  QTest::mouseClick(w->save_panel()->continue_button(), Qt::LeftButton);
  EXPECT_TRUE(fs::exists(dxf));
  EXPECT_GT(fs::file_size(dir_ / "dial.txt"), 100u);
}

TEST_F(ConstructionWindowTest, PrintsALandscapePdf) {
  auto w = Open();
  const fs::path pdf = dir_ / "dial.pdf";
  PrintInto(*w, pdf);
  Click(*w, "BitBtn3");
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(ReadFile(pdf).substr(0, 5), "%PDF-");
  EXPECT_GT(fs::file_size(pdf), 2000u);
  const auto [width, height] = PageSize(pdf);
  EXPECT_GT(width, height);
  EXPECT_GT(height, 0);
}

TEST_F(ConstructionWindowTest, FootOutsideTheImageAsksBeforePrinting) {
  auto w = Open();
  model_.window.OriginPicked = true;
  model_.window.OriginPoint = {-50, 10};
  const fs::path pdf = dir_ / "dial.pdf";
  PrintInto(*w, pdf);
  ui_.answers = {Answer::kYes};  // "Do you wish to cancel?"
  w->Print();
  EXPECT_FALSE(fs::exists(pdf));
  ASSERT_FALSE(ui_.shown.empty());
  EXPECT_NE(ui_.shown.back().text.find("outside"), std::string::npos);
}

// A construction without a line of the sun says why over the image (a
// face turned away from the sun, the radial dial's rod at 33.9 S), and the
// shadow preview says when the sun does not light the face.
TEST_F(ConstructionWindowTest, NothingDrawnSaysWhy) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> set;
    bool lines;
  };
  const Case cases[] = {
      {"default wall", {}, true},
      {"plane facing down",
       {{"DialKind", "i"},
        {"Latitude", "-50"},
        {"Longitude", "-151.54"},
        {"ZoneMeridian", "-150"},
        {"WallDeclination", "69.5"},
        {"Inclination", "172.7"},
        {"GnomonHeight", "80"}},
       false},
      {"radial dial at 33.9 S",
       {{"DialKind", "z"},
        {"CylinderVariant", "2"},
        {"Latitude", "-33.9"},
        {"WallDeclination", "0"}},
       false},
  };
  for (const Case& c : cases) {
    model_ = model::Model();
    model_.Language = texts::Language::kEnglish;
    for (const auto& [name, value] : c.set)
      ASSERT_EQ(app::SetModelField(model_, name, value), std::nullopt)
          << c.what << " " << name;
    auto w = Open();
    EXPECT_EQ(w->no_sun_lines_reason().has_value(), !c.lines) << c.what;
    if (!c.lines) {
      EXPECT_EQ(*w->no_sun_lines_reason(),
                "No line of the sun falls on the sheet: the face (or the "
                "rod) is turned away from the sun.");
    }
  }
  // A south wall at 47 N at midnight: no shadow, and the preview says so.
  model_ = model::Model();
  model_.Language = texts::Language::kEnglish;
  auto w = Open();
  EXPECT_TRUE(w->ShadowStatus().isEmpty());
  w->shadow_preview()->SetMoment(QDate(2020, 6, 21), QTime(23, 30));
  EXPECT_EQ(w->ShadowStatus().toStdString(), "No shadow on the dial");
  w->shadow_preview()->SetMoment(QDate(2020, 6, 21), QTime(12, 30));
  EXPECT_TRUE(w->ShadowStatus().isEmpty());
}

TEST_F(ConstructionWindowTest, AngleTableShowsAndPrintsItsList) {
  auto w = Open();
  Click(*w, "BitBtnWinkel");
  ASSERT_TRUE(w->angle_table_shown());
  // 8..19 h in 30-minute steps: one row per hour, two columns used.
  QTableWidget* grid = w->angle_table_panel()->grid();
  EXPECT_EQ(grid->rowCount(), 12);
  EXPECT_EQ(grid->item(4, 0)->text(), "12:00");
  EXPECT_EQ(grid->item(4, 3)->text(), "12:30");
  const fs::path pdf = dir_ / "angles.pdf";
  PrintInto(*w, pdf);
  w->Print();
  ASSERT_TRUE(fs::exists(pdf));
  const auto [width, height] = PageSize(pdf);
  EXPECT_LT(width, height);  // the list prints upright
  Click(*w, "bitBtnZeichne");
  EXPECT_FALSE(w->angle_table_shown());
}

TEST_F(ConstructionWindowTest, StyleInformationPanel) {
  auto w = Open();
  Click(*w, "BitBtnStabInfo");
  const QString memo = w->style_info_panel()->memo()->toPlainText();
  EXPECT_TRUE(memo.contains("Angle of sub-style in S"));
  EXPECT_TRUE(memo.contains("35.00 mm"));
}

// The cone dial's "Stylus&Info" shows the mean-time graphic, the
// equation-of-time graph, drawn to the panel, and prints it on a landscape
// page; the style lines of a planar dial come back in the memo afterwards.
TEST_F(ConstructionWindowTest, MeanTimeGraphicInTheStylePanel) {
  model_.DialKind = 'm';
  auto w = Open();
  ASSERT_TRUE(w->style_info_button()->isEnabled());
  Click(*w, "BitBtnStabInfo");
  StyleInfoPanel* panel = w->style_info_panel();
  ASSERT_TRUE(panel->isVisible());
  EXPECT_TRUE(panel->graph_shown());
  EXPECT_FALSE(panel->memo()->isVisible());
  const QImage graph = panel->graph_image();
  ASSERT_GT(graph.width(), 300);
  // The curve (colour entry 2) runs across most of the graph.s width.
  const std::uint32_t curve = model_.Colors[1];  // entry 2, 0x00BBGGRR
  int columns = 0;
  for (int x = 0; x < graph.width(); ++x) {
    for (int y = 0; y < graph.height(); ++y) {
      const QColor c = graph.pixelColor(x, y);
      if (std::abs(c.red() - model::ColorRed(curve)) < 8 &&
          std::abs(c.green() - model::ColorGreen(curve)) < 8 &&
          std::abs(c.blue() - model::ColorBlue(curve)) < 8) {
        ++columns;
        break;
      }
    }
  }
  EXPECT_GT(columns, graph.width() / 2);
  const fs::path pdf = dir_ / "graphic.pdf";
  PrintInto(*w, pdf);
  QTest::mouseClick(panel->findChildren<QPushButton*>()[0], Qt::LeftButton);
  ASSERT_TRUE(fs::exists(pdf));
  const auto [width, height] = PageSize(pdf);
  EXPECT_GT(width, height);
  // A planar dial's style lines replace the graph.
  model_.DialKind = 'h';
  w->Redraw();
  Click(*w, "BitBtnStabInfo");
  EXPECT_FALSE(panel->graph_shown());
  EXPECT_TRUE(panel->memo()->isVisible());
  EXPECT_TRUE(panel->memo()->toPlainText().contains("Angle of sub-style"));
}

TEST_F(ConstructionWindowTest, ShadowPreviewIsDrawnOverTheImageOnly) {
  auto w = Open();
  const QImage before = w->image();
  // Changes as soon as anything paints into the image.
  const qint64 drawn = w->image().cacheKey();
  w->shadow_preview()->SetMoment(QDate(2020, 6, 21), QTime(14, 0));
  EXPECT_TRUE(w->shadow_point().valid);
  EXPECT_TRUE(w->shadow_point().sun_up);
  EXPECT_EQ(w->image(), before);  // the construction image is untouched
  // Neither the new moment nor a repaint draws the construction again.
  w->image_widget()->repaint();
  EXPECT_EQ(w->image().cacheKey(), drawn);
  const QPixmap shown = w->image_widget()->grab();
  EXPECT_NE(shown.toImage().convertToFormat(QImage::Format_RGB32),
            before.convertToFormat(QImage::Format_RGB32));
}

// The dials of the other families show the mark their instrument makes:
// the sunlit dot where the placer puts the simulated shadow, over the
// image only; none at night; none once the preview is switched off.
TEST_F(ConstructionWindowTest, ShadowMarkOnDialsOfOtherFamilies) {
  const struct {
    char kind;
    int variant;
  } dials[] = {{'z', 1}, {'a', 0}, {'k', 0}};
  for (const auto& d : dials) {
    SCOPED_TRACE(std::string(1, d.kind) + std::to_string(d.variant));
    model_.DialKind = d.kind;
    model_.selectors.CylinderVariant = d.kind == 'z' ? d.variant : 0;
    model_.selectors.AzimuthCircles = 0;
    auto w = Open();
    ASSERT_EQ(w->last_status(), app::ConstructionStatus::kDone);
    EXPECT_TRUE(w->shadow_preview()->isVisible());
    const QImage before = w->image();
    w->shadow_preview()->SetMoment(QDate(2020, 6, 21), QTime(10, 0));
    ASSERT_TRUE(w->shadow_mark().has_value());
    const app::ShadowMark mark = *w->shadow_mark();
    EXPECT_TRUE(mark.cast);
    ASSERT_TRUE(mark.placed);
    EXPECT_FALSE(w->shadow_point().valid);  // not the planar preview
    EXPECT_EQ(w->image(), before);
    const QPoint at(static_cast<int>(std::lround(mark.device.x)),
                    static_cast<int>(std::lround(mark.device.y)));
    ASSERT_TRUE(before.rect().contains(at));
    const QColor dot =
        w->image_widget()->grab().toImage().pixelColor(at.x(), at.y());
    EXPECT_EQ(dot, QColor(255, 200, 0)) << dot.name().toStdString();

    w->shadow_preview()->SetMoment(QDate(2020, 12, 21), QTime(2, 0));
    ASSERT_TRUE(w->shadow_mark().has_value());
    EXPECT_FALSE(w->shadow_mark()->cast);
    EXPECT_NE(w->image_widget()->grab().toImage().pixelColor(at.x(), at.y()),
              QColor(255, 200, 0));

    w->shadow_preview()->enabled()->setChecked(false);
    EXPECT_FALSE(w->shadow_mark().has_value());
  }
}

TEST_F(ConstructionWindowTest, ParameterAndImageButtonsSignal) {
  auto w = Open();
  QSignalSpy parameters(w.get(), &ConstructionWindow::ParametersRequested);
  QSignalSpy image(w.get(), &ConstructionWindow::ImageRequested);
  Click(*w, "BtBtnParms");
  Click(*w, "BtBtnZeigen");
  EXPECT_EQ(parameters.count(), 1);
  EXPECT_EQ(image.count(), 1);
}

TEST_F(ConstructionWindowTest, KindWithoutConstructionDisablesPlanarControls) {
  model_.DialKind = 'o';
  auto w = Open();
  EXPECT_EQ(w->last_status(), app::ConstructionStatus::kNotAvailable);
  EXPECT_FALSE(w->zoom_in_button()->isEnabled());
  EXPECT_FALSE(w->angles_button()->isEnabled());
  model_.window.Zoom = 1.0;
  Wheel(*w, 120);
  EXPECT_EQ(model_.window.Zoom, 1.0);
}

// The ring dial's " Altit&ude correction " shows the correction chart in
// place of the dial; the save buttons are off while it shows, and the
// button (or "&Display") brings the dial back.
TEST_F(ConstructionWindowTest, RingCorrectionChartDisablesTheSaveButtons) {
  model_.DialKind = 'r';
  model_.parameters.RingDiameter = 110;
  auto w = Open();
  ASSERT_EQ(w->last_status(), app::ConstructionStatus::kDone);
  QPushButton* chart = w->chart_button();
  ASSERT_NE(chart, nullptr);
  EXPECT_TRUE(chart->isVisibleTo(w.get()));
  EXPECT_EQ(chart->text(), " Altit&ude correction ");
  const QImage dial = w->image().copy();
  Click(*w, "BtnKorrekturtabelle");
  EXPECT_TRUE(w->chart_shown());
  EXPECT_EQ(w->last_status(), app::ConstructionStatus::kDone);
  EXPECT_NE(w->image(), dial);
  for (const char* b : {"BitBtn2", "BitBtn1", "BitBtn5"})
    EXPECT_FALSE(Button(*w, b)->isEnabled()) << b;
  Click(*w, "BtnKorrekturtabelle");
  EXPECT_FALSE(w->chart_shown());
  for (const char* b : {"BitBtn2", "BitBtn1", "BitBtn5"})
    EXPECT_TRUE(Button(*w, b)->isEnabled()) << b;
  Click(*w, "BtnKorrekturtabelle");
  Click(*w, "bitBtnZeichne");
  EXPECT_FALSE(w->chart_shown());
  EXPECT_EQ(w->image(), dial);
  // Other kinds have no such button.
  model_.DialKind = 'v';
  auto v = Open();
  EXPECT_FALSE(v->chart_button()->isVisibleTo(v.get()));
}

}  // namespace
}  // namespace lumtar::gui

/*
 * Drives the graph window with Qt's test tools against a scripted platform UI, which records each
 * message in shown and takes the names file dialogs return from files. Each test opens a window
 * for one graph kind through Open, then clicks or types into its controls and checks the request,
 * the drawn image, the saved files or the recorded messages. Saved HPGL and DXF files are compared
 * byte for byte with the command-line tool's output for the same options, run as a child process
 * with LUMTAR_HOME in the test's own directory. SetUp empties that directory before each test and
 * TearDown deletes it afterwards.
 */
#include "gui/graph_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "gui/qt_printer.h"
#include "platform/scripted_ui.h"

namespace lumtar::gui {
namespace {

namespace fs = std::filesystem;
using platform::Answer;
using platform::Caption;
using tables::GraphKind;

// Reads the whole file as raw bytes so that plot and PDF output can be compared or searched
// exactly; a missing file gives an empty string, because the stream then reads nothing.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Samples every second row and column, about a quarter of the pixels, and counts those not pure
// white; for a 600 by 400 image that is 300 * 200 = 60000 points, the same total DrawsEachGraph
// computes as all.
int InkedPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) ++n;
  return n;
}

class GraphWindowTest : public ::testing::Test {
 protected:
  // The directory is named after the running test and cleared first, so files left by an earlier
  // run cannot make the exists checks below pass.
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() /
        ("lumtar_graph_" +
         std::string(
             ::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "home");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Waiting until the window is exposed gives widgets their real sizes and visibility before
  // clicks land; if the wait fails the test is marked failed, but the window is still returned.
  std::unique_ptr<GraphWindow> Open(GraphKind kind) {
    auto w = std::make_unique<GraphWindow>(model_, ui_, nullptr, kind);
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    return w;
  }

  // The command-line tool's graph file for its built-in settings.
  fs::path Cli(const std::string& args, const std::string& name) {
    // The tool runs through the shell with German texts and stderr dropped; a nonzero exit fails
    // the current case, and the size check in the caller catches an empty output file.
    const fs::path out = dir_ / name;
    const std::string command = "LUMTAR_HOME=" + (dir_ / "home").string() +
                                " " + LUMTAR_CLI_PATH + " graph --lang de " +
                                args + " -o " + out.string() + " 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return out;
  }

  fs::path dir_;
  model::Model model_;  // the built-in settings, as the tool has them
  platform::ScriptedUi ui_;
};

TEST_F(GraphWindowTest, DrawsEachGraph) {
  for (GraphKind kind :
       {GraphKind::kEot, GraphKind::kSunPathRect, GraphKind::kSunPathPolar}) {
    auto w = Open(kind);
    const QImage& image = w->image();
    EXPECT_EQ(image.size(), w->image_widget()->size());
    const int all = (image.width() / 2) * (image.height() / 2);
    const int inked = InkedPixels(image);
    EXPECT_GT(inked, all / 100) << static_cast<int>(kind);
    EXPECT_LT(inked, all / 2) << static_cast<int>(kind);
  }
}

// The window saves what the command-line tool writes for the same model and
// options; the messages are the save's own, the temporary plot is gone.
TEST_F(GraphWindowTest, SavesHpglAndDxfLikeTheCommandLineTool) {
  struct Case {
    GraphKind kind;
    const char* cli_args;
    bool dxf;
    const char* chosen;  // the name typed in the save dialog
    const char* written;
  };
  // The chosen and written names show how the save sets the extension: zgl.txt becomes zgl.plt for
  // HPGL, bare zgl gets .dxf, and a name already ending in the right extension is kept.
  const Case cases[] = {
      {GraphKind::kEot, "eot --format hpgl --mirror", false, "zgl.txt",
       "zgl.plt"},
      {GraphKind::kEot, "eot --format dxf --mirror", true, "zgl", "zgl.dxf"},
      {GraphKind::kSunPathRect, "sunpath-rect --format hpgl --interval 30",
       false, "bahn.plt", "bahn.plt"},
      {GraphKind::kSunPathPolar, "sunpath-polar --format dxf --interval 30",
       true, "kreis.dxf", "kreis.dxf"},
  };
  for (const Case& c : cases) {
    auto w = Open(c.kind);
    // The equation-of-time graph has the mirror option, the sun-path graphs the hour interval;
    // combo index 1 must give 30 minutes so the window matches --interval 30 on the tool side.
    if (c.kind == GraphKind::kEot) {
      QTest::mouseClick(w->mirror_check(), Qt::LeftButton, Qt::NoModifier,
                        QPoint(8, 8));
      ASSERT_TRUE(w->request().eot.mirror);
    } else {
      w->hour_interval_combo()->setCurrentIndex(1);
      ASSERT_EQ(w->request().sun_path.hour_interval_min, 30);
    }
    // Clearing first makes back() below the message of this save rather than one from an earlier
    // case.
    ui_.shown.clear();
    ui_.files = {(dir_ / c.chosen).string()};
    QTest::mouseClick(c.dxf ? w->dxf_button() : w->hpgl_button(),
                      Qt::LeftButton);
    const fs::path mine = dir_ / c.written;
    ASSERT_TRUE(fs::exists(mine)) << c.cli_args;
    const std::string expected = ReadFile(Cli(c.cli_args, "cli.out"));
    // A minimum size keeps two empty files from passing as equal.
    ASSERT_GT(expected.size(), 1000u);
    EXPECT_TRUE(ReadFile(mine) == expected) << c.cli_args;
    ASSERT_FALSE(ui_.shown.empty());
    EXPECT_EQ(ui_.shown.back().caption, Caption::kInformation);
    // The model speaks German: "File ... gespeichert!".
    EXPECT_NE(ui_.shown.back().text.find(" gespeichert!"), std::string::npos)
        << ui_.shown.back().text;
    EXPECT_FALSE(fs::exists(dir_ / "lumtar.$$$"));
  }
}

// A target inside a directory that does not exist cannot be written: the save must show exactly
// one error and must not create that directory.
TEST_F(GraphWindowTest, UnwritableTargetSaysOnceAndLeavesNothing) {
  // English, so the error text can be matched.
  model_.Language = texts::Language::kEnglish;
  auto w = Open(GraphKind::kEot);
  ui_.files = {(dir_ / "missing" / "zgl.plt").string()};
  w->SaveHpgl();
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_EQ(ui_.shown[0].caption, Caption::kError);
  EXPECT_NE(ui_.shown[0].text.find("Unable to save file!"), std::string::npos)
      << ui_.shown[0].text;
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
  ui_.shown.clear();
  ui_.files = {std::nullopt};  // a cancelled dialog says nothing
  w->SaveDxf();
  EXPECT_TRUE(ui_.shown.empty());
}

// The y factor takes 0.05 and 20 and refuses 0.04 with the interval
// message, keeping the previous factor.
// At latitude 70 the diagram says once that the sun does not set on some
// days; redrawing (a resize) does not say it again.
TEST_F(GraphWindowTest, SunPathAtLatitude70WarnsOnce) {
  model_.parameters.Latitude = 70;
  auto w = Open(GraphKind::kSunPathRect);
  w->resize(w->width() + 40, w->height());
  // Delivers the pending resize so the window has redrawn once before the explicit Redraw, giving
  // two redraws after the first drawing that must add no warning.
  QApplication::processEvents();
  w->Redraw();
  int warnings = 0;
  for (const auto& m : ui_.shown)
    if (m.caption == Caption::kWarning) ++warnings;
  EXPECT_EQ(warnings, 1);
}

TEST_F(GraphWindowTest, YFactorRange) {
  model_.Language = texts::Language::kEnglish;
  auto w = Open(GraphKind::kEot);
  // Setting the text and then moving focus to the draw button makes the field commit its value;
  // 0.04 is refused and the factor stays 20 from the previous row, so the order of the rows
  // matters.
  const struct {
    const char* text;
    double factor;
    bool message;
  } cases[] = {{"0.05", 0.05, false}, {"20", 20, false}, {"0.04", 20, true}};
  for (const auto& c : cases) {
    ui_.shown.clear();
    w->y_factor_field()->setFocus();
    w->y_factor_field()->setText(c.text);
    w->draw_button()->setFocus();
    EXPECT_DOUBLE_EQ(w->request().eot.y_factor, c.factor) << c.text;
    EXPECT_EQ(!ui_.shown.empty(), c.message) << c.text;
  }
  // After the refusal the field shows the kept factor with two decimals.
  EXPECT_EQ(w->y_factor_field()->text().toStdString(), "20.00");
}

TEST_F(GraphWindowTest, PrintsOnALandscapePdf) {
  auto w = Open(GraphKind::kSunPathPolar);
  const fs::path pdf = dir_ / "graph.pdf";
  // The printer source is replaced by one writing a PDF file, so pressing F3 prints without a
  // dialog.
  w->SetPrinterSource([&] {
    return std::make_unique<QtPrinter>(QString::fromStdString(pdf.string()));
  });
  QTest::keyClick(w.get(), Qt::Key_F3);
  ASSERT_TRUE(fs::exists(pdf));
  const std::string bytes = ReadFile(pdf);
  EXPECT_GT(bytes.size(), 5000u);
  const QRegularExpression box(
      R"(/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])");
  // Decoding as Latin-1 maps every byte to one character, so the regex can run over the binary
  // PDF; the first MediaBox found must be wider than tall, which is how a landscape page appears.
  const auto m = box.match(QString::fromLatin1(bytes));
  ASSERT_TRUE(m.hasMatch());
  EXPECT_GT(m.captured(1).toDouble(), m.captured(2).toDouble());
  EXPECT_TRUE(ui_.shown.empty());
}

// The longitude correction is the stored zone-time option: it survives
// closing and reopening the window.
TEST_F(GraphWindowTest, LongitudeCorrectionSurvivesReopening) {
  {
    // The inner block destroys the first window before the second opens, so the checked state can
    // only come back through the model's HourTimeKind.
    auto w = Open(GraphKind::kEot);
    EXPECT_FALSE(w->longitude_correction_check()->isChecked());
    w->longitude_correction_check()->setChecked(true);
    EXPECT_TRUE(w->request().eot.longitude_correction);
    EXPECT_EQ(model_.options.HourTimeKind, 1);
  }
  auto w = Open(GraphKind::kEot);
  EXPECT_TRUE(w->longitude_correction_check()->isChecked());
  EXPECT_TRUE(w->request().eot.longitude_correction);
  w->longitude_correction_check()->setChecked(false);
  EXPECT_EQ(model_.options.HourTimeKind, 0);
}

// The window changes kind in place: shape button 1, clicked while the equation of time hides it,
// must not change the shape, so after SetKind shape 0 is still checked; a later click on it
// switches to the polar kind with help context 29.
TEST_F(GraphWindowTest, OptionsFollowTheGraphAndTheLanguage) {
  auto w = Open(GraphKind::kEot);
  EXPECT_TRUE(w->mirror_check()->isVisible());
  EXPECT_FALSE(w->hour_interval_combo()->isVisible());
  EXPECT_EQ(w->HelpContext(), 30);
  EXPECT_EQ(w->windowTitle(), "Diagramm der Zeitgleichung");
  QTest::mouseClick(w->shape_button(1), Qt::LeftButton, Qt::NoModifier,
                    QPoint(8, 8));  // hidden with the equation of time
  w->SetKind(GraphKind::kSunPathRect);
  EXPECT_FALSE(w->mirror_check()->isVisible());
  EXPECT_TRUE(w->shape_button(0)->isChecked());
  QTest::mouseClick(w->shape_button(1), Qt::LeftButton, Qt::NoModifier,
                    QPoint(8, 8));
  EXPECT_EQ(w->request().kind, GraphKind::kSunPathPolar);
  EXPECT_EQ(w->HelpContext(), 29);
  model_.Language = texts::Language::kEnglish;
  w->Retranslate();
  EXPECT_EQ(w->windowTitle(), "Circular Diagram");
  EXPECT_EQ(w->hpgl_button()->text(), "save as &HPGL ...");
}

}  // namespace
}  // namespace lumtar::gui

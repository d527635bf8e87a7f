// lumtar-cli draw and graph as PDF and PNG: true size, embedded fonts,
// pixel size from --dpi, and the lines where the SVG drawing has them.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "../external_tools.h"
#include "cli/cairo_canvas.h"
#include "cli/commands.h"
#include "command_fixture.h"

namespace lumtar::cli {
namespace {

namespace fs = std::filesystem;

constexpr double kMmPerPoint = 25.4 / 72;

class PictureFormats : public CommandFixture {
 protected:
  PictureFormats() : CommandFixture("lumtar_pictures_") {}
  int Run(const std::vector<std::string>& args) {
    return Call(RunCommand, args);
  }
};

// The page size of a one-page PDF in millimetres, read from its MediaBox.
struct PageSize {
  double width_mm = 0, height_mm = 0;
};
PageSize MediaBox(const std::string& pdf) {
  const std::regex box(
      R"(/MediaBox\s*\[\s*([-0-9.]+)\s+([-0-9.]+)\s+([-0-9.]+)\s+([-0-9.]+)\s*\])");
  std::smatch m;
  if (!std::regex_search(pdf, m, box)) return {};
  return {(std::stod(m[3]) - std::stod(m[1])) * kMmPerPoint,
          (std::stod(m[4]) - std::stod(m[2])) * kMmPerPoint};
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos;
       at += what.size())
    ++n;
  return n;
}

// Width and height of a PNG from its IHDR chunk, which follows the
// eight-byte signature; {0, 0} when the bytes are no PNG.
std::pair<long, long> PngSize(const std::string& png) {
  if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1A\n") != 0 ||
      png.compare(12, 4, "IHDR") != 0)
    return {0, 0};
  const auto be32 = [&](std::size_t at) {
    long v = 0;
    for (std::size_t k = 0; k < 4; ++k)
      v = v * 256 + static_cast<unsigned char>(png[at + k]);
    return v;
  };
  return {be32(16), be32(20)};
}

TEST_F(PictureFormats, PdfPageIsTheSheetAtTrueSizeWithItsFontsEmbedded) {
  struct {
    std::vector<std::string> args;
    double width_mm, height_mm;  // the sheet of the SVG drawing
    const char* text;            // a text the drawing shows
    const char* face;            // a face pdffonts lists
  } const cases[] = {
      {{"draw", "--set", "Language=en"},
       410,
       287,
       "vertical SUNDIAL",
       "LiberationSans"},
      // Zodiac signs in the symbol face's stand-in, beside the text face.
      {{"draw", "--set", "Language=en", "--set", "DialKind=z", "--set",
        "CylinderVariant=1"},
       410,
       287,
       "Hat Dial",
       "DejaVuSans"},
      {{"graph", "sunpath-polar", "--set", "Language=en"},
       297,
       210,
       "21 Jun",
       "LiberationSans"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    for (const char* a : {"--format", "pdf", "-o"}) args.push_back(a);
    args.push_back(Path("d.pdf"));
    ASSERT_EQ(Run(args), 0) << err_.str();
    const std::string pdf = File("d.pdf");
    ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u) << c.text;
    const PageSize page = MediaBox(pdf);
    EXPECT_NEAR(page.width_mm, c.width_mm, 0.01) << c.text;
    EXPECT_NEAR(page.height_mm, c.height_mm, 0.01) << c.text;
    EXPECT_EQ(Count(pdf, "/Type /Page\n") + Count(pdf, "/Type /Page "), 1)
        << c.text;
    // Every font descriptor carries its font program (FontFile, FontFile2
    // or FontFile3).
    const int descriptors = Count(pdf, "/Type /FontDescriptor");
    EXPECT_GE(descriptors, 1) << c.text;
    EXPECT_EQ(Count(pdf, "/FontFile"), descriptors) << c.text;

    std::string report;
    if (RunTool("command -v pdffonts", report) != 0) continue;
    // pdffonts lists one line per font below its two header lines; the
    // "emb" column says whether the font is embedded.
    ASSERT_EQ(RunTool("pdffonts '" + Path("d.pdf") + "'", report), 0) << report;
    std::istringstream lines(report);
    std::string line;
    int fonts = 0;
    for (int k = 0; std::getline(lines, line); ++k) {
      if (k < 2 || line.empty()) continue;
      ++fonts;
      EXPECT_NE(line.find(" yes "), std::string::npos) << line;
    }
    EXPECT_EQ(fonts, descriptors) << report;
    EXPECT_NE(report.find(c.face), std::string::npos) << report;
    ASSERT_EQ(RunTool("pdftotext '" + Path("d.pdf") + "' -", report), 0);
    EXPECT_NE(report.find(c.text), std::string::npos) << report;
  }
}

TEST_F(PictureFormats, PngPixelsAreTheTrueSizeTimesDpi) {
  struct {
    std::vector<std::string> args;
    double width_mm, height_mm;
    int dpi;  // 0: without --dpi, the default 150
  } const cases[] = {
      {{"draw"}, 410, 287, 0},
      {{"draw", "--set", "DialKind=h"}, 410, 287, 96},
      {{"graph", "eot"}, 297, 210, 10},
      {{"graph", "sunpath-rect"}, 297, 210, 300},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    for (const char* a : {"--format", "png", "-o"}) args.push_back(a);
    args.push_back(Path("d.png"));
    if (c.dpi != 0) {
      args.push_back("--dpi");
      args.push_back(std::to_string(c.dpi));
    }
    ASSERT_EQ(Run(args), 0) << err_.str();
    const int dpi = c.dpi != 0 ? c.dpi : 150;
    const auto [w, h] = PngSize(File("d.png"));
    EXPECT_EQ(w, std::lround(c.width_mm * dpi / 25.4)) << args[0] << dpi;
    EXPECT_EQ(h, std::lround(c.height_mm * dpi / 25.4)) << args[0] << dpi;
  }
}

// The pixels per metre of a PNG's pHYs chunk (x, y) when its unit is the
// metre; {0, 0} when it has none. Walks the chunks from the signature on.
std::pair<long, long> PngPixelsPerMetre(const std::string& png) {
  const auto be32 = [&](std::size_t at) {
    long v = 0;
    for (std::size_t k = 0; k < 4; ++k)
      v = v * 256 + static_cast<unsigned char>(png[at + k]);
    return v;
  };
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const long length = be32(at);
    if (png.compare(at + 4, 4, "pHYs") == 0 && length == 9 &&
        at + 17 <= png.size() && png[at + 16] == '\x01')
      return {be32(at + 8), be32(at + 12)};
    if (png.compare(at + 4, 4, "IDAT") == 0) break;  // pHYs comes before
    at += 12 + static_cast<std::size_t>(length);
  }
  return {0, 0};
}

TEST_F(PictureFormats, PngCarriesItsResolution) {
  // 1 inch = 0.0254 m: 300 dpi = 11811 pixels per metre.
  const struct {
    int dpi;
    long per_metre;
  } cases[] = {{300, 11811}, {150, 5906}, {96, 3780}, {10, 394}};
  for (const auto& c : cases) {
    ASSERT_EQ(Run({"draw", "--format", "png", "-o", Path("r.png"), "--dpi",
                   std::to_string(c.dpi)}),
              0)
        << err_.str();
    const auto [x, y] = PngPixelsPerMetre(File("r.png"));
    EXPECT_EQ(x, c.per_metre) << c.dpi;
    EXPECT_EQ(y, c.per_metre) << c.dpi;
  }
  // ImageMagick reads the chunk (its checksum included) as the resolution.
  if (std::system("command -v identify >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "ImageMagick's identify is not installed";
  std::string out;
  ASSERT_EQ(RunTool("identify -units PixelsPerInch -format '%x %y' '" +
                        Path("r.png") + "'",
                    out),
            0)
      << out;
  double x = 0, y = 0;
  std::istringstream(out) >> x >> y;
  EXPECT_NEAR(x, 10, 0.05) << out;
  EXPECT_NEAR(y, 10, 0.05) << out;
}

// Whether the image's pixel at (x, y) is dark: well below white paper in
// every channel's sum.
bool Dark(cairo_surface_t* image, int x, int y) {
  const unsigned char* row = cairo_image_surface_get_data(image) +
                             y * cairo_image_surface_get_stride(image);
  const auto pixel = *reinterpret_cast<const std::uint32_t*>(row + 4 * x);
  const int sum =
      ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
  return sum < 3 * 128;
}

cairo_status_t ReadBytes(void* closure, unsigned char* data,
                         unsigned int length) {
  auto* in = static_cast<std::istringstream*>(closure);
  in->read(reinterpret_cast<char*>(data), length);
  return in->gcount() == length ? CAIRO_STATUS_SUCCESS
                                : CAIRO_STATUS_READ_ERROR;
}

TEST_F(PictureFormats, PngIsDarkWhereTheSvgDrawsALine) {
  const std::vector<std::string> dial = {"draw", "--set", "DialKind=h", "--set",
                                         "Language=en"};
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = dial;
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  };
  ASSERT_EQ(Run(with({"--format", "svg", "-o", Path("d.svg")})), 0);
  ASSERT_EQ(Run(with({"--format", "png", "-o", Path("d.png"), "--dpi", "200"})),
            0);
  // The longest black segment of the SVG's polylines, in 0.1 mm.
  const std::string svg = File("d.svg");
  const std::regex polyline(
      R"re(<polyline points="([^"]*)" fill="none" stroke="#000000")re");
  double best = 0, mx = 0, my = 0;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), polyline);
       it != std::sregex_iterator(); ++it) {
    std::istringstream points((*it)[1].str());
    double px = 0, py = 0, x, y;
    char comma;
    for (bool first = true; points >> x >> comma >> y; first = false) {
      const double length = std::hypot(x - px, y - py);
      if (!first && length > best) {
        best = length;
        mx = (x + px) / 2;
        my = (y + py) / 2;
      }
      px = x;
      py = y;
    }
  }
  ASSERT_GT(best, 200) << "no black line of 20 mm in the SVG";

  std::istringstream png(File("d.png"));
  cairo_surface_t* image =
      cairo_image_surface_create_from_png_stream(&ReadBytes, &png);
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  cairo_surface_flush(image);
  // The segment's middle on the image: 200 pixels per 25.4 mm.
  const double per_unit = 200 / 254.0;
  const int x = static_cast<int>(std::floor(mx * per_unit));
  const int y = static_cast<int>(std::floor(my * per_unit));
  EXPECT_TRUE(Dark(image, x, y)) << "at " << x << "," << y;
  // The paper around the lines stays white: most of the image is light.
  const int w = cairo_image_surface_get_width(image);
  const int h = cairo_image_surface_get_height(image);
  long dark = 0;
  for (int j = 0; j < h; j += 4)
    for (int i = 0; i < w; i += 4) dark += Dark(image, i, j);
  EXPECT_LT(dark, (w / 4) * (h / 4) / 10);
  cairo_surface_destroy(image);
}

TEST_F(PictureFormats, BadDpiAndRefusedDrawings) {
  struct {
    std::vector<std::string> args;
    const char* why;
  } const bad[] = {
      {{"draw", "--format", "png", "-o", "x.png", "--dpi", "9"}, "too low"},
      {{"draw", "--format", "png", "-o", "x.png", "--dpi", "601"}, "too high"},
      {{"draw", "--format", "png", "-o", "x.png", "--dpi", "150.5"}, "real"},
      {{"draw", "--format", "png", "-o", "x.png", "--dpi", "150dpi"}, "unit"},
      {{"draw", "--format", "png", "-o", "x.png", "--dpi", ""}, "empty"},
      {{"draw", "--format", "png", "-o", "x.png", "--dpi"}, "no value"},
      {{"draw", "--format", "pdf", "-o", "x.pdf", "--dpi", "150"}, "not png"},
      {{"graph", "eot", "--format", "svg", "-o", "x.svg", "--dpi", "72"},
       "not png"},
  };
  for (const auto& b : bad) {
    EXPECT_EQ(Run(b.args), 2) << b.why;
    // One line naming the command and the option.
    const std::string e = err_.str();
    EXPECT_EQ(e.rfind("lumtar-cli " + b.args[0] + ": ", 0), 0u) << b.why << e;
    EXPECT_NE(e.find("--dpi"), std::string::npos) << b.why << e;
    EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << b.why << e;
  }
  // A refused umbrella dial writes neither PDF nor PNG.
  for (const char* format : {"pdf", "png"}) {
    EXPECT_EQ(Run({"draw", "--format", format, "-o", Path("u"), "--set",
                   "UmbrellaFlag=1", "--set", "UmbrellaDiskRatio=0"}),
              1)
        << format;
  }
  EXPECT_TRUE(fs::is_empty(dir_));
}

// Text that is no UTF-8 and a flat ellipse would put a cairo context into
// an error state and lose the whole picture; both are drawn past.
TEST(CairoCanvas, MalformedTextAndFlatFiguresKeepThePicture) {
  for (PictureFormat format : {PictureFormat::kPdf, PictureFormat::kPng}) {
    std::string error;
    const std::string bytes = RenderPicture(
        format, 400, 300, 10, 72,
        [](platform::Canvas& canvas) {
          canvas.Text(10, 10, "caf\xE9 \xC3");
          canvas.Ellipse(50, 50, 50, 120);
          canvas.Ellipse(50, 50, 90, 50);
          canvas.Polygon({});
          canvas.MoveTo(0, 0);
          canvas.LineTo(400, 300);
          return true;
        },
        error);
    EXPECT_EQ(error, "");
    EXPECT_FALSE(bytes.empty());
  }
}

}  // namespace
}  // namespace lumtar::cli

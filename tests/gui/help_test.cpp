/*
 * Checks help pages and the Help object without a browser. HelpPageName maps a numeric help
 * context to a page name, ConstructionHelpContext picks the context from the model's dial kind and
 * selectors, and IsDebugSwitch and HelpLogWanted decide whether help use is logged. Help is built
 * from a model and a URL opener; Show writes the page for the model's current language, hands its
 * local file URL to the opener and returns what the opener returns. Tests then read the written
 * files to check language markers, translation notes and the pictures beside the pages.
 */
#include "gui/help.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/construction_view.h"

namespace lumtar::gui {
namespace {

// Several contexts name one page per family; contexts with no page of their own, such as 0 and
// 999, fall back to index.
TEST(Help, OnePagePerDialFamilyAndCalculator) {
  struct Case {
    int context;
    const char* page;
  };
  // Contexts of the kind list and the calculators.
  const Case cases[] = {
      {10, "planar"},       {12, "umbrella"},         {13, "altitude"},
      {18, "azimuthal"},    {17, "cylinder"},         {19, "hidokei"},
      {20, "ring"},         {212, "compressed"},      {54, "mean_time"},
      {55, "sawyer"},       {57, "peaucellier"},      {28, "rise_set"},
      {29, "sun_position"}, {30, "equation_of_time"}, {49, "azimuth_time"},
      {0, "index"},         {999, "index"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HelpPageName(c.context), c.page) << c.context;
}

// F1 in the construction window opens the page of the dial drawn.
TEST(Help, ConstructionWindowOpensThePageOfItsDial) {
  // Model selectors steer the context: 'v' is planar unless UmbrellaFlag is set, and 'a' stays
  // azimuthal whatever AzimuthCircles holds.
  struct Case {
    char kind;
    int umbrella, circles, cylinder;
    const char* page;
  };
  const Case cases[] = {
      {'h', 0, 0, 0, "planar"},    {'v', 1, 0, 0, "umbrella"},
      {'a', 0, 0, 0, "azimuthal"}, {'a', 0, 1, 0, "azimuthal"},
      {'z', 0, 0, 1, "cylinder"},  {'k', 0, 0, 0, "hidokei"},
  };
  for (const Case& c : cases) {
    model::Model m;
    m.DialKind = c.kind;
    m.selectors.UmbrellaFlag = c.umbrella;
    m.selectors.AzimuthCircles = c.circles;
    m.selectors.CylinderVariant = c.cylinder;
    EXPECT_EQ(HelpPageName(app::ConstructionHelpContext(m)), c.page)
        << c.kind << c.circles;
  }
}

// Only a single slash or a single dash followed by the word debug, in any letter case, counts; the
// bare word, a double dash, an extra or a missing letter and the empty string do not.
TEST(Help, DebugSwitchInAnyCase) {
  for (const char* yes : {"/debug", "-debug", "/DEBUG", "-DeBuG"})
    EXPECT_TRUE(IsDebugSwitch(yes)) << yes;
  for (const char* no : {"debug", "--debug", "/debugx", "/debu", ""})
    EXPECT_FALSE(IsDebugSwitch(no)) << no;
}

TEST(Help, LogWantedBySwitchOrByDebugFile) {
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / "lumtar_help_switch";
  // Cleared first so that a debug.debug left from an earlier run cannot turn the log on before the
  // file is written below.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  EXPECT_FALSE(HelpLogWanted({"lumtar"}, dir));
  EXPECT_TRUE(HelpLogWanted({"lumtar", "-Debug"}, dir));
  // The program's own name does not count.
  EXPECT_FALSE(HelpLogWanted({"/debug"}, dir));
  // An empty debug.debug file in the directory is enough on its own, with no switch among the
  // arguments.
  std::ofstream(dir / "debug.debug") << "";
  EXPECT_TRUE(HelpLogWanted({"lumtar"}, dir));
  std::filesystem::remove_all(dir);
}

// Passing a log path turns logging on without any switch; each Show adds a line naming the
// context, the page name and the language code.
TEST(Help, ShowsThePageOfTheContextInTheCurrentLanguageAndLogsIt) {
  const std::filesystem::path log =
      std::filesystem::path(::testing::TempDir()) / "lumtar_help_test.log";
  std::filesystem::remove(log);
  model::Model model;
  std::vector<QUrl> opened;
  Help help(
      model,
      [&](const QUrl& url) {
        opened.push_back(url);
        return true;
      },
      log);
  ASSERT_TRUE(help.logging());

  // The model starts in German, so context 10 lands under de; changing Language before the second
  // Show shows Help reads the language at each call.
  ASSERT_TRUE(help.Show(10));
  model.Language = texts::Language::kEnglish;
  ASSERT_TRUE(help.Show(28));
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_TRUE(opened[0].toLocalFile().endsWith("/de/planar.html"));
  EXPECT_TRUE(opened[1].toLocalFile().endsWith("/en/rise_set.html"));
  QFile page(opened[1].toLocalFile());
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  const QByteArray html = page.readAll();
  EXPECT_TRUE(html.contains("lang=\"en\""));
  EXPECT_TRUE(html.contains("Rise and set"));

  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("context 10 (planar) language de"),
            std::string::npos);
  EXPECT_NE(text.str().find("context 28 (rise_set) language en"),
            std::string::npos);
}

// French, Italian and Spanish have their own index page; a page not yet
// translated is the English one, headed by a line in the language that
// says so, and its pictures and links work as in English.
TEST(Help, UntranslatedPagesShowEnglishAndSaySoInTheLanguage) {
  model::Model model;
  std::vector<QUrl> opened;
  Help help(model, [&](const QUrl& url) {
    opened.push_back(url);
    return true;
  });
  const auto read = [](const QUrl& url) {
    QFile page(url.toLocalFile());
    return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll())
                                          : QString();
  };
  struct Case {
    texts::Language language;
    const char* folder;
    const char* index_term;  // the index page is translated
    const char* note;        // heads the English page of the planar dials
  } const cases[] = {
      {texts::Language::kFrench, "/fr/", "cadrans solaires",
       "pas encore traduite"},
      {texts::Language::kItalian, "/it/", "meridiane", "non è ancora tradotta"},
      {texts::Language::kSpanish, "/es/", "relojes de sol",
       "aún no está traducida"},
  };
  for (const Case& c : cases) {
    model.Language = c.language;
    opened.clear();
    // The index page is shown first and the planar page second, so opened[0] and opened[1] are
    // those two pages in that order.
    ASSERT_TRUE(help.Show(kHelpIndex));
    ASSERT_TRUE(help.Show(10));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_TRUE(opened[0].toLocalFile().contains(c.folder));
    const QString index = read(opened[0]);
    EXPECT_TRUE(index.contains(QString::fromUtf8(c.index_term))) << c.folder;
    EXPECT_FALSE(index.contains("untranslated")) << c.folder;
    EXPECT_TRUE(
        opened[1].toLocalFile().endsWith(QString(c.folder) + "planar.html"));
    const QString planar = read(opened[1]);
    // The note must come after the body opens and before the first heading, at the top of the
    // page; a missing note gives -1, which fails the first check.
    const qsizetype note = planar.indexOf(QString::fromUtf8(c.note));
    EXPECT_GT(note, planar.indexOf("<body")) << c.folder;
    EXPECT_LT(note, planar.indexOf("<h1")) << c.folder;
  }
  // German and English pages carry no such line.
  model.Language = texts::Language::kEnglish;
  opened.clear();
  // opened was cleared, so opened[0] is this English page.
  ASSERT_TRUE(help.Show(10));
  EXPECT_FALSE(read(opened[0]).contains("untranslated"));
}

// The pages show the dials with the gallery's pictures: every picture a
// page of either language names lies beside the written pages.
TEST(Help, EveryPictureAPageShowsIsWrittenBesideIt) {
  model::Model model;
  std::vector<QUrl> opened;
  Help help(model, [&](const QUrl& url) {
    opened.push_back(url);
    return true;
  });
  int pictures = 0;
  for (const texts::Language language :
       {texts::Language::kGerman, texts::Language::kEnglish}) {
    model.Language = language;
    // Context 17 writes its page into the language's folder; every file in that folder is scanned,
    // not only the page shown.
    ASSERT_TRUE(help.Show(17));
    const std::filesystem::path folder =
        std::filesystem::path(opened.back().toLocalFile().toStdString())
            .parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      std::ifstream in(entry.path());
      std::stringstream html;
      html << in.rdbuf();
      const std::string text = html.str();
      const std::string ref = "src=\"../gallery/";
      // Each reference is cut up to the next quote, so src="../gallery/a.jpg" gives a.jpg, which
      // must exist in the gallery folder beside the pages' folder.
      for (auto at = text.find(ref); at != std::string::npos;
           at = text.find(ref, at + 1)) {
        const auto start = at + ref.size();
        const std::string name =
            text.substr(start, text.find('"', start) - start);
        EXPECT_TRUE(std::filesystem::exists(folder / ".." / "gallery" / name))
            << entry.path() << " shows " << name;
        ++pictures;
      }
    }
  }
  EXPECT_GT(pictures, 0);  // the test saw pages with pictures
}

// Every picture a page shows is written beside the pages, so that the
// browser finds it: the azimuthal dial's page shows its gallery pictures.
TEST(Help, PicturesOfThePagesAreWrittenWithThem) {
  model::Model model;
  QString page;
  Help help(model, [&](const QUrl& url) {
    page = url.toLocalFile();
    return true;
  });
  for (texts::Language language :
       {texts::Language::kGerman, texts::Language::kEnglish}) {
    model.Language = language;
    ASSERT_TRUE(help.Show(18));
    EXPECT_TRUE(page.endsWith("/azimuthal.html")) << page.toStdString();
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    // Any img source counts here, not only gallery ones, and is resolved against the directory of
    // the written page, as a browser would resolve it.
    const QRegularExpression image(R"re(<img src="([^"]+)")re");
    int pictures = 0;
    for (auto it = image.globalMatch(html); it.hasNext(); ++pictures) {
      const QString source = it.next().captured(1);
      const QFileInfo picture(QFileInfo(page).dir(), source);
      EXPECT_TRUE(picture.exists()) << source.toStdString();
      // More than 10000 bytes, so an empty or near-empty file does not pass as a picture.
      EXPECT_GT(picture.size(), 10000) << source.toStdString();
    }
    // The azimuthal page must show at least two pictures in each language.
    EXPECT_GE(pictures, 2);
  }
}

TEST(Help, NoLogWithoutTheSwitch) {
  model::Model model;
  // No log path and no switch leave logging off; the opener's false result is what Show returns.
  Help help(model, [](const QUrl&) { return false; });
  EXPECT_FALSE(help.logging());
  EXPECT_FALSE(help.Show(10));  // the browser could not be started
}

}  // namespace
}  // namespace lumtar::gui

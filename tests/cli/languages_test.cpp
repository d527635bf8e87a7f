// The five languages on the sheets, in the tables and in the messages:
// every kind drawn at its defaults in each language, the known terms of
// each language where they belong.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/dial_families.h"
#include "cli/commands.h"
#include "cli/draw_command.h"
#include "cli/table_command.h"
#include "command_fixture.h"

namespace lumtar::cli {
namespace {

class Languages : public CommandFixture {
 protected:
  Languages() : CommandFixture("lumtar_languages_") {}
};

// One text of an SVG sheet: its anchor, its size and its characters.
struct SheetText {
  double x;
  double y;
  double size;
  std::size_t characters;
  std::string text;
};

double Attribute(const std::string& tag, const std::string& name) {
  const std::size_t at = tag.find(" " + name + "=\"");
  if (at == std::string::npos) return 0;
  return std::stod(tag.substr(at + name.size() + 3));
}

std::vector<SheetText> TextsOf(const std::string& svg) {
  std::vector<SheetText> texts;
  for (std::size_t at = svg.find("<text "); at != std::string::npos;
       at = svg.find("<text ", at + 1)) {
    const std::size_t close = svg.find('>', at);
    const std::size_t end = svg.find("</text>", close);
    if (close == std::string::npos || end == std::string::npos) break;
    const std::string tag = svg.substr(at, close - at);
    const std::string text = svg.substr(close + 1, end - close - 1);
    const std::size_t characters = static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(),
        [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    texts.push_back({Attribute(tag, "x"), Attribute(tag, "y"),
                     Attribute(tag, "font-size"), characters, text});
  }
  return texts;
}

// Left-aligned texts whose last character would pass the sheet's right
// edge (4100 units of 0.1 mm), counting a character as 0.6 of the font
// size, a generous width for the sans-serif face.
std::vector<std::string> PastTheRightEdge(const std::string& svg) {
  std::vector<std::string> past;
  for (const SheetText& t : TextsOf(svg))
    if (t.x + 0.6 * t.size * static_cast<double>(t.characters) > 4100)
      past.push_back(t.text);
  return past;
}

std::vector<char> ConstructedKinds() {
  std::vector<char> kinds;
  for (const char c : app::ConstructedKindLetters())
    if (c != ',' && c != ' ') kinds.push_back(c);
  return kinds;
}

// Every kind that has a construction draws in every language at its
// defaults, and no French, Italian or Spanish text runs past the sheet's
// edge where the English sheet keeps its texts on it.
TEST_F(Languages, EveryKindDrawsInEveryLanguageAtItsDefaults) {
  const std::vector<char> kinds = ConstructedKinds();
  ASSERT_GE(kinds.size(), 10u);
  for (const char kind : kinds) {
    const std::string set = std::string("DialKind=") + kind;
    ASSERT_EQ(Call(RunDrawCommand, {"--format", "svg", "-o", Path("en.svg"),
                                    "--set", set, "--lang", "en"}),
              0)
        << kind << err_.str();
    const bool english_fits = PastTheRightEdge(File("en.svg")).empty();
    for (const char* lang : {"de", "fr", "it", "es"}) {
      const std::string file = std::string(lang) + ".svg";
      ASSERT_EQ(Call(RunDrawCommand, {"--format", "svg", "-o", Path(file),
                                      "--set", set, "--lang", lang}),
                0)
          << kind << " " << lang << err_.str();
      const std::string svg = File(file);
      EXPECT_NE(svg.find("<text "), std::string::npos) << kind << lang;
      EXPECT_EQ(svg.find("[missing text]"), std::string::npos) << kind << lang;
      if (english_fits) {
        const std::vector<std::string> past = PastTheRightEdge(svg);
        EXPECT_TRUE(past.empty())
            << kind << " " << lang << ": " << past.front();
      }
    }
  }
}

// The title of a sheet, in each language's own word for the dial.
TEST_F(Languages, TheSheetTitleNamesTheDialInTheLanguage) {
  struct Case {
    const char* lang;
    const char* kind;
    const char* title;
  } const cases[] = {
      {"en", "h", ">horizontal SUNDIAL<"},
      {"de", "h", ">horizontale SONNENUHR<"},
      {"fr", "h", ">CADRAN SOLAIRE horizontal<"},
      {"it", "h", ">MERIDIANA orizzontale<"},
      {"es", "h", ">RELOJ DE SOL horizontal<"},
      {"fr", "v", ">CADRAN SOLAIRE vertical<"},
      {"it", "v", ">MERIDIANA verticale<"},
      {"es", "v", ">RELOJ DE SOL vertical<"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Call(RunDrawCommand,
                   {"--format", "svg", "-o", Path("d.svg"), "--set",
                    std::string("DialKind=") + c.kind, "--lang", c.lang}),
              0)
        << c.lang << err_.str();
    EXPECT_NE(File("d.svg").find(c.title), std::string::npos)
        << c.lang << " " << c.title;
  }
}

// The month names of a year table's heading, and the message that says a
// file was saved, in each language.
TEST_F(Languages, MonthNamesAndMessagesSpeakTheLanguage) {
  struct Case {
    const char* lang;
    const char* month;  // January, May and December in the year table
    const char* saved;
  } const cases[] = {
      {"en", "    Jan    ", "saved!"},
      {"de", "    Mai    ", "gespeichert!"},
      {"fr", "    Déc ", "enregistré !"},
      {"it", "    Gen    Feb    Mar    Apr    Mag ", "salvato!"},
      {"es", "    Ene    Feb    Mar    Abr    May ", "guardado."},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Call(RunTableCommand, {"eot", "--lang", c.lang}), 0)
        << c.lang << err_.str();
    EXPECT_NE(out_.str().find(c.month), std::string::npos)
        << c.lang << "\n"
        << out_.str().substr(0, 600);
    ASSERT_EQ(Call(RunDrawCommand, {"--format", "hpgl", "-o", Path("d.plt"),
                                    "--lang", c.lang, "--verbose"}),
              0);
    EXPECT_NE(err_.str().find(c.saved), std::string::npos)
        << c.lang << " " << err_.str();
  }
}

// lumtar-cli --help gives the overview in each language; the help of a
// command is English, headed by a line that says so in the language.
TEST_F(Languages, HelpInEachLanguage) {
  struct Case {
    const char* lang;
    const char* overview;
    const char* note;
  } const cases[] = {
      {"en", "usage: lumtar-cli COMMAND", ""},
      {"de", "Aufruf: lumtar-cli BEFEHL",
       "noch nicht \xC3\xBC"
       "bersetzt"},
      {"fr", "usage : lumtar-cli COMMANDE", "pas encore traduite"},
      {"it", "uso: lumtar-cli COMANDO", "non \xC3\xA8 ancora tradotto"},
      {"es", "uso: lumtar-cli ORDEN", "a\xC3\xBAn no est\xC3\xA1 traducida"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Call(RunCommand, {"--help", "--lang", c.lang}), 0);
    EXPECT_EQ(out_.str().rfind(c.overview, 0), 0u) << out_.str();
    // Every command of the overview keeps its name.
    EXPECT_NE(out_.str().find("  azimuth-time  "), std::string::npos);
    ASSERT_EQ(Call(RunCommand, {"draw", "--help", "--lang", c.lang}), 0);
    const std::string help = out_.str();
    const std::size_t usage = help.find("usage: lumtar-cli draw");
    ASSERT_NE(usage, std::string::npos) << c.lang;
    if (std::string_view(c.note).empty()) {
      EXPECT_EQ(usage, 0u);
    } else {
      EXPECT_LT(help.find(c.note), usage) << c.lang << help.substr(0, 200);
    }
  }
}

}  // namespace
}  // namespace lumtar::cli

// The build step that turns the table files into the compiled tables and
// the header of named entries, run as the build runs it: a fault in a name
// fails it with the file and line, and leaves no output behind.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lumtar::texts {
namespace {

namespace fs = std::filesystem;

class Generator : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("generator_" +
            std::string(
                testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The smallest set of good tables: the complete ones hold every id.
    std::string captions;
    for (int id = 0; id <= 8; ++id) captions += Line(id);
    for (int id = 101; id <= 146; ++id) captions += Line(id);
    std::string months;
    for (int id = 1; id <= 12; ++id) months += Line(id);
    for (int id = 101; id <= 112; ++id) months += Line(id);
    months += Line(201) + Line(202);
    Write("caption_pairs.tsv", captions);
    Write("months.tsv", months);
    Write("title_table.tsv", Line(1));
    Write("phrase_table.tsv", Line(0));
    Write("message_table.tsv", "58\t\"gespeichert\"\t\"saved\"\tkSaved\n");
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string Line(int id) {
    return std::to_string(id) + "\t\"de\"\t\"en\"\n";
  }
  // Writes a table and, as its French, Italian and Spanish tables, the
  // same ids with the English texts.
  void Write(const std::string& name, const std::string& content) {
    std::ofstream(dir_ / name, std::ios::binary) << content;
    std::string translation;
    std::istringstream lines(content);
    for (std::string line; std::getline(lines, line);) {
      if (line.empty() || line[0] == '#') continue;
      const std::size_t id_end = line.find('\t');
      const std::size_t english = line.find('\t', id_end + 1) + 1;
      const std::size_t english_end = line.find('\t', english);
      translation += line.substr(0, id_end + 1) +
                     line.substr(english, english_end - english) + "\n";
    }
    for (const char* language : {"fr", "it", "es"})
      WriteTranslation(language, name, translation);
  }
  void WriteTranslation(const std::string& language, const std::string& name,
                        const std::string& content) {
    fs::create_directories(dir_ / language);
    std::ofstream(dir_ / language / name, std::ios::binary) << content;
  }
  std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Runs the generator on the six tables; its exit status, stderr in
  // `errors`.
  int Run(std::string& errors) {
    std::string command = std::string(LUMTAR_TEXT_GENERATOR) + " '" +
                          (dir_ / "out.cpp").string() + "' '" +
                          (dir_ / "out.h").string() + "'";
    for (const char* language : {"", "fr/", "it/", "es/"}) {
      for (const char* table : {"text_table", "caption_pairs", "title_table",
                                "phrase_table", "message_table", "months"}) {
        command += " '" +
                   (dir_ / (std::string(language) + table + ".tsv")).string() +
                   "'";
      }
    }
    command += " 2>'" + (dir_ / "errors.txt").string() + "'";
    const int status = std::system(command.c_str());
    errors = Read(dir_ / "errors.txt");
    return WEXITSTATUS(status);
  }
  fs::path dir_;
};

TEST_F(Generator, WritesTypedConstantsForTheNamedEntries) {
  Write("text_table.tsv",
        "# head\n1512\t\"&Drucken\"\t\"&Print\"\tkPrintButton\n"
        "1513\t\"a\"\t\"b\"\n");
  std::string errors;
  ASSERT_EQ(Run(errors), 0) << errors;
  const std::string header = Read(dir_ / "out.h");
  EXPECT_NE(header.find("inline constexpr TextId kPrintButton{1512};"),
            std::string::npos)
      << header;
  EXPECT_NE(header.find("inline constexpr MessageId kSaved{58};"),
            std::string::npos);
  EXPECT_NE(Read(dir_ / "out.cpp")
                .find("{1512, \"&Drucken\", \"&Print\", \"&Print\", "
                      "\"&Print\", \"&Print\"}"),
            std::string::npos);
}

TEST_F(Generator, CompilesTheTranslationsBesideGermanAndEnglish) {
  Write("text_table.tsv", "1512\t\"&Drucken\"\t\"&Print\"\tkPrintButton\n");
  WriteTranslation("fr", "text_table.tsv", "1512\t\"&Imprimer\"\n");
  WriteTranslation("es", "text_table.tsv", "1512\t\"Im&primir\"\n");
  std::string errors;
  ASSERT_EQ(Run(errors), 0) << errors;
  EXPECT_NE(Read(dir_ / "out.cpp")
                .find("{1512, \"&Drucken\", \"&Print\", \"&Imprimer\", "
                      "\"&Print\", \"Im&primir\"}"),
            std::string::npos)
      << Read(dir_ / "out.cpp");
}

// The text check: a translation lacking an id fails the build although the
// program would show English there; so do an id the table does not know, a
// lost accelerator or line break, and a missing translation file.
TEST_F(Generator, RefusesATranslationThatLacksAnIdOrLosesItsShape) {
  Write("text_table.tsv",
        "1512\t\"&Drucken\"\t\"&Print\"\n1513\t\"a\\r\\nb\"\t\"a\\r\\nb\"\n");
  const std::string fr = (dir_ / "fr" / "text_table.tsv").string();
  const std::string it = (dir_ / "it" / "text_table.tsv").string();
  WriteTranslation("fr", "text_table.tsv", "1512\t\"&Imprimer\"\n");
  WriteTranslation("it", "text_table.tsv",
                   "1512\t\"Stampa\"\n1513\t\"a b\"\n1514\t\"x\"\n");
  fs::remove(dir_ / "es" / "months.tsv");
  std::string errors;
  EXPECT_EQ(Run(errors), 1);
  for (const std::string& expected :
       {fr + ": lacks id 1513", it + ":1: id 1512 holds 0 \"&\"",
        it + ":2: id 1513 holds 0 \"\\r\"",
        it + ":3: id 1514 is not an id of TextTable",
        std::string("es/months.tsv: translation table file missing")}) {
    EXPECT_NE(errors.find(expected), std::string::npos) << expected << "\n"
                                                        << errors;
  }
  EXPECT_FALSE(fs::exists(dir_ / "out.cpp"));
}

TEST_F(Generator, RefusesADuplicateNameNamingFileAndLine) {
  const std::string text_table = (dir_ / "text_table.tsv").string();
  Write("text_table.tsv",
        "1512\t\"&Drucken\"\t\"&Print\"\tkPrintButton\n"
        "# a comment\n"
        "1513\t\"a\"\t\"b\"\tkPrintButton\n");
  std::string errors;
  EXPECT_EQ(Run(errors), 1);
  EXPECT_NE(errors.find(text_table +
                        ":3: the name kPrintButton is given twice (first at " +
                        text_table + ":1)"),
            std::string::npos)
      << errors;
  EXPECT_FALSE(fs::exists(dir_ / "out.cpp"));
  EXPECT_FALSE(fs::exists(dir_ / "out.h"));
}

TEST_F(Generator, RefusesABadNameNamingFileAndLine) {
  const std::string text_table = (dir_ / "text_table.tsv").string();
  Write("text_table.tsv", "1512\t\"&Drucken\"\t\"&Print\"\tprint_button\n");
  std::string errors;
  EXPECT_EQ(Run(errors), 1);
  EXPECT_EQ(errors.rfind(text_table + ":1: the name \"print_button\"", 0), 0u)
      << errors;
  EXPECT_FALSE(fs::exists(dir_ / "out.h"));
}

TEST_F(Generator, LeavesAnUnchangedHeaderUntouched) {
  Write("text_table.tsv", "1512\t\"&Drucken\"\t\"&Print\"\tkPrintButton\n");
  std::string errors;
  ASSERT_EQ(Run(errors), 0) << errors;
  const auto written = fs::last_write_time(dir_ / "out.h");
  fs::last_write_time(dir_ / "out.h", written - std::chrono::hours(1));
  // A changed text, the same names: the header keeps its time stamp, so
  // nothing that uses the names is compiled again.
  Write("text_table.tsv", "1512\t\"&Druck\"\t\"&Print\"\tkPrintButton\n");
  ASSERT_EQ(Run(errors), 0) << errors;
  EXPECT_EQ(fs::last_write_time(dir_ / "out.h"),
            written - std::chrono::hours(1));
  EXPECT_NE(Read(dir_ / "out.cpp").find("&Druck\""), std::string::npos);
}

}  // namespace
}  // namespace lumtar::texts

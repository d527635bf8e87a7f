/*
 * Tests the parsing and checking steps that the text generator builds on. ParseTextFile turns a
 * table's tab-separated lines into entries (id, German, English, optional name, line), and
 * ParseTranslationFile turns id-and-text lines into translation entries; both report errors as
 * "file:line: " messages. CheckNames, CheckTableIds and CheckTranslation then compare the parsed
 * entries across files and against the ids a TableId allows. TranslationFault compares one
 * translation with its German and English texts, while NamesHeader and CppLiteralBody produce the
 * generated C++ text. Each test passes literal file contents, so expected line numbers count from
 * that string's first line, comment and blank lines included.
 */
#include "texts/text_file.h"

#include <gtest/gtest.h>

#include <string>

namespace lumtar::texts {
namespace {

// Covers a prefix of raw bytes before the first comment, a blank line, a CRLF ending and the
// escapes \r \n \t \" \\; blanks inside the quotes are kept exactly, leading and trailing alike.
TEST(TextFile, ReadsEntriesCommentsAndEscapes) {
  const TextFile file = ParseTextFile(
      "\xEF\xBB\xBF# a comment\n"
      "\n"
      "7\t\"  Zwei\\r\\nZeilen \"\t\"  Two\\r\\nlines \"\r\n"
      "12\t\"Tab\\there, \\\"quoted\\\", back\\\\slash\"\t\"ä\"\n",
      "demo.tsv");
  // The streamed message is only evaluated when the assertion fails, which means errors is
  // non-empty, so front() never reads an empty vector.
  ASSERT_TRUE(file.errors.empty()) << file.errors.front();
  ASSERT_EQ(file.entries.size(), 2u);
  EXPECT_EQ(file.entries[0].id, 7);
  EXPECT_EQ(file.entries[0].german, "  Zwei\r\nZeilen ");
  EXPECT_EQ(file.entries[0].english, "  Two\r\nlines ");
  EXPECT_EQ(file.entries[0].line, 3);
  EXPECT_EQ(file.entries[1].german, "Tab\there, \"quoted\", back\\slash");
  EXPECT_EQ(file.entries[1].english, "\xC3\xA4");
}

// One malformed table line and a fragment that its error message must contain.
struct BadLine {
  const char* line;
  const char* message;
};
// A table line has three or four tab-separated fields, so two and five are refused. The other
// cases each break one rule for the quoted texts: quoting, escapes, emptiness or UTF-8.
const BadLine kBadLines[] = {
    {"1\t\"eins\"", "found 2 field(s)"},
    {"1\t\"eins\"\t\"one\"\tkOne\tkTwo", "found 5 field(s)"},
    {"x\t\"a\"\t\"b\"", "not a whole number"},
    {"1\teins\t\"one\"", "German text: a text must stand in double quotes"},
    {"1\t\"eins\"\t\"o\"ne\"", "English text: a double quote inside"},
    {"1\t\"ein\\s\"\t\"one\"", "unknown escape \\s"},
    {"1\t\"eins\\\"\t\"one\"", "lone backslash"},
    {"1\t\"\"\t\"one\"", "empty text"},
    {"1\t\"\xC3\"\t\"one\"", "not valid UTF-8"},
    {"1\t\"\xE4\"\t\"one\"", "not valid UTF-8"},
};

TEST(TextFile, ReportsEveryMalformedLineWithItsPlace) {
  for (const BadLine& bad : kBadLines) {
    const TextFile file =
        ParseTextFile(std::string("# header\n") + bad.line + "\n", "t.tsv");
    ASSERT_EQ(file.errors.size(), 1u) << bad.line;
    EXPECT_TRUE(file.entries.empty()) << bad.line;
    // rfind with position 0 only matches at the start, so this checks that the message begins with
    // the place.
    EXPECT_EQ(file.errors[0].rfind("t.tsv:2: ", 0), 0u) << file.errors[0];
    EXPECT_NE(file.errors[0].find(bad.message), std::string::npos)
        << file.errors[0];
  }
}

// The fourth column may be left out; an entry without it gets an empty name.
TEST(TextFile, ReadsTheOptionalNameColumn) {
  const TextFile file = ParseTextFile(
      "5\t\"eins\"\t\"one\"\tkFirstChoice2\n6\t\"zwei\"\t\"two\"\n", "n.tsv");
  ASSERT_TRUE(file.errors.empty()) << file.errors.front();
  ASSERT_EQ(file.entries.size(), 2u);
  EXPECT_EQ(file.entries[0].name, "kFirstChoice2");
  EXPECT_EQ(file.entries[0].english, "one");
  EXPECT_EQ(file.entries[1].name, "");
}

TEST(TextFile, RefusesAMalformedNameWithItsPlace) {
  // The empty string produces a line that ends in a tab. This counts as a given but malformed
  // name, not as an absent one. The others differ from the accepted kPrintButton and kFirstChoice2
  // in case, length, digits, punctuation, a trailing blank or a non-ASCII letter.
  for (const char* name : {"", "print", "kprint", "k", "KPrint", "k1Print",
                           "kPrint-1", "kPrint ", "k_Print", "kPrünt"}) {
    const TextFile file = ParseTextFile(
        std::string("# header\n3\t\"a\"\t\"b\"\t") + name + "\n", "t.tsv");
    ASSERT_EQ(file.errors.size(), 1u) << name;
    EXPECT_TRUE(file.entries.empty()) << name;
    EXPECT_EQ(file.errors[0].rfind("t.tsv:2: the name \"", 0), 0u)
        << file.errors[0];
  }
}

// Names must be unique over every file passed together. Each repeat is reported at its own place
// and points back to the first place.
TEST(TextFile, RefusesANameGivenTwiceInOneFileOrAcrossFiles) {
  const TextFile text = ParseTextFile(
      "1\t\"a\"\t\"b\"\tkSaved\n2\t\"c\"\t\"d\"\tkOther\n"
      "\n3\t\"e\"\t\"f\"\tkOther\n",
      "text_table.tsv");
  const TextFile messages =
      ParseTextFile("# saved\n58\t\"g\"\t\"h\"\tkSaved\n", "message_table.tsv");
  ASSERT_TRUE(text.errors.empty() && messages.errors.empty());
  const std::vector<std::string> errors =
      CheckNames({{TableId::kText, "text_table.tsv", text.entries},
                  {TableId::kMessage, "message_table.tsv", messages.entries}});
  const std::vector<std::string> expected = {
      "text_table.tsv:4: the name kOther is given twice (first at "
      "text_table.tsv:2)",
      "message_table.tsv:2: the name kSaved is given twice (first at "
      "text_table.tsv:1)",
  };
  // The whole vector is compared, so the errors must come in this order: the files in the order
  // given, and the lines within each file in order.
  EXPECT_EQ(errors, expected);
  // The same name in no second place is fine.
  EXPECT_TRUE(
      CheckNames({{TableId::kMessage, "message_table.tsv", messages.entries}})
          .empty());
}

// Each constant gets the id type of its table: TextId for kText and MessageId for kMessage.
TEST(TextFile, NamesHeaderTypesEachConstantByItsTable) {
  const TextFile text = ParseTextFile(
      "1512\t\"&Drucken\"\t\"&Print\"\tkPrintButton\n"
      "1513\t\"x\"\t\"y\"\n"
      "1300\t\"z\"\t\"w\"\tkAzimuthTitle\n",
      "text_table.tsv");
  const TextFile messages =
      ParseTextFile("58\t\"g\"\t\"h\"\tkSaved\n", "message_table.tsv");
  const std::string header =
      NamesHeader({{TableId::kText, "text_table.tsv", text.entries},
                   {TableId::kMessage, "message_table.tsv", messages.entries}});
  const auto at = [&](std::string_view line) { return header.find(line); };
  ASSERT_NE(at("inline constexpr TextId kAzimuthTitle{1300};\n"),
            std::string::npos)
      << header;
  ASSERT_NE(at("inline constexpr TextId kPrintButton{1512};\n"),
            std::string::npos);
  ASSERT_NE(at("inline constexpr MessageId kSaved{58};\n"), std::string::npos);
  // In the order of the ids; the unnamed entry and the texts stay out.
  EXPECT_LT(at("kAzimuthTitle"), at("kPrintButton"));
  EXPECT_EQ(at("1513"), std::string::npos);
  EXPECT_EQ(at("Print\""), std::string::npos);
}

// ParseTextFile catches the repeated 71 at its second place. CheckTableIds checks the id range per
// table: 72 lies outside MessageTable but inside TextTable, while 71 fits both.
TEST(TextFile, RejectsRepeatedIdsAndIdsOutsideTheTable) {
  const TextFile file = ParseTextFile(
      "71\t\"a\"\t\"b\"\n72\t\"c\"\t\"d\"\n71\t\"e\"\t\"f\"\n", "m.tsv");
  ASSERT_EQ(file.errors.size(), 1u);
  EXPECT_EQ(file.errors[0], "m.tsv:3: id 71 occurs twice");
  const auto errors = CheckTableIds(TableId::kMessage, file.entries, "m.tsv");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "m.tsv:2: id 72 lies outside the ids of MessageTable");
  EXPECT_TRUE(CheckTableIds(TableId::kText, file.entries, "t.tsv").empty());
}

// The month table must hold every id it knows. Ids 1 to 12 alone leave 101 as the first missing
// one, and this error carries the given file name without a line.
TEST(TextFile, CompleteTablesMustHoldEveryId) {
  TextFile file;
  for (int id = 1; id <= 12; ++id)
    file.entries.push_back({id, "a", "b", id, ""});
  const auto errors = CheckTableIds(TableId::kMonth, file.entries, "months");
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.front(), "months: Months lacks id 101");
}

// A translation line has exactly two fields. The three-field line and the second 12 are each
// reported, and only the first 12 is kept as an entry.
TEST(TranslationFile, ReadsIdAndTextAndRefusesOtherShapes) {
  const TranslationFile file = ParseTranslationFile(
      "# fr\n12\t\"  Deux\\r\\nlignes \"\n13\t\"a\"\t\"b\"\n12\t\"x\"\n",
      "fr.tsv");
  ASSERT_EQ(file.entries.size(), 1u);
  EXPECT_EQ(file.entries[0].text, "  Deux\r\nlignes ");
  EXPECT_EQ(file.entries[0].line, 2);
  ASSERT_EQ(file.errors.size(), 2u);
  EXPECT_EQ(file.errors[0],
            "fr.tsv:3: expected id and text separated by a "
            "tab, found 3 field(s)");
  EXPECT_EQ(file.errors[1], "fr.tsv:4: id 12 occurs twice");
}

// One translation checked by TranslationFault against the German and English texts of an entry.
struct ShapeCase {
  TableId table;
  int id;
  const char* english;
  const char* translation;
  const char* fault;  // a part of the message, or "" when it may stand
  const char* german = nullptr;  // when it differs from the English text
};
// The cases cover the shape rules: the count of accelerators, leading and trailing blanks, line
// breaks, column widths counted in characters, the short month names, the "|" fields and file
// patterns of filters, "%" directives and numbered places.
const ShapeCase kShapeCases[] = {
    {TableId::kText, 1, "&Print", "&Imprimer", ""},
    {TableId::kText, 1, "&Print", "Imprimer", "holds 0 \"&\""},
    {TableId::kText, 1, "  Ta&ble", " Ta&bleau", "begins with 1 blank"},
    {TableId::kText, 1, "a\r\nb", "a b", "holds 0 \"\\r\""},
    {TableId::kText, 1, "File ", "Fichier", "ends with 0 blank"},
    // A label padded to its column keeps the column's width.
    {TableId::kPhrase, 87, "    Latitude :      ", "    Latitude :      ", "",
     "    Breite :        "},
    {TableId::kPhrase, 87, "    Latitude :      ", "    Latitudine :    ", "",
     "    Breite :        "},
    {TableId::kPhrase, 87, "    Latitude :      ", "    Latitudine :  ",
     "18 characters wide; its column needs 20", "    Breite :        "},
    // Two blanks at the end of a text that German does not pad alike are
    // not a column.
    {TableId::kText, 1, "Open error: File  ", "Erreur d'ouverture : fichier  ",
     "", "Fehler: Datei "},
    // A "|" that is not in a file filter.
    {TableId::kMessage, 44, "(|latitude| < |declination|)",
     "(|latitude| < |déclinaison|)", ""},
    // Headings of table columns keep their width, counted in characters.
    {TableId::kMonth, 201, "  Jan  Feb ", "  Jan  Fév ", ""},
    {TableId::kMonth, 201, "  Jan  Feb ", "  Janv Févr. ", "characters wide"},
    {TableId::kMonth, 3, "Mar", "Mars", ""},
    {TableId::kMonth, 2, "Feb", "Févr.", "at most 4 characters"},
    {TableId::kTitle, 29, "All (*.*)|*.*|Ini (*.ini)|*.ini",
     "Tous (*.*)|*.*|Ini (*.ini)|*.ini", ""},
    {TableId::kTitle, 29, "All (*.*)|*.*|Ini (*.ini)|*.ini",
     "Tous (*.*)|*.*|Ini (*.ini)|*.INI", "the file pattern \"*.INI\""},
    {TableId::kTitle, 29, "All (*.*)|*.*", "Tous|*.*|x", "\"|\" fields"},
    {TableId::kMessage, 1, "%d days", "%s jours", "% directives"},
    // Numbered places followed by a word are not directives with a space
    // flag; each must be kept, in any order.
    {TableId::kText, 1, "only %1 heights instead of %2",
     "solo %1 altezze invece di %2", ""},
    {TableId::kText, 1, "%1 of %2", "%2 de %1", ""},
    {TableId::kText, 1, "only %1 heights instead of %2", "solo %1 altezze",
     "numbered places"},
    {TableId::kText, 1, "%5.1f mm", "% 5.1f mm", "% directives"},
};

// When german is null, the English text also serves as the German one.
TEST(TranslationFile, KeepsTheShapeOfTheEnglishText) {
  for (const ShapeCase& c : kShapeCases) {
    const std::string fault =
        TranslationFault(c.table, c.id, c.german ? c.german : c.english,
                         c.english, c.translation);
    if (std::string_view(c.fault).empty()) {
      EXPECT_EQ(fault, "") << c.translation;
    } else {
      EXPECT_NE(fault.find(c.fault), std::string::npos)
          << c.translation << ": " << fault;
    }
  }
  // A translation 251 characters long draws a fault.
  EXPECT_NE(TranslationFault(TableId::kText, 1, "kurz", "short",
                             std::string(251, 'x')),
            "");
  // Where German and English part in their seams, either may stand.
  EXPECT_EQ(TranslationFault(TableId::kText, 1534, " geneigten Sonnenuhr",
                             "n Inclining Sundial", " cadran incliné"),
            "");
  // Two leading blanks match neither the German text's one nor the English text's none, so this
  // translation is refused.
  EXPECT_NE(TranslationFault(TableId::kText, 1534, " geneigten Sonnenuhr",
                             "n Inclining Sundial", "  cadran incliné"),
            "");
  // German has no accelerator and English has one, so a translation with none matches German and
  // is accepted.
  EXPECT_EQ(TranslationFault(TableId::kText, 1750, "Wahre Ortszeit",
                             "&Local Apparent Time", "Temps vrai local"),
            "");
}

// An unknown id is reported with its line. A lacking id has no line, so it is reported for the
// file and quotes the English text.
TEST(TranslationFile, CheckNamesMissingAndUnknownIds) {
  const TextFile table =
      ParseTextFile("1\t\"eins\"\t\"one\"\n2\t\"zwei\"\t\"two\"\n", "t.tsv");
  const TranslationFile fr =
      ParseTranslationFile("1\t\"un\"\n3\t\"trois\"\n", "fr/t.tsv");
  const std::vector<std::string> errors =
      CheckTranslation(TableId::kText, table.entries, fr.entries, "fr/t.tsv");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "fr/t.tsv:2: id 3 is not an id of TextTable");
  EXPECT_EQ(errors[1], "fr/t.tsv: lacks id 2 (English \"two\")");
}

// Bytes at or above 0x80 become three-digit octal escapes: 0xC3 gives \303 and 0xBC gives \274.
// Because an octal escape stops after three digits, the "1" that follows stays a plain digit.
TEST(TextFile, CppLiteralBodyEscapesQuotesControlsAndNonAscii) {
  EXPECT_EQ(CppLiteralBody("a\"b\\c\r\n\t"), "a\\\"b\\\\c\\r\\n\\t");
  EXPECT_EQ(CppLiteralBody("\xC3\xBC"
                           "1"),
            "\\303\\2741");
  // The explicit length of 1 builds a one-byte string from the control byte, which comes out as
  // \001.
  EXPECT_EQ(CppLiteralBody(std::string("\x01", 1)), "\\001");
}

}  // namespace
}  // namespace lumtar::texts

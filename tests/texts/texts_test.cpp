/*
 * Tests the compiled text tables and the lookups over them. These cover language numbering and
 * offsets, choosing a language's text with English used where a translation is empty, removing
 * accelerators, and typed ids that allow only their own table's lookup. They also cover pair
 * tables, menu and message-box captions, month headers, and what lookups do with absent ids. Many
 * tests pin exact strings, blanks and widths that other code prints or lines up in columns, so a
 * change to a table file must keep them.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/captions.h"
#include "texts/captions.h"
#include "texts/months.h"
#include "texts/pair_texts.h"
#include "texts/text_data.h"
#include "texts/text_table.h"

namespace lumtar::texts {
namespace {

constexpr Language kDe = Language::kGerman;
constexpr Language kEn = Language::kEnglish;

// Languages are numbered from 1, German first and English second.
static_assert(LanguageIndex(kDe) == 1 && LanguageIndex(kEn) == 2);
// Each language takes a block of 2000 ids in the text table, so a table id plus its language's
// offset gives the lookup key.
static_assert(LanguageOffset(kDe) == 0 && LanguageOffset(kEn) == 2000);
static_assert(LanguageFromOffset(2000) == kEn && LanguageFromOffset(0) == kDe);
// French, Italian and Spanish take the next blocks of the text table.
static_assert(LanguageOffset(Language::kFrench) == 4000 &&
              LanguageOffset(Language::kItalian) == 6000 &&
              LanguageOffset(Language::kSpanish) == 8000);
// 1234 is not the start of a block, yet it still gives German.
static_assert(LanguageFromOffset(8000) == Language::kSpanish &&
              LanguageFromOffset(1234) == kDe);
// Codes are two lower-case letters; "FR" in upper case and the unknown "nl" give no language.
static_assert(LanguageOfCode("it") == Language::kItalian &&
              !LanguageOfCode("nl") && !LanguageOfCode("FR"));
// The language part must stand whole before "_", "-" or ".". That is why "esperanto" is refused
// although it begins with "es", and "C" and "C.UTF-8" give no language.
static_assert(LanguageOfLocale("fr_CH.UTF-8") == Language::kFrench &&
              LanguageOfLocale("es") == Language::kSpanish &&
              LanguageOfLocale("de-AT") == kDe && !LanguageOfLocale("C") &&
              !LanguageOfLocale("C.UTF-8") && !LanguageOfLocale("esperanto") &&
              !LanguageOfLocale("nl_NL"));

// The established terms of each language's sundial makers, where the
// program shows them.
TEST(Translations, SundialTermsOfEachLanguage) {
  struct Case {
    Language language;
    TextId id;
    const char* text;
  } const cases[] = {
      {Language::kFrench, kRoleBabylonianHours, "= heures babyloniques"},
      {Language::kFrench, kRoleItalianHours, "= heures italiques"},
      {Language::kFrench, kRoleTemporalHours, "= heures temporaires"},
      {Language::kItalian, kRoleBabylonianHours, "= ore babiloniche"},
      {Language::kItalian, kRoleItalianHours, "= ore italiche"},
      {Language::kItalian, kRoleTemporalHours, "= ore temporarie"},
      {Language::kSpanish, kRoleBabylonianHours, "= horas babilónicas"},
      {Language::kSpanish, kRoleItalianHours, "= horas itálicas"},
      {Language::kSpanish, kRoleTemporalHours, "= horas temporarias"},
      {Language::kFrench, kHorizontalKindEntry, "  Cadran &horizontal"},
      {Language::kItalian, kHorizontalKindEntry, "  Meridiana &orizzontale"},
      {Language::kSpanish, kHorizontalKindEntry, "  Reloj de sol &horizontal"},
  };
  // RawText keeps the accelerator "&", as the expected texts show.
  for (const Case& c : cases)
    EXPECT_EQ(RawText(c.id, c.language), c.text) << c.text;
  // The string ids of the text table reach every language.
  EXPECT_EQ(FindString(4000 + 808), "  Ta&bleau");
  // 6000 + 808 is Italian id 808 and 8000 + 808 is Spanish id 808.
  EXPECT_EQ(FindString(6000 + 808), "  Ta&bella");
  EXPECT_EQ(FindString(8000 + 808), "  Ta&bla");
  // 10000 lies past the Spanish block, so no string is found.
  EXPECT_FALSE(FindString(10000 + 808).has_value());
  // Month names of the graphs and of the year tables' heading.
  EXPECT_EQ(MonthName(1, Language::kItalian), "Gen");
  EXPECT_EQ(MonthName(12, Language::kFrench), "Déc");
  EXPECT_EQ(MonthName(1, Language::kSpanish), "Ene");
  // size() counts bytes, so the Spanish header must match the English one byte for byte in length.
  EXPECT_EQ(YearTableMonthHeader(Language::kSpanish).size(),
            YearTableMonthHeader(kEn).size());
  // A message and a menu caption.
  EXPECT_EQ(MessageText(kSaved, Language::kItalian), " salvato!");
  EXPECT_EQ(MenuCaption(kMenuAbout, Language::kSpanish), "&Acerca de Lumtar");
}

// An entry without a text in a language shows its English text there.
TEST(Translations, EnglishStandsInForAMissingTranslation) {
  // The French, Italian and Spanish fields are left empty here, and Select then returns the
  // English text for those languages.
  const TextEntry only_two{1, "zwei", "two"};
  EXPECT_EQ(Select(only_two, Language::kFrench), "two");
  EXPECT_EQ(Select(only_two, Language::kSpanish), "two");
  EXPECT_EQ(Select(only_two, kDe), "zwei");
  const TextEntry all{1, "zwei", "two", "deux", "due", "dos"};
  EXPECT_EQ(Select(all, Language::kFrench), "deux");
  EXPECT_EQ(Select(all, Language::kItalian), "due");
  EXPECT_EQ(Select(all, Language::kSpanish), "dos");
  // Every entry of every compiled table has its three translations: the
  // build's text check refuses a table that lacks one.
  for (const TableId table :
       {TableId::kText, TableId::kCaption, TableId::kTitle, TableId::kPhrase,
        TableId::kMessage, TableId::kMonth}) {
    // A translation left empty would reach Select's English case, so every compiled entry is
    // checked to have all three.
    for (const TextEntry& e : TableEntries(table)) {
      EXPECT_FALSE(e.french.empty()) << TableName(table) << " " << e.id;
      EXPECT_FALSE(e.italian.empty()) << TableName(table) << " " << e.id;
      EXPECT_FALSE(e.spanish.empty()) << TableName(table) << " " << e.id;
    }
  }
}

// The test checks that RawText keeps the "&" and TextById drops it.
TEST(TextTable, TextByIdRemovesEveryAccelerator) {
  // 1602 is the "&Help" item of the wizard's popup menu.
  EXPECT_EQ(RawText(TextId{1602}, 0), "&Hilfe");
  EXPECT_EQ(RawText(TextId{1602}, 2000), "&Help");
  EXPECT_EQ(TextById(TextId{1602}, kDe), "Hilfe");
  EXPECT_EQ(TextById(TextId{1602}, kEn), "Help");
  // The dial kind entries keep their two leading blanks.
  EXPECT_EQ(TextById(TextId{194}, kEn), "  Sawyer-Decliner");
  EXPECT_EQ(RawText(TextId{808}, kEn), "  Ta&ble");
  // 2825 is 2000 + 825, English id 825 in the shared text table.
  EXPECT_EQ(FindString(2825), " Show Ta&bles");
}

// A named entry is looked up with the lookup of its own table only: a
// message number cannot be passed where a text id is meant.
template <typename Id>
concept LooksUpAsText = requires(Id id) {
  // The requires-expression only holds if RawText accepts this id type. A type without an overload
  // makes the concept false instead of failing the build.
  RawText(id, kEn);
};
template <typename Id>
concept LooksUpAsMessage = requires(Id id) {
  MessageText(id, kEn);
};
template <typename Id>
concept LooksUpAsPhrase = requires(Id id) {
  PhraseText(id, kEn);
};
// Each typed id reaches only its own table's lookup, so a MessageId cannot be passed where a
// TextId is meant.
static_assert(LooksUpAsText<TextId> && !LooksUpAsText<MessageId> &&
              !LooksUpAsText<PhraseId> && !LooksUpAsText<TitleId>);
static_assert(LooksUpAsMessage<MessageId> && !LooksUpAsMessage<TextId> &&
              !LooksUpAsMessage<PhraseId>);
static_assert(LooksUpAsPhrase<PhraseId> && !LooksUpAsPhrase<MessageId>);

TEST(NamedTexts, NamesFindTheirEntriesInBothLanguages) {
  EXPECT_EQ(RawText(kPrintButton, kEn), "&Print");
  EXPECT_EQ(TextById(kPrintButton, kDe), "Drucken");
  EXPECT_EQ(MessageText(kSaved, kEn), " saved!");
  EXPECT_EQ(PhraseText(kSunIsFast, kEn), "Sun is fast!");
  EXPECT_EQ(TitleText(kGenerateSundialPart, kDe), "Sonnenuhr erstellen, Teil ");
  // A list counts on from its named first item.
  EXPECT_EQ(RawText(kFirstColourLabel + 11, kEn), "Color 12");
  EXPECT_EQ(RawText(kFirstColourLabel + 11, kDe), "Farbe 12 :");
  EXPECT_EQ(TwoLineMessage(kResultProbablyFalse, kBlankSecondLine, kEn),
            "Error! The result is probably false.\n\r ");
}

// Menu items are numbered from 1: kMenuAbout is item 45 and kMenuFiles is item 1.
TEST(NamedTexts, AMenuCaptionByNameIsItsItemInMenuOrder) {
  EXPECT_EQ(MenuCaption(kMenuAbout, kEn), MenuCaption(45, kEn));
  EXPECT_EQ(MenuCaption(kMenuAbout, kEn), "&About");
  EXPECT_EQ(MenuCaption(kMenuFiles, kEn), MenuCaption(1, kEn));
}

TEST(NamedTexts, TheAzimuthSearchMessageReadsInEachLanguage) {
  EXPECT_EQ(RawText(kAzimuthSearchFailedAz1, kDe), "Fehler: Az1=");
  EXPECT_EQ(RawText(kAzimuthSearchWanted, kDe), " Azimut=");
  EXPECT_EQ(RawText(kAzimuthSearchFailedAz1, kEn), "Error: Az1=");
  EXPECT_EQ(RawText(kAzimuthSearchWanted, kEn), " Azimuth=");
  EXPECT_EQ(RawText(kAzimuthSearchAz2, kEn), " Az2=");
}

TEST(TextTable, TextListReadsConsecutiveIds) {
  // The arguments are the first id, the language offset and the count, so this reads ids 182 to
  // 195. kinds[3] is id 185, and id 194 "  Sawyer-Decliner" is kinds[12].
  const auto kinds = TextList(182, LanguageOffset(kEn), 14);
  ASSERT_EQ(kinds.size(), 14u);
  EXPECT_EQ(kinds.front(), "  &Horizontal Sundial");
  EXPECT_EQ(kinds[3], "  &Umbrella Sundial");
  EXPECT_EQ(kinds.back(), "  Sun Compass (not installed)");
  EXPECT_EQ(TextList(182, 0, 1).front(), "  &Horizontale Sonnenuhr");
}

// The two lines are joined with LF then CR, in that order. Message 32 is a single blank, so the
// result ends in "\n\r ".
TEST(PairTables, TwoLineMessageJoinsWithLineFeedCarriageReturn) {
  EXPECT_EQ(TwoLineMessage(MessageId{31}, MessageId{32}, kEn),
            "Error! The result is probably false.\n\r ");
  EXPECT_EQ(TwoLineMessage(MessageId{60}, MessageId{61}, kDe),
            std::string(MessageText(MessageId{60}, kDe)) + "\n\r" +
                std::string(MessageText(MessageId{61}, kDe)));
}

// Both bounds are included, so 34 to 36 gives three entries.
TEST(PairTables, TitleListReadsPhraseEntries) {
  const auto names = TitleList(34, 36, kEn);
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], "civil (0.83°-6°)");
  EXPECT_EQ(names[2], "astronom.(12°-18°)");
  EXPECT_EQ(TitleText(TitleId{12}, kEn), "Generate Sundial, part ");
  EXPECT_EQ(PairText(PairTable::kTitle, 27, kDe), "&Nächstes... >");
}

// The texts that the astronomy routines showed before the full tables
// existed; code and tests rely on them.
struct PairCase {
  PairTable table;
  int entry;
  const char* german;
  const char* english;
};
// Entries 68 to 71 are each 14 characters in both languages. The test below reads index 7 (message
// 44) and index 15 (phrase 227), so the order of these entries must be kept.
const PairCase kEarlierTexts[] = {
    {PairTable::kMessage, 4, "Das ist keine reelle Zahl.",
     "This is not a real number !"},
    {PairTable::kMessage, 13, " Wert muss im Intervall liegen",
     " Value has to be within Interval"},
    {PairTable::kMessage, 24, "Keine Lösung gefunden!",
     "Cannot find solution!"},
    {PairTable::kMessage, 25, "Fehler bei Umwandlung in String!",
     "Error in conversion into string!"},
    {PairTable::kMessage, 26,
     "Dieses Kalenderdatum existiert nicht. 1582/10/15 ist der korrigierte "
     "Wert für die Berechnung!",
     "This date does not exist. Correction to 15/10/1582 is is done for "
     "calculation!"},
    {PairTable::kMessage, 31, "Fehler! Das Ergebnis ist wahrscheinlich falsch.",
     "Error! The result is probably false."},
    {PairTable::kMessage, 32, " ", " "},
    {PairTable::kMessage, 44,
     "Es gibt nicht immer eine Lösung, weil\r\ndie Sonne in dieser Breite "
     "nicht jeden\r\nAzimut erreicht (|Breite| < |Deklination|).",
     "There does not always exist a solution, because\r\nthe sun does not "
     "reach every azimuth\r\nat this latitude (|latitude| < |declination|)."},
    {PairTable::kPhrase, 34, "bürgerl. (0.83°-6°)", "civil (0.83°-6°)"},
    {PairTable::kPhrase, 35, "nautisch (6°-12°)", "nautical (6°-12°)"},
    {PairTable::kPhrase, 36, "astronom.(12°-18°)", "astronom.(12°-18°)"},
    {PairTable::kPhrase, 68, "immer sichtbar", " always seen  "},
    {PairTable::kPhrase, 69, "  immer hell  ", "always bright "},
    {PairTable::kPhrase, 70, " nie sichtbar ", " not visible  "},
    {PairTable::kPhrase, 71, " immer dunkel ", " always  dark "},
    {PairTable::kPhrase, 227, "An manchen Tagen kein Sonnenauf-/untergang!",
     "On some days no sun rise/set!"},
};

// PairText, MessageText and PhraseText reach the same stored entries.
TEST(PairTables, KeepTheTextsTheAstronomyRoutinesShow) {
  for (const PairCase& c : kEarlierTexts) {
    EXPECT_EQ(PairText(c.table, c.entry, kDe), c.german) << c.entry;
    EXPECT_EQ(PairText(c.table, c.entry, kEn), c.english) << c.entry;
  }
  EXPECT_EQ(MessageText(MessageId{44}, kEn), kEarlierTexts[7].english);
  EXPECT_EQ(PhraseText(227, kDe), kEarlierTexts[15].german);
}

// Texts that exist in one language only and read the same in both.
struct SingleLanguageCase {
  TableId table;
  int id;
  const char* text;
};
const SingleLanguageCase kSingleLanguage[] = {
    {TableId::kText, 1003, "     Nochmals eingeben?"},
    {TableId::kText, 1652, " : INI-Datei ist fehlerhaft!"},
    {TableId::kText, 1650, "Fehlerhaftes Datum "},
    {TableId::kText, 1651, "Ursprüngliche Farbeinstellung nicht gefunden!"},
    {TableId::kText, 1614, "Help file "},
    {TableId::kText, 1615, " not found!"},
    {TableId::kText, 1616, "Therefore no help information included!"},
    {TableId::kText, 1799, "Save error: File  "},
    {TableId::kText, 1796, "Open error: File  "},
    {TableId::kText, 1874, "In der Datenzeile "},
    {TableId::kCaption, 2, "LUMTAR.EXE - Information!"},
    {TableId::kCaption, 3, "LUMTAR.EXE - Problem!"},
};

TEST(Tables, SingleLanguageTextsAreEqualInBothLanguages) {
  for (const SingleLanguageCase& c : kSingleLanguage) {
    EXPECT_EQ(EntryText(c.table, c.id, kDe), c.text) << c.id;
    EXPECT_EQ(EntryText(c.table, c.id, kEn), c.text) << c.id;
  }
  // The CSV separator question is asked in the program's language.
  EXPECT_EQ(
      EntryText(TableId::kText, 1795, kDe),
      "csv-trennzeichen wählen \r\nja = Standard (;) oder nein = Komma (,)");
  // Entry 1795 differs between the languages.
  EXPECT_EQ(
      EntryText(TableId::kText, 1795, kEn),
      "Choose the CSV separator \r\nYes = standard (;) or No = comma (,)");
}

TEST(Tables, EveryEntryHasBothLanguages) {
  for (const TableId table :
       {TableId::kText, TableId::kCaption, TableId::kTitle, TableId::kPhrase,
        TableId::kMessage, TableId::kMonth}) {
    // Starting at -1 admits an id of 0, and EXPECT_LT then requires strictly ascending ids, so a
    // repeated id fails as well.
    int previous = -1;
    for (const TextEntry& entry : TableEntries(table)) {
      EXPECT_FALSE(entry.german.empty()) << TableName(table) << " " << entry.id;
      EXPECT_FALSE(entry.english.empty())
          << TableName(table) << " " << entry.id;
      EXPECT_LT(previous, entry.id) << TableName(table) << " is not sorted";
      previous = entry.id;
    }
  }
}

TEST(Tables, EscapesOfTheTableFilesBecomeCharacters) {
  // Line breaks: CR LF in entry 44, a lone CR in entry 33.
  const std::string_view three_lines = MessageText(MessageId{44}, kEn);
  // "There does not always exist a solution, because" is 47 characters, and CR LF brings it to 49.
  EXPECT_EQ(three_lines.substr(0, 49),
            "There does not always exist a solution, because\r\n");
  // No backslash may remain, which shows the table file's escapes were turned into characters.
  EXPECT_EQ(three_lines.find('\\'), std::string_view::npos);
  EXPECT_EQ(MessageText(MessageId{33}, kEn),
            "File missing. For generating it have a look\r"
            "at menu \"Help / HelpIndex\"!");
  // Inner double quotes, and the acute accent as UTF-8.
  EXPECT_EQ(PhraseText(185, kEn),
            "EoT and its \"symmetric approximation\" for year ");
  EXPECT_EQ(PhraseText(186, kEn),
            "calculated for different values of the Sun\u00B4s true "
            "longitude L ");
  EXPECT_EQ(RawText(TextId{1509}, kEn), "\r\n       File ");
}

TEST(Tables, ResultListLabelsLineUpInBothLanguages) {
  // The calculator writes values right after these labels; the German ones
  // must be as wide as the English ones (counted in characters).
  const auto characters = [](std::string_view text) {
    // Each character is counted once: a UTF-8 continuation byte has the top bits 10 and is
    // skipped. For "ä" (0xC3 0xA4), 0xA4 & 0xC0 is 0x80, so the count is 1.
    int n = 0;
    for (const char c : text)
      n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
  };
  for (const int entry : {72, 73, 87, 88, 89, 91, 92, 93, 94, 95, 96, 98, 99,
                          100, 101, 102, 103}) {
    EXPECT_EQ(characters(PhraseText(entry, kDe)),
              characters(PhraseText(entry, kEn)))
        << entry;
  }
}

TEST(Captions, MessageBoxCaptionsComeFromTheCaptionPairs) {
  using platform::Caption;
  EXPECT_EQ(platform::CaptionText(Caption::kQuestion, kDe),
            "LUMTAR.EXE - Was nun?");
  EXPECT_EQ(platform::CaptionText(Caption::kQuestion, kEn),
            "LUMTAR.EXE - Question");
  EXPECT_EQ(platform::CaptionText(Caption::kWarning, kDe),
            "LUMTAR.EXE - Warnung!");
  EXPECT_EQ(platform::CaptionText(Caption::kError, kEn), "LUMTAR.EXE - Error!");
  EXPECT_EQ(CaptionPairText(CaptionPair::kSaveTable, kEn),
            "LUMTAR.EXE - Save Table");
}

TEST(Captions, MenuCaptionsFollowTheMenuOrder) {
  // MenuCaptions is indexed from 0, so english[44] is menu item 45, kMenuAbout.
  const auto english = MenuCaptions(kEn);
  EXPECT_EQ(english[0], "  &Files  ");
  EXPECT_EQ(english[7], "   &Options ");
  EXPECT_EQ(english[16], "   &Display  ");
  EXPECT_EQ(english[22], " &Calculations ");
  EXPECT_EQ(english[36], "   &Help");
  EXPECT_EQ(english[41], "&German");
  EXPECT_EQ(english[44], "&About");
  // The world map, added last, stands in the display menu.
  EXPECT_EQ(english[45], "&World Map");
  // Item 40 by MenuCaption corresponds to english[39] in the list.
  EXPECT_EQ(MenuCaption(40, kDe), "Ex&perten Mode");
}

TEST(Months, YearTableHeaderDiffersOnlyInThreeMonths) {
  const std::string german(YearTableMonthHeader(kDe));
  EXPECT_EQ(german,
            "      Jan    Feb    Mar    Apr    Mai    Jun    Jul    Aug    Sep"
            "    Okt    Nov    Dez ");
  // The English header is built from the German one with three 3-letter replacements, so every
  // column keeps its place and width.
  std::string english = german;
  for (const auto& [de, en] : {std::pair{"Mai", "May"}, std::pair{"Okt", "Oct"},
                               std::pair{"Dez", "Dec"}})
    english.replace(english.find(de), 3, en);
  EXPECT_EQ(YearTableMonthHeader(kEn), english);
  // The "Jan" column of the CSV export: characters 7 to 9.
  EXPECT_EQ(std::string(NoonTableMonthHeader(kEn)).find("Jan"), 8u);
  EXPECT_EQ(MonthName(5, kDe), "Mai");
  EXPECT_EQ(MonthName(10, kEn), "Oct");
  // The list item differs from MonthName: a leading blank and a trailing dot.
  EXPECT_EQ(MonthListItem(12, kDe), " Dez.");
}

TEST(MissingText, AbsentIdsAreReportedNotShownEmpty) {
  EXPECT_FALSE(FindString(1999).has_value());
  // 4000 is French id 0, which is absent.
  EXPECT_FALSE(FindString(4000).has_value());
  EXPECT_FALSE(FindPairText(PairTable::kMessage, 72, kEn).has_value());
  EXPECT_FALSE(FindEntry(TableId::kCaption, 147).has_value());
#ifdef NDEBUG
  // In builds with NDEBUG the text lookups return kMissingText for an absent id.
  EXPECT_EQ(RawText(TextId{1999}, 0), kMissingText);
  EXPECT_EQ(MessageText(MessageId{72}, kEn), kMissingText);
  EXPECT_EQ(MenuCaption(47, kDe), kMissingText);
#else
  // Without NDEBUG the same lookups end the process with a message containing "missing text",
  // which the death test expects.
  EXPECT_DEATH(RawText(TextId{1999}, 0), "missing text");
  EXPECT_DEATH(MessageText(MessageId{72}, kEn), "missing text");
  EXPECT_DEATH(MenuCaption(47, kDe), "missing text");
#endif
}

}  // namespace
}  // namespace lumtar::texts

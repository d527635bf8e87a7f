/*
 * Checks that each plot and converter message function returns its exact German and English text,
 * including leading blanks, line breaks and trailing blanks. Each case pairs the two expected
 * strings with a lambda that calls one function with fixed arguments and the language it is given.
 */
#include "output/output_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace lumtar::output {
namespace {

using texts::Language;

// The plot and converter messages in each language: the text each showed
// before it moved into the language tables, and its translation.
struct MessageCase {
  std::string german;
  std::string english;
  // A lambda without captures converts to this plain function pointer, which lets the table be a
  // constant array.
  std::string (*text)(Language);
};

// The German texts hold UTF-8 bytes as escapes. A literal is split after an escape when the next
// letter is a hex digit, as in "\xC3\xA4" before "digt"; otherwise that letter would be read as
// part of the escape.
const MessageCase kMessages[] = {
    {"\r\n       Datei a.plt gespeichert!     ",
     "\r\n       File a.plt saved!     ",
     [](Language l) { return PlotSavedText("a.plt", l); }},
    {"\r       Datei b.dxf gespeichert!", "\r       File b.dxf saved!",
     [](Language l) { return DxfSavedText("b.dxf", l); }},
    {"Die Datei c.txt existiert schon. \xC3\x9C"
     "berschreiben?",
     "The file c.txt exists. Overwrite it?",
     [](Language l) { return OverwriteQuestion("c.txt", l); }},
    {"   Datei d.plt nicht konvertiert!\r\nHPGL-Datei ist wahrscheinlich "
     "besch\xC3\xA4"
     "digt.",
     "   File d.plt not converted!\r\nHPGL-file is probably corrupted.",
     [](Language l) { return NotConvertedWarning("d.plt", l); }},
    {"Datei e.plt nicht konvertiert!\r\nHPGL-Datei ist wahrscheinlich "
     "besch\xC3\xA4"
     "digt.",
     "File e.plt not converted!\r\nHPGL-file is probably corrupted.",
     [](Language l) { return NotConvertedError("e.plt", l); }},
    {"f.plt ist kein HPGL-File!", "f.plt is not an HPGL file!",
     [](Language l) { return NotHpglListText("f.plt", l); }},
    {"Fehler in: PA 1x; weil:1 keine Zahl ist.",
     "Error in: PA 1x; because:1 is not a number.",
     [](Language l) { return NotANumberText("PA", "1", "x", l); }},
    {"LBabc: Befehl ist zu lang und wird gek\xC3\xBCrzt!",
     "LBabc: Command is too long and will be cut!",
     [](Language l) { return CommandTooLongText("LB", "abc", l); }},
    {"Datei kann nicht gespeichert werden!", "Unable to save file!",
     [](Language l) { return std::string(MessageEntry53(l)); }},
};

TEST(OutputTexts, EachMessageReadsInEachLanguage) {
  for (const MessageCase& c : kMessages) {
    // The comparison is exact, so any change to spacing, punctuation or a line break in a table
    // fails here.
    EXPECT_EQ(c.text(Language::kGerman), c.german);
    EXPECT_EQ(c.text(Language::kEnglish), c.english);
  }
}

}  // namespace
}  // namespace lumtar::output

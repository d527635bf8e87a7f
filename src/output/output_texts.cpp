/*
 * Builds the user-facing message strings of the output code by joining text-table entries, looked
 * up in the requested language, with file names, command mnemonics and parameters. Every piece
 * taken from a plot goes through PrintablePiece first, so a damaged plot cannot put control
 * characters or an overlong run into a message.
 */
#include "output/output_texts.h"

#include "output/input_file.h"
#include "texts/pair_texts.h"
#include "texts/text_table.h"

namespace lumtar::output {

using texts::Language;

namespace {
// Appends the parts in order; an empty list gives an empty string.
std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string s;
  for (auto p : parts) s += p;
  return s;
}
}  // namespace

// Unlike most entries here, it uses MessageText rather than RawText for its table lookup.
std::string_view MessageEntry53(Language language) {
  return texts::MessageText(texts::kUnableToSaveFile, language);
}

// It opens with CR LF, which puts the message on a line of its own.
std::string PlotSavedText(std::string_view name, Language language) {
  // The blanks after the message are part of it.
  return Cat({"\r\n", texts::RawText(texts::kSavedFilePrefix, language), name,
              texts::MessageText(texts::kSaved, language), "     "});
}

std::string OverwriteQuestion(std::string_view name, Language language) {
  return Cat({texts::RawText(texts::kTheFilePrefix, language), name,
              texts::RawText(texts::kExistsOverwrite, language)});
}

std::string NotHpglListText(std::string_view input_path, Language language) {
  return Cat({input_path, texts::RawText(texts::kNotAnHpglFile, language)});
}

std::string NotConvertedWarning(std::string_view input_name,
                                Language language) {
  // Differs from NotConvertedError only in its prefix entry, kConverterFilePrefix instead of
  // kFilePrefix; both put the corruption hint on a second line after CR LF.
  return Cat({texts::RawText(texts::kConverterFilePrefix, language), input_name,
              texts::RawText(texts::kNotConverted, language), "\r\n",
              texts::RawText(texts::kHpglProbablyCorrupted, language)});
}

std::string NotConvertedError(std::string_view input_name, Language language) {
  return Cat({texts::RawText(texts::kFilePrefix, language), input_name,
              texts::RawText(texts::kNotConverted, language), "\r\n",
              texts::RawText(texts::kHpglProbablyCorrupted, language)});
}

std::string NotReadText(std::string_view input_name, std::string_view cause,
                        Language language) {
  // The cause is the short text from ReadInputFile, such as "is a folder", shown in parentheses
  // after the name.
  return Cat({texts::RawText(texts::kFilePrefix, language), input_name,
              texts::RawText(texts::kNotConverted, language), " (", cause,
              ")"});
}

std::string SameAsInputText(std::string_view output_name, Language language) {
  // A cause in the system's words, like the causes of failed reads.
  (void)language;
  // The text is English whatever the language.
  return Cat({output_name, ": is the input file itself, not overwritten"});
}

std::string_view OpenErrorText(Language language) {
  return texts::RawText(texts::kFileOpeningError, language);
}

// The parameters of a plot quoted in a message: a short piece, without
// control characters (a damaged plot holds any bytes).
std::string CommandTooLongText(std::string_view mnemonic,
                               std::string_view buffer, Language language) {
  // Mnemonic and parameters are cut separately, each at PrintablePiece's default of 60 bytes, so a
  // long buffer shows at most 60 bytes plus "...".
  return Cat({PrintablePiece(mnemonic), PrintablePiece(buffer),
              texts::RawText(texts::kCommandTooLong, language)});
}

std::string ParameterErrorText(std::string_view mnemonic, std::string_view rest,
                               Language language) {
  return Cat({texts::RawText(texts::kErrorInHpglCommand, language),
              PrintablePiece(mnemonic), " ", PrintablePiece(rest), ";"});
}

std::string NotANumberText(std::string_view mnemonic, std::string_view text,
                           std::string_view buffer, Language language) {
  // The offending number is made printable once and quoted twice: after the mnemonic, and again in
  // the explanation after kBecause.
  const std::string number = PrintablePiece(text);
  return Cat({texts::RawText(texts::kErrorIn, language),
              PrintablePiece(mnemonic), " ", number, PrintablePiece(buffer),
              texts::RawText(texts::kBecause, language), number,
              texts::RawText(texts::kIsNotANumber, language)});
}

std::string_view PenWidthText(Language language) {
  return texts::RawText(texts::kPenWidthOnlyHpgl2, language);
}

std::string DirectionErrorText(std::string_view run, std::string_view rise,
                               Language language) {
  // The two direction parameters are shown separated by a semicolon, as they would be written in
  // the command.
  return Cat({texts::RawText(texts::kTextDirectionError, language),
              PrintablePiece(run), ";", PrintablePiece(rise)});
}

std::string SlantErrorText(std::string_view parameter, Language language) {
  return Cat({texts::RawText(texts::kSlantCommandError, language),
              PrintablePiece(parameter), "!"});
}

std::string_view ArcAngleErrorText(Language language) {
  return texts::RawText(texts::kArcAngleError, language);
}

std::string UnsupportedCommandText(std::string_view mnemonic,
                                   Language language) {
  return Cat({texts::RawText(texts::kCommandPrefix, language),
              PrintablePiece(mnemonic),
              texts::RawText(texts::kNotSupported, language)});
}

std::string DxfSavedText(std::string_view output_name, Language language) {
  // A lone CR opens this text, unlike the CR LF that opens PlotSavedText.
  return Cat({"\r", texts::RawText(texts::kSavedFilePrefix, language),
              output_name, texts::MessageText(texts::kSaved, language)});
}

}  // namespace lumtar::output

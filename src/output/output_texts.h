#pragma once

#include <string>
#include <string_view>

#include "texts/language.h"

namespace lumtar::output {

// The texts the plot and DXF output shows, in the user's language, put
// together from the language tables.

// "Unable to save file!" (message table).
std::string_view MessageEntry53(texts::Language language);

// "\r\n       File <name> saved!     " after an HPGL file was saved.
std::string PlotSavedText(std::string_view name, texts::Language language);

// Asked before a derived file (cone development, coordinate list)
// replaces an existing one.
std::string OverwriteQuestion(std::string_view name, texts::Language language);

// The converter's texts.
std::string NotHpglListText(std::string_view input_path,
                            texts::Language language);  // message list
std::string NotConvertedWarning(std::string_view input_name,
                                texts::Language language);
std::string NotConvertedError(std::string_view input_name,
                              texts::Language language);
// "File <name> not converted! (<cause>)": the input could not be read.
std::string NotReadText(std::string_view input_name, std::string_view cause,
                        texts::Language language);
// The output file is the input file: writing it would destroy the input.
std::string SameAsInputText(std::string_view output_name,
                            texts::Language language);
// The output could not be created.
std::string_view OpenErrorText(texts::Language language);
std::string CommandTooLongText(std::string_view mnemonic,
                               std::string_view buffer,
                               texts::Language language);
std::string ParameterErrorText(std::string_view mnemonic, std::string_view rest,
                               texts::Language language);
std::string NotANumberText(std::string_view mnemonic, std::string_view text,
                           std::string_view buffer, texts::Language language);
std::string_view PenWidthText(texts::Language language);
std::string DirectionErrorText(std::string_view run, std::string_view rise,
                               texts::Language language);
std::string SlantErrorText(std::string_view parameter,
                           texts::Language language);
std::string_view ArcAngleErrorText(texts::Language language);
std::string UnsupportedCommandText(std::string_view mnemonic,
                                   texts::Language language);
std::string DxfSavedText(std::string_view output_name,
                         texts::Language language);

}  // namespace lumtar::output

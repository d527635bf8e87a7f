// Reading the settings file from disk: the questions, the backup and the
// rewrite of lum.ini.

#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "app/ansi_text_file.h"
#include "app/program_directory.h"
#include "app/settings_file.h"
#include "output/atomic_file.h"
#include "texts/pair_texts.h"
#include "texts/text_table.h"

namespace lumtar::app {
namespace {

using platform::Caption;

std::string FileName(const std::filesystem::path& file) {
  return file.string();
}

// Where the backup of `file` goes: "lum_ini.bak" beside it, or when that
// file is already there (an earlier backup, kept), the first free
// "lum_ini.1.bak", "lum_ini.2.bak", ... Nothing when the name is taken by
// something that is not a file, or every number is.
std::optional<std::filesystem::path> BackupName(
    const std::filesystem::path& file) {
  constexpr int kMaxBackups = 999;
  const std::filesystem::path folder = file.parent_path();
  const std::filesystem::path first = folder / kSettingsBackupFileName;
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(first, ec);
  if (!std::filesystem::exists(status)) return first;
  if (!std::filesystem::is_regular_file(status)) return std::nullopt;
  const std::string stem = first.stem().string();
  const std::string extension = first.extension().string();
  for (int n = 1; n <= kMaxBackups; ++n) {
    const std::filesystem::path name =
        folder / (stem + "." + std::to_string(n) + extension);
    if (!std::filesystem::exists(std::filesystem::symlink_status(name, ec)))
      return name;
  }
  return std::nullopt;
}

// Copies the file to its backup (BackupName) and says whether that worked,
// naming the backup and, on failure, the cause.
bool Backup(const std::filesystem::path& file, texts::Language language,
            platform::Ui& ui) {
  std::string cause;
  const auto bytes = ReadFileBytes(file, &cause);
  const auto name = BackupName(file);
  if (bytes && !name) cause = "no free backup name";
  const bool ok =
      bytes && name && output::WriteFileAtomically(*name, *bytes, &cause);
  const auto named = [&](std::string_view text) {
    std::string t(text);
    const std::string usual = kSettingsBackupFileName;
    if (const auto at = t.find(usual);
        ok && at != std::string::npos && name->filename() != usual)
      t.replace(at, usual.size(), name->filename().string());
    return t;
  };
  if (ok) {
    ui.Message(
        Caption::kInformation,
        named(texts::MessageText(texts::kOldFileSavedAsBackup, language)));
  } else {
    ui.Message(Caption::kError,
               named(texts::MessageText(texts::kBackupCopyFailed, language)) +
                   "\r\n" + cause);
  }
  return ok;
}

std::string Lower(std::string s) {
  for (char& c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

SettingsSource SettingsSourceOf(const std::filesystem::path& file) {
  return Lower(file.filename().string()) == kSettingsFileName
             ? SettingsSource::kStartConfiguration
             : SettingsSource::kConstructionData;
}
SettingsReadReport ReadSettingsFile(const std::filesystem::path& file,
                                    SettingsSource source, model::Model& model,
                                    platform::Ui& ui, bool read_colours,
                                    bool read_date_lines,
                                    std::optional<texts::Language> messages) {
  // The messages speak the language asked for, else that of the model
  // (which becomes the file's once its lines are read).
  const auto language = [&] { return messages.value_or(model.Language); };
  const bool start = source == SettingsSource::kStartConfiguration;
  SettingsReadReport report;
  std::error_code ec;
  const bool exists = std::filesystem::exists(file, ec);
  if (!exists && !ec) {
    report.status = SettingsReadStatus::kMissing;
    if (start) {
      const texts::Language l = language();
      const std::string question =
          FileName(file) + " : \r\n" +
          std::string(texts::MessageText(texts::kFileNotFoundCreate, l)) +
          "\r\n" +
          std::string(texts::MessageText(texts::kNewFileGetsDefaults, l));
      if (ui.Message(Caption::kQuestion, question, platform::Buttons::kYesNo) ==
          platform::Answer::kYes) {
        ResetSettingsToDefaults(model);
        report.rewritten = WriteSettingsFile(file, model, ui);
      }
    } else {
      ui.Message(Caption::kError,
                 FileName(file) + " :\r\n" +
                     std::string(texts::MessageText(texts::kCannotFindSolution,
                                                    language())) +
                     "4 (" + std::strerror(ENOENT) + ")");
    }
    return report;
  }
  std::string cause = ec ? ec.message() : std::string();
  const auto lines = exists ? ReadWindows1252Lines(file, &cause) : std::nullopt;
  if (!lines) {
    report.status = SettingsReadStatus::kUnreadable;
    ui.Message(Caption::kError,
               FileName(file) + " :\r\n" +
                   std::string(texts::MessageText(texts::kCannotFindSolution,
                                                  language())) +
                   (start ? "3" : "4") + " (" + cause + ")");
    return report;
  }
  report = ReadSettingsLines(*lines, FileName(file), model, ui, read_colours,
                             read_date_lines);
  if (report.status == SettingsReadStatus::kDamaged) {
    if (!start) {
      ui.Message(Caption::kError,
                 FileName(file) + std::string(texts::RawText(
                                      texts::kIniFileFaulty, language())));
      return report;
    }
    if (ui.Message(
            Caption::kQuestion,
            texts::MessageText(texts::kFileHasErrorsCorrectNow, language()),
            platform::Buttons::kYesNo) == platform::Answer::kYes &&
        Backup(file, language(), ui)) {
      ResetSettingsToDefaults(model);
      report.rewritten = WriteSettingsFile(file, model, ui);
    }
    return report;
  }
  if (start && !report.bad_lines.empty()) {
    const texts::Language l = language();
    const std::string question =
        FileName(file) + std::string(texts::RawText(texts::kLineSeparator, l)) +
        std::to_string(report.bad_lines.front()) + "\n\r" +
        std::string(texts::MessageText(texts::kFileHasErrorsCorrectNow, l));
    if (ui.Message(Caption::kProblem, question, platform::Buttons::kYesNo) ==
            platform::Answer::kYes &&
        Backup(file, language(), ui))
      report.rewritten = WriteSettingsFile(file, model, ui);
  }
  return report;
}
}  // namespace lumtar::app

// Build step: turns the text tables under resources/texts/ into one C++
// source of sorted entry arrays for lumtar_core, and a header of the named
// entries (texts/text_names.h) for the code that asks for them.
//
//   lumtar_generate_texts OUTPUT.cpp OUTPUT.h text_table.tsv ...
//                         fr/text_table.tsv ... it/... es/...
//
// Each input file names its table by its file name, and a translation its
// language by its folder (fr, it, es). Every fault of the files (format,
// escapes, bad or repeated names, ids outside the table, missing required
// ids, a table given twice or not at all; in a translation an id it lacks
// or does not know, and a text that does not keep the English text's
// shape) is reported as "file:line: what" and fails the build; the outputs
// are then left unchanged. The header is rewritten only when its content
// changes, so that editing a text recompiles none of the code that uses the
// names.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "texts/text_file.h"

namespace {

using lumtar::texts::TableId;

struct TableFile {
  TableId table;
  const char* stem;
  const char* array;
};

constexpr TableFile kTableFiles[] = {
    {TableId::kText, "text_table", "kTextTable"},
    {TableId::kCaption, "caption_pairs", "kCaptionPairs"},
    {TableId::kTitle, "title_table", "kTitleTable"},
    {TableId::kPhrase, "phrase_table", "kPhraseTable"},
    {TableId::kMessage, "message_table", "kMessageTable"},
    {TableId::kMonth, "months", "kMonths"},
};

// The languages of the translation tables, by folder name.
constexpr lumtar::texts::Language kTranslated[] = {
    lumtar::texts::Language::kFrench, lumtar::texts::Language::kItalian,
    lumtar::texts::Language::kSpanish};

constexpr const char* kEnumerators[] = {"kText",   "kCaption", "kTitle",
                                        "kPhrase", "kMessage", "kMonth"};

bool ReadFile(const std::filesystem::path& path, std::string& content) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  content = buffer.str();
  return true;
}

// Writes `content` to `output` through a temporary file beside it and a
// rename, so that a failed run never leaves a half-written file behind.
// With `only_if_changed`, an output that already holds `content` is left
// untouched (its time stamp too). Returns false after printing the fault.
bool WriteOutput(const std::filesystem::path& output,
                 const std::string& content, bool only_if_changed) {
  std::string old;
  if (only_if_changed && ReadFile(output, old) && old == content) return true;
  const std::filesystem::path temporary = output.string() + ".tmp";
  std::filesystem::create_directories(output.parent_path());
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << content;
    if (!file.flush()) {
      std::fprintf(stderr, "%s: cannot be written\n", temporary.c_str());
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, output, error);
  if (error) {
    std::fprintf(stderr, "%s: %s\n", output.c_str(), error.message().c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp OUTPUT.h TABLE.tsv...\n",
                 argv[0]);
    return 2;
  }
  const std::filesystem::path output = argv[1];
  const std::filesystem::path header = argv[2];
  std::vector<std::string> errors;
  std::map<int, std::vector<lumtar::texts::TextFileEntry>> tables;
  std::map<int, std::string> file_names;
  // Translations by language and table: the file and its entries.
  std::map<std::pair<int, int>,
           std::pair<std::string, std::vector<lumtar::texts::TranslationEntry>>>
      translations;

  for (int i = 3; i < argc; ++i) {
    const std::filesystem::path path = argv[i];
    const std::string name = path.filename().string();
    const auto* file =
        std::find_if(std::begin(kTableFiles), std::end(kTableFiles),
                     [&](const TableFile& f) { return path.stem() == f.stem; });
    if (file == std::end(kTableFiles)) {
      errors.push_back(name + ": no table has this file name");
      continue;
    }
    const int key = static_cast<int>(file->table);
    const std::optional<lumtar::texts::Language> language =
        lumtar::texts::LanguageOfCode(path.parent_path().filename().string());
    if (language && *language != lumtar::texts::Language::kGerman &&
        *language != lumtar::texts::Language::kEnglish) {
      const std::pair<int, int> at{static_cast<int>(*language), key};
      if (translations.contains(at)) {
        errors.push_back(path.string() + ": this table is given twice");
        continue;
      }
      std::string content;
      if (!ReadFile(path, content)) {
        errors.push_back(path.string() + ": cannot be read");
        continue;
      }
      lumtar::texts::TranslationFile parsed =
          lumtar::texts::ParseTranslationFile(content, path.string());
      errors.insert(errors.end(), parsed.errors.begin(), parsed.errors.end());
      translations[at] = {path.string(), std::move(parsed.entries)};
      continue;
    }
    if (tables.contains(key)) {
      errors.push_back(name + ": this table is given twice");
      continue;
    }
    std::string content;
    if (!ReadFile(path, content)) {
      errors.push_back(path.string() + ": cannot be read");
      continue;
    }
    lumtar::texts::TextFile parsed =
        lumtar::texts::ParseTextFile(content, path.string());
    errors.insert(errors.end(), parsed.errors.begin(), parsed.errors.end());
    const std::vector<std::string> id_errors = lumtar::texts::CheckTableIds(
        file->table, parsed.entries, path.string());
    errors.insert(errors.end(), id_errors.begin(), id_errors.end());
    std::sort(parsed.entries.begin(), parsed.entries.end(),
              [](const auto& a, const auto& b) { return a.id < b.id; });
    tables[key] = std::move(parsed.entries);
    file_names[key] = path.string();
  }
  // The parsed tables keep their file names for the name check.
  std::vector<lumtar::texts::ParsedTable> parsed_tables;
  for (const TableFile& file : kTableFiles) {
    if (!tables.contains(static_cast<int>(file.table))) {
      errors.push_back(std::string(file.stem) + ".tsv: table file missing");
      continue;
    }
    parsed_tables.push_back({file.table,
                             file_names[static_cast<int>(file.table)],
                             tables[static_cast<int>(file.table)]});
  }
  const std::vector<std::string> name_errors =
      lumtar::texts::CheckNames(parsed_tables);
  errors.insert(errors.end(), name_errors.begin(), name_errors.end());
  // Every table in every translated language, each id with its text.
  std::map<std::pair<int, int>, std::map<int, std::string>> translated;
  for (const lumtar::texts::Language language : kTranslated) {
    for (const TableFile& file : kTableFiles) {
      const std::pair<int, int> at{static_cast<int>(language),
                                   static_cast<int>(file.table)};
      const std::string folder(lumtar::texts::LanguageCode(language));
      if (!translations.contains(at)) {
        errors.push_back(folder + "/" + file.stem +
                         ".tsv: translation table file missing");
        continue;
      }
      const auto& [path, entries] = translations[at];
      const std::vector<std::string> faults = lumtar::texts::CheckTranslation(
          file.table, tables[static_cast<int>(file.table)], entries, path);
      errors.insert(errors.end(), faults.begin(), faults.end());
      for (const auto& entry : entries) translated[at][entry.id] = entry.text;
    }
  }
  if (!errors.empty()) {
    for (const std::string& error : errors)
      std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }

  std::ostringstream out;
  out << "// Generated by lumtar_generate_texts from resources/texts/*.tsv.\n"
         "// Do not edit; change the table files instead.\n\n"
         "#include \"texts/text_data.h\"\n\n"
         "namespace lumtar::texts {\nnamespace {\n\n";
  for (const TableFile& file : kTableFiles) {
    out << "constexpr TextEntry " << file.array << "[] = {\n";
    for (const auto& entry : tables[static_cast<int>(file.table)]) {
      out << "    {" << entry.id << ", \""
          << lumtar::texts::CppLiteralBody(entry.german) << "\", \""
          << lumtar::texts::CppLiteralBody(entry.english) << "\"";
      for (const lumtar::texts::Language language : kTranslated) {
        const auto& texts = translated[{static_cast<int>(language),
                                        static_cast<int>(file.table)}];
        const auto it = texts.find(entry.id);
        out << ", \""
            << lumtar::texts::CppLiteralBody(it == texts.end() ? ""
                                                               : it->second)
            << "\"";
      }
      out << "},\n";
    }
    out << "};\n\n";
  }
  out << "}  // namespace\n\n"
         "std::span<const TextEntry> TableEntries(TableId table) {\n"
         "  switch (table) {\n";
  for (const TableFile& file : kTableFiles) {
    out << "    case TableId::" << kEnumerators[static_cast<int>(file.table)]
        << ":\n      return " << file.array << ";\n";
  }
  out << "  }\n  return {};\n}\n\n}  // namespace lumtar::texts\n";

  if (!WriteOutput(output, out.str(), false)) return 1;
  if (!WriteOutput(header, lumtar::texts::NamesHeader(parsed_tables), true))
    return 1;
  return 0;
}

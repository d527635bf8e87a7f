#include "app/ansi_text_file.h"

#include "output/atomic_file.h"
#include "output/windows1252.h"

namespace lumtar::app {

std::string DecodeWindows1252(std::string_view bytes) {
  return output::Windows1252ToUtf8(bytes);
}

std::string EncodeWindows1252(std::string_view utf8) {
  return output::Utf8ToWindows1252(utf8);
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& file,
                                         std::string* cause) {
  output::InputFile input = output::ReadInputFile(file, kMaxTextFileBytes);
  if (cause != nullptr) *cause = input.cause;
  return std::move(input.bytes);
}

namespace {

// True when `bytes` hold at most kMaxTextFileLines line ends; otherwise
// false, with the cause.
bool FewEnoughLines(std::string_view bytes, std::string* cause) {
  std::size_t ends = 0;
  for (const char c : bytes) ends += c == '\r' || c == '\n';
  if (ends <= kMaxTextFileLines) return true;
  if (cause != nullptr)
    *cause = "more than " + std::to_string(kMaxTextFileLines) + " lines";
  return false;
}

}  // namespace

std::optional<std::vector<std::string>> ReadFileLines(
    const std::filesystem::path& file, std::string* cause) {
  const auto bytes = ReadFileBytes(file, cause);
  if (!bytes || !FewEnoughLines(*bytes, cause)) return std::nullopt;
  return SplitLines(*bytes);
}

std::optional<std::vector<std::string>> ReadWindows1252Lines(
    const std::filesystem::path& file, std::string* cause) {
  const auto bytes = ReadFileBytes(file, cause);
  if (!bytes || !FewEnoughLines(*bytes, cause)) return std::nullopt;
  return SplitLines(DecodeWindows1252(*bytes));
}

bool WriteFileAtomically(const std::filesystem::path& file,
                         std::string_view bytes, std::string* error) {
  return output::WriteFileAtomically(file, bytes, error);
}

bool WriteWindows1252Lines(const std::filesystem::path& file,
                           const std::vector<std::string>& lines,
                           std::string* error) {
  return WriteFileAtomically(file, EncodeWindows1252(JoinCrLf(lines)), error);
}

}  // namespace lumtar::app

#include "cli/cli_docs.h"

#include <algorithm>
#include <regex>
#include <sstream>

#include "cli/commands.h"

namespace lumtar::cli {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::size_t Indentation(const std::string& line) {
  const std::size_t i = line.find_first_not_of(' ');
  return i == std::string::npos ? line.size() : i;
}

std::string Trim(const std::string& s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string Join(const std::vector<std::string>& words, const char* sep) {
  std::string s;
  for (const auto& w : words) s += (s.empty() ? "" : sep) + w;
  return s;
}

// An option word of a help text: "--name" or "-o".
const std::regex kOption(
    R"((?:^|[\s\[(,])(--[a-z][a-z0-9-]*|-o)(?=[\s\]=,)]|$))");
// What follows an option that takes a value: a placeholder in capitals
// ("DEG", "NAME=VALUE", "X,Y", "PROFILE.ele"), or the values to choose
// from ("svg|hpgl", "';'|','").
const std::regex kPlaceholder(R"([A-Z][A-Za-z0-9_.,=]*)");
const std::regex kChoices(R"([A-Za-z0-9';,-]+(\|[A-Za-z0-9';,-]+)+)");
const std::regex kPlainValue(R"([A-Za-z0-9][A-Za-z0-9.-]*)");

bool IsFilePlaceholder(const std::string& p) {
  return p.find("FILE") != std::string::npos ||
         std::regex_match(p, std::regex(R"([A-Z][A-Z0-9]*\.[a-z]+)"));
}

std::vector<std::string> SplitChoices(const std::string& word) {
  std::vector<std::string> out;
  std::istringstream in(word);
  for (std::string c; std::getline(in, c, '|');)
    if (std::regex_match(c, kPlainValue)) out.push_back(c);
  return out;
}

// The usage lines: the first line and the lines indented by four or more
// after it.
std::vector<std::string> UsageLines(const std::string& help) {
  const auto lines = Lines(help);
  std::vector<std::string> usage;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0 && Indentation(lines[i]) < 4) break;
    usage.push_back(lines[i]);
  }
  return usage;
}

// The names listed under a placeholder: "  TABLE   eot   ..." and the
// lines below it with a word at the same column.
std::vector<std::string> ListedNames(const std::string& help,
                                     const std::string& placeholder) {
  std::vector<std::string> names;
  std::size_t column = std::string::npos;
  for (const auto& line : Lines(help)) {
    if (column == std::string::npos) {
      if (line.rfind("  " + placeholder + " ", 0) != 0) continue;
      column = line.find_first_not_of(' ', placeholder.size() + 2);
      if (column == std::string::npos) return names;
    } else if (Indentation(line) < column) {
      break;
    } else if (Indentation(line) > column) {
      continue;  // the description's second line
    }
    names.push_back(Words(line.substr(column))[0]);
  }
  return names;
}

}  // namespace

HelpTexts CollectHelpTexts() {
  HelpTexts texts;
  std::ostringstream overview, ignored;
  RunCommand({"--help", "--lang", "en"}, overview, ignored);
  texts.overview = overview.str();
  for (const auto& name : CommandNames(texts.overview)) {
    std::ostringstream help;
    RunCommand({name, "--help", "--lang", "en"}, help, ignored);
    texts.commands.emplace_back(name, help.str());
  }
  std::ostringstream fields;
  RunCommand({"settings", "show", "--lang", "en"}, fields, ignored);
  for (const auto& line : Lines(fields.str())) {
    const std::size_t eq = line.find('=');
    if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
    texts.fields.push_back(line.substr(0, eq));
  }
  return texts;
}

std::vector<std::string> CommandNames(const std::string& overview) {
  std::vector<std::string> names;
  bool in_list = false;
  const std::regex entry(R"(  ([a-z][a-z-]*)  .*)");
  for (const auto& line : Lines(overview)) {
    if (line == "commands:") {
      in_list = true;
    } else if (in_list) {
      if (Indentation(line) == 0) break;
      std::smatch m;
      if (std::regex_match(line, m, entry)) names.push_back(m[1]);
    }
  }
  return names;
}

std::string CommandSummary(const std::string& overview,
                           const std::string& command) {
  std::vector<std::string> parts;
  bool in_entry = false;
  for (const auto& line : Lines(overview)) {
    if (line.rfind("  " + command + " ", 0) == 0) {
      in_entry = true;
      parts.push_back(Trim(line.substr(command.size() + 2)));
    } else if (in_entry) {
      if (Indentation(line) <= 2) break;
      parts.push_back(Trim(line));
    }
  }
  return Join(parts, " ");
}

CommandSyntax ParseCommandHelp(const std::string& command,
                               const std::string& help) {
  CommandSyntax s;
  // Options anywhere in the help, and the value each takes where a
  // placeholder or a list of values follows it.
  for (auto it = std::sregex_iterator(help.begin(), help.end(), kOption);
       it != std::sregex_iterator(); ++it) {
    const std::string name = (*it)[1];
    s.options.insert(name);
    const std::size_t end = it->position(1) + name.size();
    if (end >= help.size() || (help[end] != ' ' && help[end] != '=')) continue;
    if (help[end] == ' ' && end + 1 < help.size() && help[end + 1] == ' ')
      continue;  // a description column, not a value
    std::size_t stop = help.find_first_of(" \n]", end + 1);
    if (stop == std::string::npos) stop = help.size();
    const std::string value = help.substr(end + 1, stop - end - 1);
    if (std::regex_match(value, kChoices)) {
      auto& list = s.values[name];
      for (const auto& c : SplitChoices(value))
        if (std::find(list.begin(), list.end(), c) == list.end())
          list.push_back(c);
    } else if (std::regex_match(value, kPlaceholder)) {
      s.values[name];
      if (IsFilePlaceholder(value)) s.file_options.insert(name);
    }
  }
  // The words after "lumtar-cli COMMAND" in the usage lines that are
  // neither options nor their values.
  const std::string start = "lumtar-cli " + command;
  for (const auto& line : UsageLines(help)) {
    const std::size_t at = line.find(start);
    const auto words =
        Words(at == std::string::npos ? line : line.substr(at + start.size()));
    bool first = at != std::string::npos;
    for (std::size_t i = 0; i < words.size(); ++i) {
      std::string w = words[i];
      if (w.front() == '(') break;
      w.erase(std::remove(w.begin(), w.end(), '['), w.end());
      w.erase(std::remove(w.begin(), w.end(), ']'), w.end());
      if (w.empty() || w == "...") continue;
      if (w.front() == '-') {
        if (s.values.count(w) && i + 1 < words.size() &&
            words[i + 1].front() != '[')
          ++i;
        first = false;
        continue;
      }
      if (std::regex_match(w, kChoices)) {
        for (const auto& c : SplitChoices(w)) s.words.push_back(c);
      } else if (IsFilePlaceholder(w)) {
        s.takes_files = true;
      } else if (std::regex_match(w, kPlaceholder)) {
        for (const auto& n : ListedNames(help, w)) s.words.push_back(n);
      } else if (first && std::regex_match(w, kPlainValue)) {
        s.words.push_back(w);  // "lumtar-cli settings show"
      }
      first = false;
    }
  }
  return s;
}

namespace {

// A text for roff: backslashes and minus signs escaped, no line starting
// with a control character.
std::string Roff(const std::string& text) {
  std::string out;
  bool line_start = true;
  for (const char c : text) {
    if (line_start && (c == '.' || c == '\'')) out += "\\&";
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
    line_start = c == '\n';
  }
  return out;
}

// The overview's closing notes (after the list of commands), as one text.
std::string OverviewNotes(const std::string& overview) {
  std::vector<std::string> notes;
  bool in_list = false, after = false;
  for (const auto& line : Lines(overview)) {
    if (after) {
      notes.push_back(Trim(line));
    } else if (line == "commands:") {
      in_list = true;
    } else if (in_list && Indentation(line) == 0) {
      after = true;
      notes.push_back(Trim(line));
    }
  }
  return Join(notes, "\n");
}

}  // namespace

std::string ManPage(const HelpTexts& texts, const std::string& version) {
  std::ostringstream m;
  m << ".TH LUMTAR\\-CLI 1 \"\" \"Lumtar " << Roff(version)
    << "\" \"User Commands\"\n"
    << ".SH NAME\n"
    << "lumtar\\-cli \\- sundials and solar calculations on the command "
       "line\n"
    << ".SH SYNOPSIS\n"
    << ".B lumtar\\-cli\n.I COMMAND\n.RI [ OPTIONS ]\n.br\n"
    << ".B lumtar\\-cli\n.I COMMAND\n.B \\-\\-help\n.br\n"
    << ".B lumtar\\-cli \\-\\-version\n"
    << ".SH DESCRIPTION\n"
    << ".B lumtar\\-cli\n"
    << "is the command\\-line tool of Lumtar, the program for designing "
       "sundials:\nit draws the constructions, tables and graphs of the "
       "desktop program\nwithout a display.\n"
    << ".PP\n"
    << Roff(OverviewNotes(texts.overview)) << "\n"
    << ".SH COMMANDS\n";
  for (const auto& [name, help] : texts.commands) {
    m << ".SS " << Roff(name) << "\n"
      << Roff(CommandSummary(texts.overview, name)) << ".\n"
      << ".PP\n.RS 4\n.nf\n"
      << Roff(help) << (help.empty() || help.back() == '\n' ? "" : "\n")
      << ".fi\n.RE\n";
  }
  m << ".SH EXIT STATUS\n"
    << "0 done, 1 failed, 2 bad arguments (see each command).\n"
    << ".SH SEE ALSO\n"
    << ".BR lumtar (1)\n";
  return m.str();
}

namespace {

// A bash word list in double quotes: the words need no quoting of their own.
std::string WordList(const std::vector<std::string>& words) {
  return "\"" + Join(words, " ") + "\"";
}

std::string WordList(const std::set<std::string>& words) {
  return WordList(std::vector<std::string>(words.begin(), words.end()));
}

}  // namespace

std::string BashCompletion(const HelpTexts& texts) {
  std::vector<std::string> commands;
  for (const auto& c : texts.commands) commands.push_back(c.first);
  commands.push_back("--help");
  commands.push_back("--version");
  std::vector<std::string> fields;
  for (const auto& f : texts.fields) fields.push_back(f + "=");

  std::ostringstream b;
  b << "# bash completion for lumtar-cli, generated from its --help texts\n"
    << "_lumtar_cli() {\n"
    << "  local cur=${COMP_WORDS[COMP_CWORD]}\n"
    << "  local prev=${COMP_WORDS[COMP_CWORD-1]}\n"
    << "  COMPREPLY=()\n"
    << "  if ((COMP_CWORD == 1)); then\n"
    << "    mapfile -t COMPREPLY < <(compgen -W " << WordList(commands)
    << " -- \"$cur\")\n"
    << "    return\n"
    << "  fi\n"
    << "  local options=\"\" valued=\"\" words=\"\" files=0\n"
    << "  case ${COMP_WORDS[1]} in\n";
  for (const auto& [name, help] : texts.commands) {
    const CommandSyntax s = ParseCommandHelp(name, help);
    std::set<std::string> valued;
    for (const auto& v : s.values) valued.insert(v.first);
    b << "    " << name << ")\n"
      << "      options=" << WordList(s.options) << "\n"
      << "      valued=" << WordList(valued) << "\n"
      << "      words=" << WordList(s.words) << "\n"
      << "      files=" << (s.takes_files ? 1 : 0) << "\n"
      << "      case $prev in\n";
    for (const auto& [option, choices] : s.values) {
      b << "        " << option << ")\n";
      if (s.file_options.count(option)) {
        b << "          compopt -o filenames 2>/dev/null\n"
          << "          mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n";
      } else if (option == "--set") {
        b << "          compopt -o nospace 2>/dev/null\n"
          << "          mapfile -t COMPREPLY < <(compgen -W "
          << WordList(fields) << " -- \"$cur\")\n";
      } else if (!choices.empty()) {
        b << "          mapfile -t COMPREPLY < <(compgen -W "
          << WordList(choices) << " -- \"$cur\")\n";
      }
      b << "          return\n"
        << "          ;;\n";
    }
    b << "      esac\n"
      << "      ;;\n";
  }
  b << "    *) return ;;\n"
    << "  esac\n"
    << "  if [[ $cur == -* ]]; then\n"
    << "    mapfile -t COMPREPLY < <(compgen -W \"$options\" -- \"$cur\")\n"
    << "    return\n"
    << "  fi\n"
    << "  # The words before this one that are neither options nor values.\n"
    << "  local i given=0\n"
    << "  for ((i = 2; i < COMP_CWORD; i++)); do\n"
    << "    [[ ${COMP_WORDS[i]} == -* ]] && continue\n"
    << "    [[ \" $valued \" == *\" ${COMP_WORDS[i-1]} \"* ]] && continue\n"
    << "    given=$((given + 1))\n"
    << "  done\n"
    << "  if ((given == 0)) && [[ -n $words ]]; then\n"
    << "    mapfile -t COMPREPLY < <(compgen -W \"$words\" -- \"$cur\")\n"
    << "  elif ((files)); then\n"
    << "    compopt -o filenames 2>/dev/null\n"
    << "    mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
    << "  fi\n"
    << "}\n"
    << "complete -F _lumtar_cli lumtar-cli\n";
  return b.str();
}

}  // namespace lumtar::cli

#include "app/model_fields.h"

#include <charconv>
#include <cmath>

#include "app/dial_families.h"
#include "app/palette.h"
#include "app/settings_file.h"
#include "astro/decimal_chars.h"
#include "astro/field_readers.h"
#include "astro/solar_ephemeris.h"

namespace lumtar::app {
namespace {

using model::Model;
using Reason = std::optional<std::string>;

// The shortest fixed-point text that reads back as the same double.
std::string RealText(double v) {
  char buffer[400];
  const auto r = astro::ShortestFixedToChars(buffer, buffer + sizeof buffer, v);
  if (r.ec != std::errc()) return "nan";
  return std::string(buffer, r.ptr);
}

std::string NumberText(double v) {
  return v == std::trunc(v) && std::fabs(v) < 1e15
             ? std::to_string(static_cast<long long>(v))
             : RealText(v);
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::string Expected(std::string_view what, ValueRange range) {
  return "expected " + std::string(what) + " in " + RangeText(range);
}

// A switch (a field of range 0..1) takes "true" and "false" as well as
// 1 and 0, as the flags do.
std::optional<int> SwitchValue(std::string_view text, ValueRange range) {
  if (range.min != 0 || range.max != 1) return std::nullopt;
  if (text == "true") return 1;
  if (text == "false") return 0;
  return std::nullopt;
}

ModelField RealField(ModelField f, const FieldRow& row) {
  const FieldAccess a = row.access;
  const ValueRange range = row.range;
  const bool latitude = row.latitude;
  f.get = [a](const Model& m) { return RealText(a.get(m)); };
  f.number = a.get;
  f.valid = [a, range](const Model& m) { return range.Contains(a.get(m)); };
  f.set = [a, range, latitude](Model& m, std::string_view text) -> Reason {
    // "," is read as the decimal mark, as in the dialogs.
    const auto v = astro::ParseDecimalInput(Trim(text));
    if (!v || !range.Contains(*v)) return Expected("a number", range);
    // A latitude of magnitude below 1e-6 becomes 1e-6, as when read.
    a.set(m, latitude && std::fabs(*v) < 1e-6 ? 1e-6 : *v);
    return std::nullopt;
  };
  return f;
}

ModelField IntegerField(ModelField f, const FieldRow& row) {
  const FieldAccess a = row.access;
  const ValueRange range = row.range;
  f.get = [a](const Model& m) {
    return std::to_string(static_cast<long long>(a.get(m)));
  };
  f.number = a.get;
  f.valid = [a, range](const Model& m) { return range.Contains(a.get(m)); };
  f.set = [a, range](Model& m, std::string_view text) -> Reason {
    std::optional<int> v = SwitchValue(Trim(text), range);
    if (!v) v = astro::ParseInteger(Trim(text));
    if (!v || !range.Contains(*v)) return Expected("a whole number", range);
    a.set(m, *v);
    return std::nullopt;
  };
  return f;
}

// A digit option keeps its character; FieldAccess gives its digit value.
ModelField DigitField(ModelField f, const FieldRow& row) {
  const FieldAccess a = row.access;
  const ValueRange range = row.range;
  f.get = [a](const Model& m) {
    return std::string(1, static_cast<char>('0' + a.get(m)));
  };
  f.valid = [a, range](const Model& m) {
    const double d = a.get(m);
    return d >= 0 && d <= 9 && range.Contains(d);
  };
  f.set = [a, range](Model& m, std::string_view text) -> Reason {
    text = Trim(text);
    if (const auto v = SwitchValue(text, range)) {
      a.set(m, *v);
      return std::nullopt;
    }
    if (text.size() != 1 || text[0] < '0' || text[0] > '9' ||
        !range.Contains(text[0] - '0'))
      return Expected("a digit", range);
    a.set(m, text[0] - '0');
    return std::nullopt;
  };
  return f;
}

ModelField FlagField(ModelField f, const FieldRow& row) {
  const FieldAccess a = row.access;
  f.get = [a](const Model& m) {
    return std::string(a.get(m) != 0 ? "true" : "false");
  };
  f.valid = [](const Model&) { return true; };
  f.set = [a](Model& m, std::string_view text) -> Reason {
    text = Trim(text);
    if (text == "true" || text == "1") {
      a.set(m, 1);
    } else if (text == "false" || text == "0") {
      a.set(m, 0);
    } else {
      return std::string("expected true or false");
    }
    return std::nullopt;
  };
  return f;
}

ModelField KindField(ModelField f) {
  f.get = [](const Model& m) { return std::string(1, m.DialKind); };
  f.valid = [](const Model& m) { return IsDialKind(m.DialKind); };
  f.set = [](Model& m, std::string_view text) -> Reason {
    text = Trim(text);
    if (text.size() != 1 || !IsDialKind(text[0]))
      return "expected one of the letters " + DialKindLetters();
    m.DialKind = text[0];
    return std::nullopt;
  };
  return f;
}

ModelField LanguageField(ModelField f) {
  f.get = [](const Model& m) {
    return std::string(texts::LanguageCode(m.Language));
  };
  f.valid = [](const Model&) { return true; };
  f.set = [](Model& m, std::string_view text) -> Reason {
    const std::optional<texts::Language> language =
        texts::LanguageOfCode(Trim(text));
    if (!language) return std::string("expected de, en, fr, it or es");
    m.Language = *language;
    return std::nullopt;
  };
  return f;
}

ModelField ColourField(ModelField f, const FieldRow& row) {
  const FieldAccess a = row.access;
  f.get = [a](const Model& m) {
    return std::to_string(static_cast<long long>(a.get(m)));
  };
  f.valid = [a](const Model& m) { return ranges::kColour.Contains(a.get(m)); };
  f.set = [a](Model& m, std::string_view text) -> Reason {
    text = Trim(text);
    std::optional<long long> v;
    if (text.size() > 2 && text[0] == '0' &&
        (text[1] == 'x' || text[1] == 'X')) {
      long long n = 0;
      const auto r =
          std::from_chars(text.data() + 2, text.data() + text.size(), n, 16);
      if (r.ec == std::errc() && r.ptr == text.data() + text.size()) v = n;
    } else if (const auto n = astro::ParseInteger(text)) {
      v = *n;
    }
    if (!v || !ranges::kColour.Contains(static_cast<double>(*v)))
      return std::string(
          "expected a colour 0x00BBGGRR in [0, 16777215] (decimal or 0x hex)");
    a.set(m, static_cast<double>(*v));
    return std::nullopt;
  };
  return f;
}

ModelField DateLinesField(ModelField f) {
  f.get = [](const Model& m) {
    std::string s;
    for (const std::string& entry : m.DateLineList) {
      if (!s.empty()) s += "|";
      s += entry;
    }
    return s;
  };
  f.valid = [](const Model& m) {
    for (const std::string& entry : m.DateLineList)
      if (!IsDateLine(entry)) return false;
    return true;
  };
  f.set = [](Model& m, std::string_view text) -> Reason {
    std::vector<std::string> entries;
    while (!Trim(text).empty()) {
      const std::size_t bar = text.find('|');
      const std::string_view entry = Trim(text.substr(0, bar));
      if (!IsDateLine(entry))
        return "'" + std::string(entry) +
               "': expected entries \"dd/mm [comment]\" separated by |";
      entries.emplace_back(entry);
      if (bar == std::string_view::npos) break;
      text.remove_prefix(bar + 1);
    }
    m.DateLineList = std::move(entries);
    return std::nullopt;
  };
  return f;
}

ModelField DerivedField(ModelField f, const FieldRow& row) {
  const FieldAccess a = row.access;
  const std::string_view source = row.follows;
  f.get = [a](const Model& m) { return NumberText(a.get(m)); };
  f.valid = [](const Model&) { return true; };  // see ModelProblems
  f.set = [source](Model&, std::string_view) -> Reason {
    return "follows " + std::string(source) + " and cannot be set";
  };
  return f;
}

ModelField FieldOfRow(const FieldRow& row) {
  ModelField f;
  f.name = row.name;
  f.record = row.record;
  f.kind = row.kind;
  f.range = row.range;
  f.decimals = row.decimals;
  f.storage = row.storage;
  f.row = &row;
  if (row.storage == FieldStorage::kDerived) return DerivedField(f, row);
  switch (row.kind) {
    case FieldKind::kReal:
      return RealField(f, row);
    case FieldKind::kInteger:
      return IntegerField(f, row);
    case FieldKind::kDigit:
      return DigitField(f, row);
    case FieldKind::kFlag:
      return FlagField(f, row);
    case FieldKind::kKind:
      return KindField(f);
    case FieldKind::kLanguage:
      return LanguageField(f);
    case FieldKind::kColour:
      return ColourField(f, row);
    case FieldKind::kDateLines:
      return DateLinesField(f);
  }
  return f;
}

std::vector<ModelField> BuildFields() {
  std::vector<ModelField> fields;
  for (const FieldRow& row : FieldTable()) fields.push_back(FieldOfRow(row));
  return fields;
}

}  // namespace

std::string RangeText(ValueRange range) {
  if (range.max == ranges::kAny) return "(any number)";
  return "[" + NumberText(range.min) + ", " + NumberText(range.max) + "]";
}

const std::vector<ModelField>& ModelFields() {
  static const std::vector<ModelField> fields = BuildFields();
  return fields;
}

const ModelField* FindModelField(std::string_view name) {
  for (const ModelField& f : ModelFields())
    if (f.name == name) return &f;
  return nullptr;
}

std::optional<std::string> SetModelField(model::Model& model,
                                         std::string_view name,
                                         std::string_view value) {
  const ModelField* f = FindModelField(name);
  if (f == nullptr) return "unknown field '" + std::string(name) + "'";
  return f->set(model, value);
}

std::vector<std::string> ModelProblems(const model::Model& model) {
  std::vector<std::string> problems;
  for (const ModelField& f : ModelFields()) {
    if (!f.valid(model))
      problems.push_back(std::string(f.name) + " = " + f.get(model) +
                         " is outside " + RangeText(f.range));
  }
  if (model.selectors.UmbrellaFlag != 0 &&
      std::string_view(kUmbrellaPlaneLetters).find(model.DialKind) ==
          std::string_view::npos)
    problems.push_back(
        "UmbrellaFlag = 1 needs DialKind h, i or v (the umbrella plane)");
  if (model.ColourRoleBlock != ColourRoleBlockForKind(model.DialKind))
    problems.push_back("ColourRoleBlock does not follow DialKind");
  if (FindFieldRow("Year")->range.Contains(model.parameters.Year) &&
      model.values.Obliquity != astro::ZodiacDeclinations(model.parameters.Year)
                                    .obliquity_display_deg)
    problems.push_back("Obliquity does not follow Year");
  return problems;
}

}  // namespace lumtar::app

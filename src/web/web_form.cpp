/*
 * Derives what the page's form shows from the core's catalogue and dialog models: the kind entries
 * offered, the variant lists of the kinds that have selectors, the rows of the model's current
 * parameter page and the page's own captions. VariantTexts, VariantOf and SelectVariant share one
 * numbering of variants, so an index read from the model can be sent back unchanged. FormRows is
 * rebuilt from the model on each call. RowField searches these rows, so it only accepts fields of
 * the page the model is on.
 */
#include "web/web_form.h"

#include <utility>

#include "app/kind_dialog.h"
#include "astro/format.h"
#include "cli/json.h"
#include "model/catalogue.h"
#include "texts/captions.h"
#include "texts/text_table.h"

namespace lumtar::web {

using app::ParamField;
using texts::Language;

namespace {

// Makes a bare label from a caption: accelerators are stripped, then trailing colons and blanks,
// then leading blanks. For example, "  &Latitude: " gives "Latitude", and a text made only of
// blanks and colons gives "".
std::string Plain(std::string_view label) {
  std::string s = astro::StripAccelerators(label);
  while (!s.empty() && (s.back() == ':' || s.back() == ' ')) s.pop_back();
  const std::size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? "" : s.substr(first);
}

}  // namespace

// Every kind of the list that has a construction (the sun compass has
// none).
std::vector<int> OfferedKindEntries() {
  std::vector<int> entries;
  for (const model::KindEntry& e : model::kKindEntries)
    if (e.page != model::ParameterPage::kNone) entries.push_back(e.entry);
  return entries;
}

std::vector<std::string> VariantTexts(int entry, Language language) {
  const auto items = [language](const app::KindSelectorTexts& t) {
    std::vector<std::string> out;
    for (int i = 0; i < t.count; ++i)
      out.push_back(Plain(texts::RawText(t.first_item + i, language)));
    return out;
  };
  // Three planes, numbered 0 to 2. This is the range that Session::SetKind passes to
  // SelectUmbrellaPlane and that VariantOf reads back through UmbrellaPlaneIndex.
  if (entry == model::kUmbrellaEntry) {
    std::vector<std::string> planes;
    // The umbrella's planes are named as the entries of their plain dials.
    for (int plane = 0; plane < 3; ++plane) {
      const char kind = model::UmbrellaPlaneKind(plane);
      const int plain = model::KindToEntry(kind, false);
      planes.push_back(
          Plain(texts::RawText(model::kKindEntries[plain].text_id, language)));
    }
    return planes;
  }
  if (entry == model::kAltitudeEntry) return items(app::kKindSelectorTexts[1]);
  if (entry == model::kCylinderEntry) return items(app::kKindSelectorTexts[4]);
  if (entry == model::kAzimuthalEntry) {
    // The circles and their spacing in one list: circles x 4 + spacing.
    std::vector<std::string> both;
    // With circles in the outer loop and spacing in the inner one, item circles x 4 + spacing
    // matches the index VariantOf and SelectVariant use only while the spacing selector has four
    // items.
    for (const std::string& circles : items(app::kKindSelectorTexts[2]))
      for (const std::string& spacing : items(app::kKindSelectorTexts[3]))
        both.push_back(circles + ", " + spacing);
    return both;
  }
  return {};
}

int VariantOf(const model::Model& model, int entry) {
  const model::DialSelectors& s = model.selectors;
  switch (entry) {
    case model::kUmbrellaEntry:
      return model::UmbrellaPlaneIndex(model.DialKind);
    case model::kAltitudeEntry:
      return s.AltitudeVariant;
    case model::kAzimuthalEntry:
      // For example, circles 2 and scale 1 give variant 9.
      return s.AzimuthCircles * 4 + s.AzimuthScale;
    case model::kCylinderEntry:
      return s.CylinderVariant;
    default:
      return 0;
  }
}

void SelectVariant(app::KindDialogModel& kind, int entry, int variant) {
  // The number of items does not depend on the language, so the English list serves to count them.
  const int count =
      static_cast<int>(VariantTexts(entry, texts::Language::kEnglish).size());
  // No variant given (a new kind): the one the model holds.
  if (count == 0 || variant < 0) return;
  // An index past the end falls back to the first variant instead of being refused.
  if (variant >= count) variant = 0;
  switch (entry) {
    case model::kAltitudeEntry:
      kind.SelectAltitudeVariant(variant);
      break;
    case model::kAzimuthalEntry:
      // The inverse of VariantOf: variant 9 selects circles 2 and scale 1.
      kind.SelectAzimuthCircles(variant / 4);
      kind.SelectAzimuthScale(variant % 4);
      break;
    case model::kCylinderEntry:
      kind.SelectCylinderVariant(variant);
      break;
    // The umbrella arrives here and does nothing, because Session::SetKind selects its plane
    // before the entry.
    default:
      break;
  }
}

std::vector<FormRow> FormRows(const model::Model& model) {
  const model::ParameterPage page = model::PageOfKind(
      model.DialKind, model.selectors.UmbrellaFlag != 0, model.ExpertMode != 0);
  std::vector<FormRow> rows;
  for (ParamField f :
       app::FieldsOfPage(page, model.DialKind, model.selectors)) {
    const app::FieldSpec& spec = app::SpecOf(f);
    // The range comes from the field's spec, except for the ring hole offset, whose range depends
    // on the model.
    std::pair<double, double> range{spec.range.min, spec.range.max};
    if (f == ParamField::kRingHoleOffset)
      range = app::RingHoleOffsetRange(model);
    rows.push_back({f, static_cast<int>(f),
                    Plain(app::FieldLabel(f, model.Language)),
                    std::string(spec.model_field), app::FieldText(model, f),
                    app::FieldEditable(model, f), range.first, range.second,
                    spec.type == app::FieldType::kInteger});
  }
  return rows;
}

std::optional<ParamField> RowField(const model::Model& model, int id) {
  // Only the rows of the current page are searched, so an id of a field on another page gives
  // nullopt and SetField refuses it.
  for (const FormRow& row : FormRows(model))
    if (row.id == id) return row.field;
  return std::nullopt;
}

std::string PageTextsJson(Language language) {
  const auto text = [language](texts::TextId id) {
    return Plain(texts::RawText(id, language));
  };
  const auto menu = [language](texts::CaptionId id) {
    return Plain(texts::MenuCaption(id, language));
  };
  cli::JsonObject o;
  o.String("site", menu(texts::kMenuSite));
  o.String("kind", menu(texts::kMenuDialKind));
  o.String("parameters", menu(texts::kMenuDialParameters));
  o.String("latitude", text(texts::kLatitudeLabel));
  o.String("longitude", text(texts::kLongitudeLabel));
  o.String("zone_meridian", text(texts::kZoneMeridianLabel));
  o.String("year", text(texts::kYearLabel));
  o.String("hpgl", text(texts::kSaveAsHpgl));
  o.String("dxf", text(texts::kSaveAsDxf));
  o.String("coords", text(texts::kCoordinateListWord));
  o.String("save_data", menu(texts::kMenuSaveSundialData));
  o.String("load_data", menu(texts::kMenuLoadSundialData));
  return o.Text();
}

}  // namespace lumtar::web

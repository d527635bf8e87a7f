#include "web/web_form.h"

#include <utility>

#include "astro/format.h"
#include "cli/json.h"
#include "model/catalogue.h"
#include "texts/captions.h"
#include "texts/text_table.h"

namespace lumtar::web {

using app::ParamField;
using texts::Language;

namespace {

std::string Plain(std::string_view label) {
  std::string s = astro::StripAccelerators(label);
  while (!s.empty() && (s.back() == ':' || s.back() == ' ')) s.pop_back();
  const std::size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? "" : s.substr(first);
}

}  // namespace

// The planar family: the horizontal, vertical and inclining dials and the
// umbrella dial on their three planes.
std::vector<int> OfferedKindEntries() {
  return {0, 1, 2, model::kUmbrellaEntry};
}

std::vector<std::string> VariantTexts(int entry, Language language) {
  if (entry != model::kUmbrellaEntry) return {};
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

std::vector<FormRow> FormRows(const model::Model& model) {
  const model::ParameterPage page = model::PageOfKind(
      model.DialKind, model.selectors.UmbrellaFlag != 0, model.ExpertMode != 0);
  std::vector<FormRow> rows;
  for (ParamField f :
       app::FieldsOfPage(page, model.DialKind, model.selectors)) {
    const app::FieldSpec& spec = app::SpecOf(f);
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

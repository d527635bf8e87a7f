#pragma once

#include <string>
#include <vector>

#include "app/kind_dialog.h"
#include "app/parameter_fields.h"
#include "model/model.h"
#include "texts/language.h"

namespace lumtar::web {

// What the page's form shows, gathered in this one place from the dialog
// models of the core: when the field table of the dial families lands,
// these functions read it and the page stays as it is.

// The kind-list entries the page offers (entries of model/catalogue.h),
// in list order.
std::vector<int> OfferedKindEntries();

// The variants of a kind-list entry with their texts, as the kind
// dialog's selectors offer them: the umbrella's planes, the altitude
// dials, the azimuthal dial's circles with their spacing (index circles x
// 4 + spacing), the cylinder dials; empty for an entry without variants.
std::vector<std::string> VariantTexts(int entry, texts::Language language);
// The model's variant of `entry`, as VariantTexts counts them.
int VariantOf(const model::Model& model, int entry);
// Selects variant `variant` of `entry` in the kind dialog (the umbrella's
// plane excepted: the dialog takes it before the entry).
void SelectVariant(app::KindDialogModel& kind, int entry, int variant);

// One row of the parameter form: a field of the model's parameter page.
struct FormRow {
  app::ParamField field;
  int id;             // the field's number, as the page names it
  std::string label;  // with the accelerator removed
  std::string name;   // the model field it edits (model_fields.h)
  std::string text;   // its value as the dialog shows it
  bool editable;
  double min, max;  // accepted range (reals and whole numbers)
  bool whole;       // a whole number
};
std::vector<FormRow> FormRows(const model::Model& model);

// The field of row `id`, when the model's page has it.
std::optional<app::ParamField> RowField(const model::Model& model, int id);

// The page's own texts (labels of the site fields, step titles, buttons)
// from the language tables, as a JSON object of name: text.
std::string PageTextsJson(texts::Language language);

}  // namespace lumtar::web

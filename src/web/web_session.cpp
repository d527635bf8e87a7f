/*
 * Keeps one model for the page and applies each request to it through the same dialog models the
 * desktop uses, with a PageUi that collects their message boxes as texts. Each request clears the
 * messages first. Setters work on a copy and replace the model only when every dialog step is
 * accepted, so a refused edit leaves the old values, and Reply reports success and messages as
 * JSON. Files are written to a scratch directory in the module's memory file system, read back as
 * bytes and removed. Form serialises the current state for the page to render.
 */
#include "web/web_session.h"

#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "app/catalogue_rules.h"
#include "app/construction_dispatch.h"
#include "app/kind_dialog.h"
#include "app/parameter_dialog.h"
#include "app/settings_file.h"
#include "app/sheet_check.h"
#include "app/site_dialog.h"
#include "astro/format.h"
#include "cli/json.h"
#include "cli/verify_command.h"
#include "model/catalogue.h"
#include "output/input_file.h"
#include "output/svg_canvas.h"
#include "texts/language.h"
#include "texts/text_table.h"
#include "web/web_form.h"

namespace lumtar::web {

namespace fs = std::filesystem;
using cli::JsonQuote;

// Records the text instead of showing a box, and answers as a user accepting it would: kOk for OK
// and OK/Cancel, kYes otherwise, so a yes/no question lets the dialog go on. The caption is not
// kept.
platform::Answer PageUi::Message(platform::Caption, std::string_view text,
                                 platform::Buttons buttons) {
  messages.emplace_back(text);
  return buttons == platform::Buttons::kOk ||
                 buttons == platform::Buttons::kOkCancel
             ? platform::Answer::kOk
             : platform::Answer::kYes;
}

void PageUi::TitledMessage(std::string_view, platform::Caption caption,
                           std::string_view text) {
  Message(caption, text, platform::Buttons::kOk);
}

namespace {

// The page's files live in the module's memory file system.
const fs::path kScratch = "/tmp/lumtar-web";

std::string ReadBytes(const fs::path& file) {
  output::InputFile in = output::ReadInputFile(file, output::kMaxTextFileBytes);
  // When no bytes come back, the result is an empty string, which File treats as nothing to
  // download.
  return in.bytes ? std::move(*in.bytes) : std::string();
}

// Joins the items with commas inside brackets. With `quote` false the items are taken as finished
// JSON, which is how Form passes its kind and row objects.
std::string Array(const std::vector<std::string>& items, bool quote = true) {
  std::string s;
  for (const std::string& i : items)
    s += (s.empty() ? "" : ",") + (quote ? JsonQuote(i) : i);
  return "[" + s + "]";
}

std::string Number(double v) {
  std::ostringstream o;
  o.imbue(std::locale::classic());
  // The classic locale keeps the decimal point a point whatever the global locale is. Seventeen
  // significant digits let the page read back the exact double.
  o.precision(17);
  o << v;
  return o.str();
}

}  // namespace

Session::Session() {
  // The module's file system starts with a mask that withholds every
  // permission, so a file saved through a temporary one could not be read
  // back; the page's files get the usual permissions.
  umask(022);
  std::error_code ec;
  fs::create_directories(kScratch, ec);
}

std::string Session::MessagesJson() const { return Array(messages_); }

// For example, {"ok":false,"messages":["..."]}.
std::string Session::Reply(bool ok) {
  return std::string("{\"ok\":") + (ok ? "true" : "false") +
         ",\"messages\":" + MessagesJson() + "}";
}

std::string Session::Form() const {
  const texts::Language l = model_.Language;
  std::vector<std::string> kinds;
  for (int entry : OfferedKindEntries()) {
    cli::JsonObject k;
    k.Number("entry", entry, 0);
    std::string text = astro::StripAccelerators(
        texts::RawText(model::kKindEntries[entry].text_id, l));
    text.erase(0, text.find_first_not_of(' '));
    k.String("text", text);
    std::string o = k.Text();
    // Drops the closing brace of the finished object so that a raw JSON field can be appended and
    // the object closed again. This relies on Text() ending in '}', and the rows below do the
    // same.
    o.pop_back();
    kinds.push_back(o + ",\"variants\":" + Array(VariantTexts(entry, l)) + "}");
  }
  std::vector<std::string> rows;
  for (const FormRow& r : FormRows(model_)) {
    cli::JsonObject o;
    o.Number("id", r.id, 0);
    o.String("label", r.label);
    o.String("name", r.name);
    o.String("text", r.text);
    std::string s = o.Text();
    s.pop_back();
    rows.push_back(s + ",\"editable\":" + (r.editable ? "true" : "false") +
                   ",\"min\":" + Number(r.min) + ",\"max\":" + Number(r.max) +
                   ",\"whole\":" + (r.whole ? "true" : "false") + "}");
  }
  const int entry =
      model::KindToEntry(model_.DialKind, model_.selectors.UmbrellaFlag != 0);
  const int variant = VariantOf(model_, entry);
  // The site fields as the site dialog fills them.
  model::Model copy = model_;
  // The site dialog is opened on a copy with a PageUi whose messages are discarded, so filling its
  // fields changes neither the model nor the session's messages.
  PageUi quiet;
  app::SiteDialogModel site(copy, quiet);
  site.Open();
  cli::JsonObject s;
  s.String("latitude", site.latitude);
  s.String("longitude", site.longitude);
  s.String("zone_meridian", site.zone_meridian);
  s.String("year", site.year);
  std::vector<std::string> languages;
  for (const texts::Language language : texts::kAllLanguages)
    languages.emplace_back(texts::LanguageCode(language));
  return std::string("{\"language\":\"") + std::string(texts::LanguageCode(l)) +
         "\",\"languages\":" + Array(languages) +
         ",\"texts\":" + PageTextsJson(l) + ",\"site\":" + s.Text() +
         ",\"kinds\":" + Array(kinds, false) +
         ",\"entry\":" + std::to_string(entry) +
         ",\"variant\":" + std::to_string(variant) +
         ",\"rows\":" + Array(rows, false) + "}";
}

std::string Session::SetLanguage(std::string_view language) {
  messages_.clear();
  const std::optional<texts::Language> chosen = texts::LanguageOfCode(language);
  // An unknown code leaves the language as it was and answers ok false with no messages.
  if (chosen) model_.Language = *chosen;
  return Reply(chosen.has_value());
}

std::string Session::SetSite(const std::string& latitude,
                             const std::string& longitude,
                             const std::string& zone_meridian,
                             const std::string& year) {
  messages_.clear();
  model::Model next = model_;
  PageUi ui;
  app::SiteDialogModel site(next, ui);
  site.Open();
  site.SetDecimalMode(true);
  using F = app::SiteDialogModel::Field;
  const std::pair<F, const std::string*> fields[] = {
      {F::kLatitude, &latitude},
      {F::kLongitude, &longitude},
      {F::kZoneMeridian, &zone_meridian},
      {F::kYear, &year}};
  bool ok = true;
  // The fields are edited and left in this order. The first one refused stops the loop, and the &&
  // below then skips Close, so `next` is thrown away.
  for (const auto& [field, text] : fields) {
    site.Edit(field, *text);
    if (!site.LeaveField(field)) {
      ok = false;
      break;
    }
  }
  ok = ok && site.Close();
  // The dialog's messages are returned whether or not the edit was accepted, so the page can show
  // why it was refused.
  messages_ = ui.messages;
  if (ok) model_ = next;
  return Reply(ok);
}

std::string Session::SetKind(int entry, int variant) {
  messages_.clear();
  bool offered = false;
  // Only offered entries are taken; any other, such as the sun compass, is refused with no
  // messages.
  for (int e : OfferedKindEntries()) offered = offered || e == entry;
  if (!offered) return Reply(false);
  model::Model next = model_;
  PageUi ui;
  app::KindDialogModel kind(next, ui);
  kind.Open();
  // The plane is selected before the entry, and a plane outside 0 to 2 falls back to 0.
  if (entry == model::kUmbrellaEntry)
    kind.SelectUmbrellaPlane(variant >= 0 && variant <= 2 ? variant : 0);
  kind.SelectEntry(entry);
  // A negative variant leaves the selectors as the model holds them.
  SelectVariant(kind, entry, variant);
  const bool ok = kind.Close();
  messages_ = ui.messages;
  if (ok) model_ = next;
  return Reply(ok);
}

std::string Session::SetField(int id, const std::string& text) {
  messages_.clear();
  const std::optional<app::ParamField> field = RowField(model_, id);
  if (!field) return Reply(false);
  model::Model next = model_;
  PageUi ui;
  app::ParameterDialogModel page(next, ui);
  page.Open();
  page.Edit(*field, text);
  // Leave checks the edited field and Close commits the page; Close is not called when Leave
  // refuses.
  const bool ok = page.Leave(*field) && page.Close();
  messages_ = ui.messages;
  if (ok) model_ = next;
  return Reply(ok);
}

std::string Session::Svg() {
  messages_.clear();
  PageUi ui;
  output::SvgCanvas svg(app::kPrintedSheetWidth, app::kPrintedSheetHeight,
                        app::kPrintedSheetUnitsPerMm);
  const dials::DrawTarget target{false, app::kPrintedSheetWidth,
                                 app::kPrintedSheetHeight};
  // The model is only read here, never replaced. When the construction does not finish, the answer
  // is an empty string and the messages say why.
  const bool drawn = app::DrawConstruction(svg, model_, target, ui) ==
                     app::ConstructionStatus::kDone;
  messages_ = ui.messages;
  return drawn ? svg.Document() : std::string();
}

std::string Session::File(std::string_view format) {
  messages_.clear();
  PageUi ui;
  std::string bytes;
  if (format == "settings") {
    // The settings file goes through the same write, read and remove cycle as the other formats,
    // without a SaveRequest.
    const fs::path file = kScratch / "lumtar.lum";
    if (app::WriteSettingsFile(file, model_, ui)) bytes = ReadBytes(file);
    std::error_code ec;
    fs::remove(file, ec);
    // The save's own "saved" note means nothing in a download.
    if (!bytes.empty()) ui.messages.clear();
    messages_ = ui.messages;
    return bytes;
  }
  app::SaveRequest request;
  if (format == "hpgl") {
    request.output = app::SaveOutput::kHpgl;
    request.target = kScratch / "lumtar.plt";
  } else if (format == "dxf") {
    request.output = app::SaveOutput::kDxf;
    request.target = kScratch / "lumtar.dxf";
  } else if (format == "coords") {
    request.output = app::SaveOutput::kCoordinates;
    request.target = kScratch / "lumtar.txt";
  } else {
    // An unknown format gives an empty answer with no messages.
    return bytes;
  }
  request.grid = dials::PlotGrid::kNone;
  const app::SaveResult result = app::SaveConstruction(model_, request, ui);
  if (result.status == app::ConstructionStatus::kDone)
    bytes = ReadBytes(request.target);
  std::error_code ec;
  fs::remove(request.target, ec);
  // The save's own "saved" note means nothing in a download.
  if (!bytes.empty()) ui.messages.clear();
  messages_ = ui.messages;
  // The construction's own messages are appended after the dialog's, and they are kept even when
  // the file was made.
  for (const std::string& m : result.messages) messages_.push_back(m);
  return bytes;
}

std::string Session::LoadSettings(const std::string& path) {
  messages_.clear();
  model::Model next = model_;
  PageUi ui;
  const app::SettingsReadReport report =
      app::ReadSettingsFile(path, app::SettingsSource::kConstructionData, next,
                            ui, true, true, model_.Language);
  const bool ok = report.status == app::SettingsReadStatus::kRead;
  if (ok) {
    // Derived values are only recomputed when ApplyExpertModeToKind returns true; the model is
    // replaced only after a complete read.
    if (app::ApplyExpertModeToKind(next)) app::UpdateDerivedValues(next);
    model_ = next;
  }
  messages_ = ui.messages;
  return Reply(ok);
}

std::string Session::Verify() {
  messages_.clear();
  PageUi quiet;
  const fs::path file = kScratch / "verify.lum";
  // When the settings cannot be written, the answer is empty and the write's messages are dropped.
  if (!app::WriteSettingsFile(file, model_, quiet)) return "";
  std::ostringstream out, err;
  // Runs the verify command on a settings file of the current model, in the session's language.
  // Its standard output becomes the answer, and everything it wrote to standard error becomes a
  // single message.
  cli::RunVerifyCommand({"--settings", file.string(), "--lang",
                         std::string(texts::LanguageCode(model_.Language))},
                        out, err);
  std::error_code ec;
  fs::remove(file, ec);
  std::string said = err.str();
  if (!said.empty()) messages_.push_back(said);
  return out.str();
}

}  // namespace lumtar::web

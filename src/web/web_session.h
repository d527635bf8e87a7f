#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/model.h"
#include "platform/ui.h"

namespace lumtar::web {

// The page's Ui: every message is kept (caption and text) for the page to
// show; a question takes its first answer (OK, Yes), an input or a file
// choice is cancelled.
class PageUi : public platform::Ui {
 public:
  platform::Answer Message(platform::Caption caption, std::string_view text,
                           platform::Buttons buttons) override;
  void TitledMessage(std::string_view title, platform::Caption caption,
                     std::string_view text) override;
  std::optional<std::string> Input(std::string_view, std::string_view,
                                   std::string_view) override {
    return std::nullopt;
  }
  std::optional<std::string> ChooseOpenFile(std::string_view,
                                            std::string_view) override {
    return std::nullopt;
  }
  std::optional<std::string> ChooseSaveFile(std::string_view, std::string_view,
                                            std::string_view) override {
    return std::nullopt;
  }
  std::vector<std::string> messages;
};

// The page's session: one model, changed by the page's three steps (site
// and year, dial kind, the kind's parameters) through the same dialog
// models as the desktop's wizard, and its outputs as the command-line tool
// writes them. Every answer is JSON text unless it says otherwise; a
// refused change leaves the model as it was and answers
// {"ok":false,"messages":[...]} with the dialog's messages.
class Session {
 public:
  Session();

  // The whole form: texts in the model's language, the site fields, the
  // kind list with the selected entry and variant, the parameter rows.
  std::string Form() const;

  std::string SetLanguage(
      std::string_view language);  // "de", "en", "fr", ...: LanguageCode
  std::string SetSite(const std::string& latitude, const std::string& longitude,
                      const std::string& zone_meridian,
                      const std::string& year);
  // `entry` of the kind list (model/catalogue.h) and its variant
  // (VariantTexts; the umbrella entry: the plane, 0 horizontal, 1
  // inclined, 2 vertical); -1: the variant the model holds (the
  // umbrella: horizontal).
  std::string SetKind(int entry, int variant);
  // A parameter row by its id (Form's "rows"), read as the dialog reads it.
  std::string SetField(int id, const std::string& text);

  // The printed drawing of the sheet as a true-size SVG document (as
  // `lumtar-cli draw --format svg` writes it); empty when refused (the
  // reason in LastMessages).
  std::string Svg();
  // The file of `format` ("coords", "hpgl", "dxf", "settings") as bytes,
  // empty when refused; written into the scratch folder and read back.
  std::string File(std::string_view format);
  // Reads a settings or construction data file that the page put at
  // `path`.
  std::string LoadSettings(const std::string& path);
  // `lumtar-cli verify` of the construction's own coordinate list: its
  // table as text.
  std::string Verify();

  const std::vector<std::string>& LastMessages() const { return messages_; }
  std::string MessagesJson() const;

 private:
  std::string Reply(bool ok);

  model::Model model_;
  std::vector<std::string> messages_;
};

}  // namespace lumtar::web

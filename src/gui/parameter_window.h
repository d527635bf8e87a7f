#pragma once

#include "app/parameter_dialog.h"
#include "gui/model_dialog.h"
#include "model/model.h"
#include "platform/ui.h"

class QLabel;
class QPushButton;

namespace lumtar::gui {

class ParameterPageWidget;

// The dial parameter dialog: the page of the current dial kind with its
// fields, line options, choices, hour-line ranges and own dates. The rules
// are app::ParameterDialogModel's and app::LayoutOfPage's.
//
// exec() returns Accepted after the close button once every field of the
// page and the page checks passed; the values are then in the model.
// Cancel, Escape and the close box give Rejected and put every value back
// as it was when the dialog opened.
class ParameterWindow : public ModelDialog {
  Q_OBJECT

 public:
  ParameterWindow(model::Model& model, platform::Ui& ui,
                  QWidget* parent = nullptr);

  void Retranslate();
  int HelpContext() const;

  ParameterPageWidget* Page() const { return page_; }
  model::ParameterPage PageKind() const { return dialog_.page(); }

 protected:
  bool CheckBeforeClose() override;
  void RestoreOpened() override;
  void ClosingChanged(bool closing) override;

 private:
  model::Model& model_;
  app::ParameterDialogModel dialog_;
  ParameterPageWidget* page_ = nullptr;
  QLabel* kind_label_ = nullptr;
};

}  // namespace lumtar::gui

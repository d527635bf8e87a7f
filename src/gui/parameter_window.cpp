/*
 * The parameter dialog window: a bold label naming the dial kind above one ParameterPageWidget,
 * with the Cancel and Close row below. It owns the dialog model and opens it before the page is
 * built, since the page reads the model's page and texts. As a wizard step, the title names the
 * step and the Close button reads as next. Closing runs the dialog model's close check with the
 * page's focus-out checks quiet; cancelling lets the dialog model put the values back.
 */
#include "gui/parameter_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "gui/parameter_page.h"
#include "gui/qt_text.h"
#include "model/catalogue.h"
#include "texts/pair_texts.h"
#include "texts/text_table.h"

namespace lumtar::gui {
namespace {

// While the wizard runs (any state but 0) the dialog is one of its steps.
bool InWizard(const model::Model& m) { return m.WizardState != 0; }

}  // namespace

ParameterWindow::ParameterWindow(model::Model& model, platform::Ui& ui,
                                 QWidget* parent)
    : ModelDialog(parent), model_(model), dialog_(model, ui) {
  setObjectName("Form4");
  dialog_.Open();
  auto* outer = new QVBoxLayout(this);
  kind_label_ = new QLabel(this);
  QFont bold = kind_label_->font();
  bold.setBold(true);
  kind_label_->setFont(bold);
  outer->addWidget(kind_label_);
  page_ = new ParameterPageWidget(model_, dialog_, this);
  outer->addWidget(page_);

  AddButtonRow(outer);
  Retranslate();
  if (!model_.NormalWindowSize) setWindowState(Qt::WindowMaximized);
}

void ParameterWindow::Retranslate() {
  const texts::Language l = model_.Language;
  const bool wizard = InWizard(model_);
  setWindowTitle(wizard
                     ? Q(texts::TitleText(texts::kGenerateSundialPart, l)) + "3"
                     : Text(texts::kParameterDialogTitle, l));
  const int entry =
      model::KindToEntry(model_.DialKind, model_.selectors.UmbrellaFlag != 0);
  kind_label_->setText(
      Text(model::kKindEntries[entry].text_id, l).remove('&').trimmed());
  CloseButton()->setText(
      Text(wizard ? texts::kNextButton : texts::kParameterCloseButton, l));
  CancelButton()->setText(Text(texts::kCancelButton, l));
  page_->Retranslate();
}

int ParameterWindow::HelpContext() const {
  const int entry =
      model::KindToEntry(model_.DialKind, model_.selectors.UmbrellaFlag != 0);
  const int h = model::kKindEntries[entry].help_context;
  // Kinds without a help context of their own fall back to context 10.
  return h ? h : 10;
}

bool ParameterWindow::CheckBeforeClose() {
  // The click on the close button left a field first; its refusal has been
  // shown already.
  if (page_->JustRefused()) return false;
  page_->SetClosing(true);
  const bool ok = dialog_.Close();
  page_->SetClosing(false);
  // Load shows whatever Close left in the dialog model; on a refusal, the field it names gets the
  // focus.
  page_->Load();
  if (!ok && dialog_.focus) page_->FocusField(*dialog_.focus);
  return ok;
}

void ParameterWindow::RestoreOpened() { dialog_.Cancel(); }

// Keeps the page's focus-out checks quiet for as long as QDialog is closing the window.
void ParameterWindow::ClosingChanged(bool closing) {
  page_->SetClosing(closing);
}

}  // namespace lumtar::gui

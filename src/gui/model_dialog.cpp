/*
 * Adds the Cancel and Close button row of model-editing dialogs and routes closing: accept closes
 * only if CheckBeforeClose agrees, reject first puts the opened values back, and both end in
 * Finish.
 */
#include "gui/model_dialog.h"

#include <QBoxLayout>
#include <QPushButton>

namespace lumtar::gui {

ModelDialog::ModelDialog(QWidget* parent) : QDialog(parent) {}

void ModelDialog::AddButtonRow(QBoxLayout* outer) {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  cancel_button_ = new QPushButton(this);
  cancel_button_->setAutoDefault(false);
  close_button_ = new QPushButton(this);
  close_button_->setDefault(true);
  buttons->addWidget(cancel_button_);
  buttons->addWidget(close_button_);
  outer->addLayout(buttons);
  connect(close_button_, &QPushButton::clicked, this, &ModelDialog::accept);
  connect(cancel_button_, &QPushButton::clicked, this, &ModelDialog::reject);
}

void ModelDialog::accept() {
  if (CheckBeforeClose()) Finish(true);
}

void ModelDialog::reject() {
  RestoreOpened();
  Finish(false);
}

void ModelDialog::Finish(bool accepted) {
  // Focus-out checks fired while QDialog closes the window see the closing state and stay quiet;
  // the state is cleared again afterwards.
  closing_ = true;
  ClosingChanged(true);
  if (accepted)
    QDialog::accept();
  else
    QDialog::reject();
  closing_ = false;
  ClosingChanged(false);
}

}  // namespace lumtar::gui

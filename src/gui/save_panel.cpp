/*
 * A panel that stays hidden until needed and collects the settings for saving a plot as HPGL or
 * DXF: the typed name, the line width and which coordinate file to write. Open sets the output
 * kind and the coordinate choice, relabels the panel and shows it. Editing the name refreshes the
 * proposed plot name and the coordinate file name shown under it. Continue, or Enter in the name
 * field, reads the choice, hides the panel and emits ContinueRequested with it.
 */
#include "gui/save_panel.h"

#include <QVBoxLayout>

#include "gui/qt_text.h"
#include "output/plot_save.h"
#include "texts/text_table.h"

namespace lumtar::gui {

SavePanel::SavePanel(model::Model& model, QWidget* parent)
    : QFrame(parent), model_(model) {
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(this);
  title_ = new QLabel(this);
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  name_ = new QLineEdit(this);
  coordinate_name_ = new QLabel(this);
  width_ = new QComboBox(this);
  // The three items get their texts in Retranslate, and an item's index plus one is the line
  // width.
  width_->addItems({"", "", ""});
  group_ = new QButtonGroup(this);
  layout->addWidget(title_);
  layout->addWidget(name_);
  layout->addWidget(coordinate_name_);
  layout->addWidget(width_);
  for (int i = 0; i < 3; ++i) {
    coordinates_[i] = new QRadioButton(this);
    // Button ids 0 to 2 are read back as CoordinateOutput values in Choice.
    group_->addButton(coordinates_[i], i);
    layout->addWidget(coordinates_[i]);
  }
  coordinates_[0]->setChecked(true);
  continue_ = new QPushButton(this);
  close_ = new QPushButton(this);
  layout->addWidget(continue_);
  layout->addWidget(close_);
  connect(name_, &QLineEdit::textEdited, this, [this] { UpdateNames(); });
  connect(name_, &QLineEdit::returnPressed, continue_, &QPushButton::click);
  connect(continue_, &QPushButton::clicked, this, [this] {
    // The choice is read before hiding so that it reflects the panel as the user left it.
    const app::SavePanelChoice choice = Choice();
    hide();
    emit ContinueRequested(choice);
  });
  connect(close_, &QPushButton::clicked, this, &QWidget::hide);
  Retranslate();
  hide();
}

void SavePanel::Open(app::SaveOutput output, app::CoordinateOutput preselect,
                     bool coordinates_allowed) {
  output_ = output;
  for (QRadioButton* b : coordinates_) b->setEnabled(coordinates_allowed);
  // The enum value is used as the button index; when coordinates are not allowed, the kNone button
  // is checked.
  coordinates_[static_cast<int>(coordinates_allowed
                                    ? preselect
                                    : app::CoordinateOutput::kNone)]
      ->setChecked(true);
  // Retranslate runs again here because the title depends on output_.
  Retranslate();
  UpdateNames();
  show();
  name_->setFocus();
}

app::SavePanelChoice SavePanel::Choice() const {
  app::SavePanelChoice c;
  c.output = output_;
  c.typed_name = name_->text().toStdString();
  c.line_width = width_->currentIndex() + 1;
  // checkedId is -1 when no button is checked, which is clamped to the first value.
  c.coordinates =
      static_cast<app::CoordinateOutput>(std::max(0, group_->checkedId()));
  // Disabled buttons always mean no coordinate file, whatever is checked.
  if (!coordinates_[0]->isEnabled())
    c.coordinates = app::CoordinateOutput::kNone;
  return c;
}

void SavePanel::UpdateNames() {
  const output::HpglMode mode = output_ == app::SaveOutput::kHpgl
                                    ? output::HpglMode::kHpgl
                                    : output::HpglMode::kForDxf;
  const std::filesystem::path proposed =
      output::ProposedPlotName(name_->text().toStdString(), mode);
  // The proposal only shows as a placeholder while the field is empty.
  if (name_->text().isEmpty())
    name_->setPlaceholderText(QString::fromStdString(proposed.string()));
  // Only the file-name part of the coordinate file's path is shown.
  coordinate_name_->setText(QString::fromStdString(
      output::CoordinateFileName(proposed).filename().string()));
}

void SavePanel::Retranslate() {
  const texts::Language lang = model_.Language;
  title_->setText(Text(output_ == app::SaveOutput::kHpgl ? texts::kSaveHpglTitle
                                                         : texts::kSaveDxfTitle,
                       lang));
  for (int i = 0; i < 3; ++i) {
    // The width and coordinate texts use consecutive text ids, so kThinLine + i labels item i.
    width_->setItemText(i, Text(texts::kThinLine + i, lang));
    coordinates_[i]->setText(Text(texts::kNoCoordinateOutput + i, lang));
  }
  continue_->setText(Text(texts::kContinueButton, lang));
  close_->setText(Text(texts::kCloseButton, lang));
}

}  // namespace lumtar::gui

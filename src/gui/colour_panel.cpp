/*
 * Shows and edits the model's twelve palette colours and its line width. The constructor builds
 * the parts, sets the palette file, and ends in Retranslate, which ends in Refresh; Refresh
 * rebuilds the heading, role rows, swatches, width choice and current pattern from the model. A
 * click on a swatch or label, or a double-click on a row, leads to PickColour. PickColour marks
 * the line in the pattern, asks the chooser, writes the answer through app::PickColour and
 * refreshes. The line width, load and reset buttons likewise change the model and then redraw.
 */
#include "gui/colour_panel.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "app/palette.h"
#include "gui/qt_canvas.h"
#include "gui/qt_text.h"
#include "texts/text_table.h"

namespace lumtar::gui {

namespace {

constexpr int kPatternWidth = 45;
constexpr int kPatternHeight = 220;

// Draws the twelve palette lines from x1 to x2 with pen width `width`, at the heights PaletteLineY
// gives for indexes 0 to 11. Focus 1 to 12 boxes that line with a dotted rectangle; 0 draws no
// box.
void DrawPattern(QImage& image, const model::ColorTable& colours, int x1,
                 int x2, int width, int focus) {
  image.fill(Qt::white);
  QPainter p(&image);
  for (int i = 0; i < 12; ++i) {
    const int y = app::PaletteLineY(i, image.height());
    p.setPen(QPen(ToQColor(colours[i]), width));
    p.drawLine(x1, y, x2, y);
  }
  if (focus >= 1 && focus <= 12) {
    // The focus rectangle around the line being picked.
    const int y = app::PaletteLineY(focus - 1, image.height()) - 6;
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawRect(2, y, 36, 14);
  }
}

// One role row beside each swatch.
constexpr int kRowHeight = 24;

}  // namespace

ColourPanel::ColourPanel(model::Model& model, platform::Ui& ui, QWidget* parent,
                         PaletteFile file)
    : QWidget(parent), model_(model), ui_(ui) {
  setWindowFlag(Qt::Tool);
  auto* layout = new QVBoxLayout(this);
  heading_ = new QLabel(this);
  QFont bold = heading_->font();
  bold.setBold(true);
  heading_->setFont(bold);
  layout->addWidget(heading_);

  auto* body = new QHBoxLayout;
  layout->addLayout(body);
  BuildSwatches(body);
  BuildRoleRows(body);
  BuildPatterns(body);
  auto* bottom = new QHBoxLayout;
  layout->addLayout(bottom);
  BuildLineWidths(bottom);
  BuildFileButtons(bottom);

  // A cancelled dialog returns an invalid colour, which becomes nullopt, so PickColour leaves the
  // palette unchanged.
  chooser_ = [this](const QColor& initial) -> std::optional<QColor> {
    const QColor c = QColorDialog::getColor(initial, this);
    if (!c.isValid()) return std::nullopt;
    return c;
  };
  // Must follow BuildFileButtons, which creates the save and load buttons this enables.
  // Retranslate comes last because its Refresh fills every part.
  SetPaletteFile(std::move(file));
  Retranslate();
}

void ColourPanel::BuildSwatches(QHBoxLayout* body) {
  auto* swatch_grid = new QGridLayout;
  swatch_grid->setVerticalSpacing(0);
  swatch_grid->setContentsMargins(0, 0, 0, 0);
  body->addLayout(swatch_grid);
  for (int i = 0; i < 12; ++i) {
    labels_[i] = new QLabel(this);
    swatches_[i] = new QPushButton(this);
    swatches_[i]->setFixedSize(34, 18);
    // Each label is as high as a table row, so label, swatch and role row line up.
    labels_[i]->setFixedHeight(kRowHeight);
    swatch_grid->addWidget(labels_[i], i, 0);
    swatch_grid->addWidget(swatches_[i], i, 1);
    connect(swatches_[i], &QPushButton::clicked, this,
            [this, i] { PickColour(i + 1); });
    // A click on "Color n" picks colour n as well.
    labels_[i]->installEventFilter(this);
  }
}

void ColourPanel::BuildRoleRows(QHBoxLayout* body) {
  rows_ = new QTableWidget(12, 4, this);
  rows_->horizontalHeader()->hide();
  rows_->verticalHeader()->hide();
  rows_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The first and last columns stay empty: the number and role columns
  // show, one row beside each swatch, all twelve at once.
  rows_->setColumnHidden(0, true);
  rows_->setColumnHidden(3, true);
  rows_->setColumnWidth(1, 40);
  rows_->horizontalHeader()->setStretchLastSection(true);
  rows_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rows_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rows_->setShowGrid(false);
  rows_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  rows_->verticalHeader()->setDefaultSectionSize(kRowHeight);
  // Twelve fixed rows plus the frame fit exactly, so the rows never scroll.
  rows_->setFixedHeight(12 * kRowHeight + 2 * rows_->frameWidth());
  rows_->setMinimumWidth(400);
  body->addWidget(rows_, 1);
  // A double-click on row r picks colour r + 1.
  connect(rows_, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int) { PickColour(row + 1); });
}

void ColourPanel::BuildPatterns(QHBoxLayout* body) {
  auto* patterns = new QVBoxLayout;
  body->addLayout(patterns);
  actual_ = QImage(kPatternWidth, kPatternHeight, QImage::Format_RGB32);
  original_ = QImage(kPatternWidth, kPatternHeight, QImage::Format_RGB32);
  actual_label_ = new QLabel(this);
  original_label_ = new QLabel(this);
  actual_label_->setWordWrap(true);
  original_label_->setWordWrap(true);
  actual_view_ = new QLabel(this);
  original_view_ = new QLabel(this);
  auto* views = new QHBoxLayout;
  views->addWidget(actual_view_);
  views->addWidget(original_view_);
  patterns->addLayout(views);
  patterns->addWidget(actual_label_);
  patterns->addWidget(original_label_);
  // The built-in pattern is drawn once, from the default colours at width 3. Only the current
  // pattern is redrawn later.
  DrawPattern(original_, model::kDefaultColors, 10, 29, 3, 0);
  original_view_->setPixmap(QPixmap::fromImage(original_));
}

void ColourPanel::BuildLineWidths(QHBoxLayout* bottom) {
  width_title_ = new QLabel(this);
  bottom->addWidget(width_title_);
  width_group_ = new QButtonGroup(this);
  for (int k = 0; k < 3; ++k) {
    widths_[k] = new QRadioButton(this);
    width_group_->addButton(widths_[k], k);
    bottom->addWidget(widths_[k]);
  }
  width_title_->setBuddy(widths_[0]);
  // The button id k (0 to 2) goes to app::SetLineWidth as is. Refresh checks the button LineWidth
  // − 1, clamped.
  connect(width_group_, &QButtonGroup::idClicked, this, [this](int k) {
    app::SetLineWidth(model_, k);
    DrawPatterns();
  });
}

void ColourPanel::BuildFileButtons(QHBoxLayout* bottom) {
  bottom->addStretch();
  save_ = new QPushButton(this);
  load_ = new QPushButton(this);
  reset_ = new QPushButton(this);
  close_ = new QPushButton(this);
  for (QPushButton* b : {save_, load_, reset_, close_}) bottom->addWidget(b);
  connect(save_, &QPushButton::clicked, this, [this] {
    if (file_.save) file_.save(model_, ui_);
  });
  connect(load_, &QPushButton::clicked, this, [this] {
    // The panel refreshes after a load whether or not it changed anything.
    if (file_.load) file_.load(model_, ui_);
    Refresh();
  });
  connect(reset_, &QPushButton::clicked, this, &ColourPanel::ResetColours);
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
}

void ColourPanel::SetPaletteFile(PaletteFile file) {
  file_ = std::move(file);
  save_->setEnabled(static_cast<bool>(file_.save));
  load_->setEnabled(static_cast<bool>(file_.load));
}

void ColourPanel::Retranslate() {
  const texts::Language lang = model_.Language;
  setWindowTitle(Q(texts::RawText(texts::kColoursMenu, lang)));
  for (int i = 0; i < 12; ++i)
    labels_[i]->setText(Q(texts::RawText(texts::kFirstColourLabel + i, lang)));
  width_title_->setText(
      Q(texts::RawText(texts::kLineWidthBox, lang)).trimmed());
  for (int k = 0; k < 3; ++k)
    widths_[k]->setText(Q(texts::RawText(texts::kThinLine + k, lang)));
  save_->setText(Q(texts::RawText(texts::kSaveColours, lang)));
  load_->setText(Q(texts::RawText(texts::kLoadColours, lang)));
  reset_->setText(Q(texts::RawText(texts::kResetColours, lang)));
  close_->setText(Q(texts::RawText(texts::kCloseButton, lang)));
  actual_label_->setText(Q(texts::RawText(texts::kShowsCurrentColours, lang)));
  original_label_->setText(
      Q(texts::RawText(texts::kShowsOriginalColours, lang)));
  Refresh();
}

void ColourPanel::Refresh() {
  heading_->setText(Q(app::ColourPanelHeading(model_)));
  for (int i = 1; i <= 12; ++i) {
    const app::PanelRow row = app::ColourPanelRow(model_, i);
    // setItem replaces the row's previous items on every Refresh.
    rows_->setItem(i - 1, 1, new QTableWidgetItem(Q(row.number)));
    rows_->setItem(i - 1, 2, new QTableWidgetItem(Q(row.role)));
    swatches_[i - 1]->setStyleSheet(
        QString("background-color: %1")
            .arg(ToQColor(model_.Colors[i - 1]).name()));
  }
  // A LineWidth of 0 clamps to 1 and checks button 0; a LineWidth of 7 clamps to 3 and checks
  // button 2.
  widths_[std::clamp<int>(model_.LineWidth, 1, 3) - 1]->setChecked(true);
  DrawPatterns();
}

void ColourPanel::DrawPatterns() {
  DrawPattern(actual_, model_.Colors, 10, 35, model_.LineWidth, 0);
  actual_view_->setPixmap(QPixmap::fromImage(actual_));
}

bool ColourPanel::eventFilter(QObject* watched, QEvent* event) {
  // A left-button release on a colour label picks that colour and is consumed.
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    for (int i = 0; i < 12; ++i) {
      if (watched == labels_[i]) {
        PickColour(i + 1);
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ColourPanel::PickColour(int n) {
  if (n < 1 || n > 12 || !chooser_) return;
  // The focus box is drawn before the chooser opens, so the line being changed stays marked while
  // the dialog is shown. The Refresh at the end redraws the pattern without the box, even after a
  // cancel.
  DrawPattern(actual_, model_.Colors, 10, 35, model_.LineWidth, n);
  actual_view_->setPixmap(QPixmap::fromImage(actual_));
  const std::optional<QColor> c = chooser_(ToQColor(model_.Colors[n - 1]));
  if (c) app::PickColour(model_, n, FromQColor(*c));
  Refresh();
}

void ColourPanel::ResetColours() {
  app::ResetColours(model_);
  Refresh();
}

void ColourPanel::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // Emitted after the base close handling, on every close.
  emit Closed();
}

}  // namespace lumtar::gui

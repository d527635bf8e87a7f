/*
 * A panel that shows an hour-line angle table computed elsewhere. The constructor builds the
 * labels, a read-only twelve-column grid in a fixed font, the longitude check box and the print
 * and close buttons, and forwards their signals as the panel's own. Show fills the labels and the
 * grid from the table and the model's parameters, and app::LayOutAngleGrid lays out the grid.
 * Retranslate relabels only the check box and the buttons. The title, site line and grid headings
 * keep the language of the last Show until Show runs again.
 */
#include "gui/angle_table_panel.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "app/construction_lists.h"
#include "astro/format.h"
#include "gui/qt_text.h"
#include "texts/text_table.h"

namespace lumtar::gui {

namespace {
// Every angle in the site line gets the same fixed format plus " deg ", so each value carries its
// unit and a gap before the next name.
std::string Degrees(double v) { return astro::FormatFixed(7, 3, v) + " deg "; }
}  // namespace

AngleTablePanel::AngleTablePanel(model::Model& model, QWidget* parent)
    : QWidget(parent), model_(model) {
  auto* layout = new QVBoxLayout(this);
  title_ = new QLabel(this);
  QFont big = title_->font();
  big.setBold(true);
  big.setPointSizeF(big.pointSizeF() * 1.3);
  title_->setFont(big);
  site_ = new QLabel(this);
  sunshine_ = new QLabel(this);
  QFont bold = sunshine_->font();
  bold.setBold(true);
  sunshine_->setFont(bold);
  sunshine_->setStyleSheet("color: maroon");
  summary_ = new QLabel(this);
  summary_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Twelve columns, the count Show's loop writes into each row.
  grid_ = new QTableWidget(0, 12, this);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->verticalHeader()->hide();
  grid_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  longitude_ = new QCheckBox(this);
  print_ = new QPushButton(this);
  close_ = new QPushButton(this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(longitude_);
  buttons->addStretch();
  buttons->addWidget(print_);
  buttons->addWidget(close_);
  layout->addWidget(title_);
  layout->addWidget(site_);
  layout->addWidget(sunshine_);
  layout->addWidget(summary_);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);
  connect(longitude_, &QCheckBox::toggled, this,
          &AngleTablePanel::LongitudeCorrectionToggled);
  connect(print_, &QPushButton::clicked, this,
          &AngleTablePanel::PrintRequested);
  connect(close_, &QPushButton::clicked, this,
          &AngleTablePanel::CloseRequested);
  // Gives the check box and the buttons their texts before the first Show.
  Retranslate();
}

void AngleTablePanel::Show(const dials::HourLineAngleTable& table) {
  const auto& p = model_.parameters;
  const texts::Language lang = model_.Language;
  title_->setText(Q(table.title));
  const char k = model_.DialKind;
  const std::string none = " - - - -";
  // The wall declination becomes dashes for dial kind 'h', and the inclination appears only for
  // kind 'i', so the line keeps the same five names for every kind.
  std::string site = std::string(texts::RawText(texts::kLatitudeColumn, lang)) +
                     " " + Degrees(p.Latitude) + "   λ " +
                     Degrees(p.Longitude) + "   λz " + Degrees(p.ZoneMeridian) +
                     "   D " + (k == 'h' ? none : Degrees(p.WallDeclination)) +
                     "   i " + (k == 'i' ? Degrees(p.Inclination) : none);
  site_->setText(Q(site));
  sunshine_->setText(Q(table.sunshine_text));
  std::string summary;
  for (const std::string& line : table.summary) summary += line + "\n";
  // Drops the newline after the last summary line; an empty summary stays empty.
  if (!summary.empty()) summary.pop_back();
  summary_->setText(Q(summary));

  const app::AngleGrid g = app::LayOutAngleGrid(table, lang);
  QStringList headings;
  for (const std::string& h : g.headings) headings << Q(h);
  grid_->setHorizontalHeaderLabels(headings);
  // setRowCount trims or extends the rows to fit the new table. setItem then deletes any item it
  // replaces, and the grid takes ownership of each new one.
  grid_->setRowCount(static_cast<int>(g.rows.size()));
  for (int r = 0; r < static_cast<int>(g.rows.size()); ++r)
    for (int c = 0; c < 12; ++c) {
      auto* item = new QTableWidgetItem(Q(g.rows[r][c]));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      grid_->setItem(r, c, item);
    }
}

void AngleTablePanel::Retranslate() {
  const texts::Language lang = model_.Language;
  longitude_->setText(
      Q(texts::RawText(texts::kWithLongitudeCheck, lang)) + " " +
      Q(texts::RawText(texts::kLongitudeCorrectionSecondLine, lang)));
  print_->setText(Q(texts::RawText(texts::kPrintButton, lang)));
  close_->setText(Q(texts::RawText(texts::kCloseButton, lang)));
}

}  // namespace lumtar::gui

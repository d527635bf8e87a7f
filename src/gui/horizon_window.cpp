/*
 * Ties the horizon profile panel's fields and buttons to an app::HorizonPanel, which holds the
 * values as strings and does the work. Each action first copies the fields into the panel and lets
 * the panel act. It then copies the panel's values back, so the fields show what the panel kept,
 * and emits ProfileChanged when a profile was computed or loaded or the show check changed. A
 * calculation's job runs on a worker thread while RunWithProgress spins a local event loop behind
 * a progress dialog, the two sharing only atomics.
 */
#include "gui/horizon_window.h"

#include <QEventLoop>
#include <QGridLayout>
#include <QProgressDialog>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <thread>

#include "astro/format.h"
#include "gui/qt_text.h"
#include "terrain/terrain_texts.h"

namespace lumtar::gui {

HorizonWindow::HorizonWindow(model::Model& model, platform::Ui& ui,
                             QWidget* parent)
    : QWidget(parent), model_(model), panel_(model, ui) {
  auto* column = new QVBoxLayout(this);
  title_ = new QLabel(this);
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  column->addWidget(title_);
  auto* grid = new QGridLayout;
  // Each row puts a caption in column 0 and its field in column 1. The buddy lets the caption's
  // mnemonic focus the field, and the minimum width holds about twelve digits.
  const auto row = [&](int r, QLabel*& label, QLineEdit*& edit) {
    label = new QLabel(this);
    edit = new QLineEdit(this);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance('0') * 12);
    label->setBuddy(edit);
    grid->addWidget(label, r, 0);
    grid->addWidget(edit, r, 1);
  };
  row(0, latitude_label_, latitude_);
  row(1, longitude_label_, longitude_);
  row(2, pedestal_label_, pedestal_);
  row(3, min_label_, min_distance_);
  row(4, max_label_, max_distance_);
  min_note_ = new QLabel(this);
  // The note sits in column 2 of row 3, beside the minimum distance field.
  grid->addWidget(min_note_, 3, 2);
  column->addLayout(grid);
  earth_ = new QCheckBox(this);
  column->addWidget(earth_);
  central_ = new QLabel(this);
  column->addWidget(central_);
  start_ = new QPushButton(this);
  load_ = new QPushButton(this);
  show_ = new QCheckBox(this);
  column->addWidget(start_);
  column->addWidget(load_);
  column->addWidget(show_);
  column->addStretch(1);
  connect(start_, &QPushButton::clicked, this,
          &HorizonWindow::StartCalculation);
  connect(load_, &QPushButton::clicked, this, &HorizonWindow::LoadProfile);
  // The fields are pushed first so that the panel judges the current input. The check box then
  // takes the state SetShowProfile returns, not the click.
  connect(show_, &QCheckBox::clicked, this, [this](bool on) {
    FieldsToPanel();
    const bool shown = panel_.SetShowProfile(on);
    show_->setChecked(shown);
    FieldsFromPanel();
    emit ProfileChanged();
  });
  // The fields are filled before Retranslate, whose ShowCentralAltitude reads the panel's state.
  FieldsFromPanel();
  Retranslate();
}

void HorizonWindow::Retranslate() {
  const texts::Language lang = model_.Language;
  title_->setText(Text(texts::kHorizonPanelTitle, lang));
  setWindowTitle(Text(texts::kHorizonPanelTitle, lang));
  latitude_label_->setText(Text(texts::kLatitudeLabel, lang));
  longitude_label_->setText(Text(texts::kLongitudeLabel, lang));
  pedestal_label_->setText(Text(texts::kPedestalLabel, lang));
  min_label_->setText(Text(texts::kMinDistanceLabel, lang));
  min_note_->setText(Text(texts::kMinimumNote, lang));
  max_label_->setText(Text(texts::kMaxDistanceLabel, lang));
  start_->setText(Text(texts::kStartCalculation, lang));
  load_->setText(Text(texts::kLoadNewProfile, lang));
  show_->setText(Text(texts::kShowProfile, lang));
  earth_->setText(Text(texts::kEarthCurvatureToggle, lang));
  // The fields keep what the user typed; only the captions change.
  ShowCentralAltitude();
}

void HorizonWindow::Restore(
    const std::optional<terrain::HorizonProfile>& profile, bool show) {
  panel_.Restore(profile, show);
  show_->setChecked(panel_.show_profile());
}

std::vector<tables::HorizonPoint> SkylinePoints(
    const std::optional<terrain::HorizonProfile>& profile, bool show) {
  std::vector<tables::HorizonPoint> points;
  if (!profile || !show) return points;
  // Each entry becomes an azimuth and elevation point. The point at 180 degrees repeats the first
  // entry's elevation, closing the line.
  for (const terrain::ProfileEntry& e : profile->entries)
    points.push_back({e.azimuth_deg, e.elevation_deg});
  points.push_back({180.0, profile->entries[0].elevation_deg});
  return points;
}

void HorizonWindow::FieldsToPanel() {
  panel_.latitude = latitude_->text().toStdString();
  panel_.longitude = longitude_->text().toStdString();
  panel_.pedestal = pedestal_->text().toStdString();
  panel_.min_distance = min_distance_->text().toStdString();
  panel_.max_distance = max_distance_->text().toStdString();
  panel_.earth_curvature = earth_->isChecked();
}

void HorizonWindow::FieldsFromPanel() {
  latitude_->setText(Q(panel_.latitude));
  longitude_->setText(Q(panel_.longitude));
  pedestal_->setText(Q(panel_.pedestal));
  min_distance_->setText(Q(panel_.min_distance));
  max_distance_->setText(Q(panel_.max_distance));
  earth_->setChecked(panel_.earth_curvature);
  ShowCentralAltitude();
}

void HorizonWindow::ShowCentralAltitude() {
  QString altitude = Text(texts::kCentralAltitudeLabel, model_.Language);
  // The altitude is appended only when the panel has one; otherwise the caption stands alone.
  if (panel_.central_altitude())
    altitude += Q(astro::FormatRoundedInteger(*panel_.central_altitude()));
  central_->setText(altitude);
}

void HorizonWindow::StartCalculation() {
  FieldsToPanel();
  // The panel hands over its job and label. The callback's result tells it whether the job ran to
  // the end or was cancelled.
  const bool computed = panel_.StartCalculation(
      [this](const app::HorizonPanel::Job& job, const std::string& label) {
        return RunWithProgress(job, Q(label));
      });
  FieldsFromPanel();
  if (computed) emit ProfileChanged();
}

void HorizonWindow::LoadProfile() {
  FieldsToPanel();
  const bool loaded = panel_.LoadProfile();
  FieldsFromPanel();
  if (loaded) emit ProfileChanged();
}

bool HorizonWindow::RunWithProgress(const app::HorizonPanel::Job& job,
                                    const QString& label) {
  // Both threads touch these flags. The worker writes fraction and finished, and the timer on the
  // GUI thread sets cancel.
  std::atomic<double> fraction{0};
  std::atomic<bool> cancel{false};
  std::atomic<bool> finished{false};
  QProgressDialog dialog(
      label, Text(texts::kCancelButton, model_.Language).remove('&'), 0, 1000,
      this);
  dialog.setWindowTitle(Text(texts::kHorizonPanelTitle, model_.Language));
  dialog.setWindowModality(Qt::WindowModal);
  // The dialog appears only when the job lasts over 300 ms. With auto reset and auto close off,
  // reaching 1000 neither resets nor hides it while the loop still runs.
  dialog.setMinimumDuration(300);
  dialog.setAutoReset(false);
  dialog.setAutoClose(false);
  QEventLoop loop;
  QTimer timer;
  // Every 30 ms the bar follows the worker; for example, a fraction of 0.25 shows 250 of 1000.
  timer.setInterval(30);
  // The dialog's Cancel (button, Escape) marks it cancelled; the worker
  // learns it at its next progress report.
  connect(&timer, &QTimer::timeout, &dialog, [&] {
    if (dialog.wasCanceled()) cancel = true;
    if (!cancel.load())
      dialog.setValue(static_cast<int>(fraction.load() * 1000));
    if (finished.load()) loop.quit();
  });
  std::thread worker([&] {
    // The job reports through this callback, and a false return asks it to stop. Finished is set
    // only after the job returns.
    job([&](double f) {
      fraction = f;
      return !cancel.load();
    });
    finished = true;
  });
  timer.start();
  // A cancel does not quit the loop, which ends only once the job has returned. The join after it
  // keeps the locals the worker refers to alive until it is done.
  loop.exec();
  timer.stop();
  worker.join();
  // A cancel counts even when it came after the timer's last tick.
  const bool completed = !cancel.load() && !dialog.wasCanceled();
  dialog.close();
  return completed;
}

}  // namespace lumtar::gui

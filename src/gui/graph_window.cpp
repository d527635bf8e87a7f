/*
 * Shows either the equation-of-time graph or a sun path diagram of the model's place, drawn in an
 * image beside a column of options, and saves or prints the same request. request_ holds the
 * graph's options: UpdateControls writes it into the controls, ReadOptions reads the controls back
 * into it, and Redraw does both before painting image_ at the view's size through
 * tables::DrawGraph. updating_ is set while the code itself changes the controls, so their change
 * signals start no redraw midway. Save and Print read the controls first, so files and prints
 * match what is shown.
 */
#include "gui/graph_window.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "app/graph_view.h"
#include "astro/field_readers.h"
#include "astro/format.h"
#include "gui/image_view.h"
#include "gui/qt_canvas.h"
#include "gui/qt_printer.h"
#include "gui/qt_text.h"
#include "texts/captions.h"
#include "texts/text_table.h"

namespace lumtar::gui {

namespace {

QString MenuText(texts::CaptionId caption, texts::Language lang) {
  return Q(texts::MenuCaption(caption, lang)).trimmed();
}

// The hour-line choices in minutes, in the order of the hour interval combo's items:
// UpdateControls finds the index of a value, and ReadOptions takes the value at an index.
constexpr int kIntervals[] = {60, 30, 20, 15};

}  // namespace

GraphWindow::GraphWindow(model::Model& model, platform::Ui& ui, QWidget* parent,
                         tables::GraphKind kind)
    : QWidget(parent), model_(model), ui_(ui) {
  setObjectName("GraphWindow");
  request_.kind = kind;
  // The plane of the sun path diagrams starts at the model's own place.
  request_.sun_path.plane.latitude = model_.parameters.Latitude;
  request_.sun_path.plane.longitude = model_.parameters.Longitude;
  // The longitude correction is the stored zone-time option.
  request_.eot.longitude_correction =
      model_.options.HourTimeKind == model::kHourTimeZone;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 4, 4, 4);
  image_view_ = new ImageView(image_, "GraphImage", {320, 240}, this);
  // The filter redraws at every resize of the view, so image_ follows the view's size.
  image_view_->installEventFilter(this);
  row->addWidget(image_view_, 1);
  auto* column = new QWidget(this);
  column->setFixedWidth(280);
  BuildPanel(column);
  row->addWidget(column);

  auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
  connect(f3, &QShortcut::activated, this, &GraphWindow::Print);
  resize(1200, 760);
  // Retranslate below ends in Redraw, whose ReadOptions would otherwise copy the values of
  // still-empty controls into request_.
  UpdateControls();  // the controls show the request before it is read
  Retranslate();
}

GraphWindow::~GraphWindow() = default;

QCheckBox* GraphWindow::AddRedrawingCheck(QWidget* parent, QLayout* layout,
                                          const char* name) {
  auto* c = new QCheckBox(parent);
  c->setObjectName(name);
  layout->addWidget(c);
  // Changes made by UpdateControls or Retranslate are skipped here through updating_; a user's
  // toggle redraws at once.
  connect(c, &QCheckBox::toggled, this, [this] {
    if (!updating_) Redraw();
  });
  return c;
}

QComboBox* GraphWindow::AddRedrawingCombo(QWidget* parent, const char* name,
                                          int items) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  // The items are added empty, and Retranslate gives them their texts.
  for (int i = 0; i < items; ++i) c->addItem(QString());
  connect(c, &QComboBox::currentIndexChanged, this, [this] {
    if (!updating_) Redraw();
  });
  return c;
}

void GraphWindow::BuildPanel(QWidget* column) {
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  BuildEotBox();
  layout->addWidget(file_box_);
  BuildPathBox();
  layout->addWidget(path_box_);
  BuildPlaneBox();
  layout->addWidget(plane_box_);
  BuildButtons(column, layout);
}

// The equation of time: the options of its plot file.
void GraphWindow::BuildEotBox() {
  file_box_ = new QGroupBox(this);
  auto* file_layout = new QVBoxLayout(file_box_);
  mirror_ = AddRedrawingCheck(file_box_, file_layout, "CheckSpiegeln");
  longitude_correction_ =
      AddRedrawingCheck(file_box_, file_layout, "CheckLaenge");
  longitude_correction_->setStyleSheet("QCheckBox { spacing: 4px; }");
  y_factor_label_ = new QLabel(file_box_);
  y_factor_ = new QLineEdit(file_box_);
  y_factor_->setObjectName("EditYFaktor");
  // The factor is read when the field loses focus, in eventFilter, not at each keystroke.
  y_factor_->installEventFilter(this);
  y_factor_label_->setBuddy(y_factor_);
  auto* factor_row = new QHBoxLayout;
  factor_row->addWidget(y_factor_label_, 1);
  factor_row->addWidget(y_factor_);
  y_factor_->setMaximumWidth(60);
  file_layout->addLayout(factor_row);
}

// The sun path diagrams: dates, hours, period, mean time and the shape.
void GraphWindow::BuildPathBox() {
  path_box_ = new QGroupBox(this);
  auto* path_layout = new QFormLayout(path_box_);
  dates_label_ = new QLabel(path_box_);
  path_layout->addRow(dates_label_,
                      dates_ = AddRedrawingCombo(path_box_, "ComboDaten", 3));
  hours_label_ = new QLabel(path_box_);
  path_layout->addRow(hours_label_, hour_interval_ = AddRedrawingCombo(
                                        path_box_, "ComboStunden", 4));
  period_label_ = new QLabel(path_box_);
  path_layout->addRow(period_label_, period_ = AddRedrawingCombo(
                                         path_box_, "ComboZeitraum", 3));
  auto* mean = new QVBoxLayout;
  mean_time_ = AddRedrawingCheck(path_box_, mean, "CheckMittlereZeit");
  path_layout->addRow(mean);
  shapes_ = new QButtonGroup(this);
  for (int s = 0; s < 2; ++s) {
    auto* r = new QRadioButton(path_box_);
    r->setObjectName(s == 0 ? "RadioKartesisch" : "RadioPolar");
    shapes_->addButton(r, s);
    path_layout->addRow(r);
  }
  // A shape click changes the graph kind rather than only redrawing, so the title and controls are
  // renewed too.
  connect(shapes_, &QButtonGroup::idClicked, this, [this](int s) {
    if (updating_) return;
    SetKind(s == 0 ? tables::GraphKind::kSunPathRect
                   : tables::GraphKind::kSunPathPolar);
  });
}

// The plane whose lit part and horizon the sun path diagrams show.
void GraphWindow::BuildPlaneBox() {
  plane_box_ = new QGroupBox(this);
  plane_box_->setObjectName("GroupEbene");
  plane_box_->setCheckable(true);
  // Unchecked before the toggle is connected, so building the box starts no redraw; its check is
  // the plane's enabled flag.
  plane_box_->setChecked(false);
  connect(plane_box_, &QGroupBox::toggled, this, [this] {
    if (!updating_) Redraw();
  });
  auto* plane_layout = new QFormLayout(plane_box_);
  QLineEdit** fields[] = {&plane_latitude_, &plane_longitude_,
                          &plane_declination_, &plane_inclination_};
  const char* names[] = {"EditEbeneBreite", "EditEbeneLaenge",
                         "EditEbeneAbweichung", "EditEbeneNeigung"};
  for (int i = 0; i < 4; ++i) {
    plane_labels_[i] = new QLabel(plane_box_);
    *fields[i] = new QLineEdit(plane_box_);
    (*fields[i])->setObjectName(names[i]);
    // The fields redraw on editingFinished, so a value is read when the user leaves the field or
    // presses Enter.
    connect(*fields[i], &QLineEdit::editingFinished, this, [this] {
      if (!updating_) Redraw();
    });
    plane_layout->addRow(plane_labels_[i], *fields[i]);
  }
}

void GraphWindow::BuildButtons(QWidget* column, QVBoxLayout* layout) {
  const auto add = [&](const char* name) {
    auto* b = new QPushButton(column);
    b->setObjectName(name);
    layout->addWidget(b);
    return b;
  };
  draw_button_ = add("BtnZeichnen");
  hpgl_button_ = add("BtnHpgl");
  dxf_button_ = add("BtnDxf");
  print_button_ = add("BtnDrucken");
  layout->addStretch();
  close_button_ = add("BtnSchliessen");
  connect(draw_button_, &QPushButton::clicked, this, &GraphWindow::Redraw);
  connect(hpgl_button_, &QPushButton::clicked, this, &GraphWindow::SaveHpgl);
  connect(dxf_button_, &QPushButton::clicked, this, &GraphWindow::SaveDxf);
  connect(print_button_, &QPushButton::clicked, this, &GraphWindow::Print);
  connect(close_button_, &QPushButton::clicked, this, &QWidget::close);
}

QRadioButton* GraphWindow::shape_button(int polar) const {
  // Id 0 is the Cartesian button and id 1 the polar one, as added in BuildPathBox.
  return qobject_cast<QRadioButton*>(shapes_->button(polar));
}

void GraphWindow::SetSkyline(std::vector<tables::HorizonPoint> skyline) {
  // The profile replaces any earlier one, and the diagram is drawn with it at once.
  request_.sun_path.horizon_profile = std::move(skyline);
  Redraw();
}

int GraphWindow::HelpContext() const {
  return app::GraphHelpContext(request_.kind);
}

void GraphWindow::SetKind(tables::GraphKind kind) {
  request_.kind = kind;
  UpdateControls();
  setWindowTitle(
      MenuText(app::GraphTitleCaption(kind), model_.Language).remove('&'));
  Redraw();
}

void GraphWindow::UpdateControls() {
  // Set for the whole update, so the controls' change signals below start no Redraw, which would
  // read half-updated controls.
  updating_ = true;
  const bool eot = request_.kind == tables::GraphKind::kEot;
  file_box_->setVisible(eot);
  path_box_->setVisible(!eot);
  plane_box_->setVisible(!eot);
  mirror_->setChecked(request_.eot.mirror);
  longitude_correction_->setChecked(request_.eot.longitude_correction);
  y_factor_->setText(Q(app::YFactorText(request_.eot.y_factor)));
  const tables::SunPathOptions& s = request_.sun_path;
  dates_->setCurrentIndex(s.dates_per_month - 1);
  // A minute value that is not in kIntervals shows item 0, 60 min.
  int interval = 0;
  for (int i = 0; i < 4; ++i)
    if (kIntervals[i] == s.hour_interval_min) interval = i;
  hour_interval_->setCurrentIndex(interval);
  period_->setCurrentIndex(static_cast<int>(s.period));
  mean_time_->setChecked(s.mean_time);
  // The shape buttons are left as they are for the equation of time, whose kind matches neither of
  // them.
  if (!eot)
    shapes_->button(request_.kind == tables::GraphKind::kSunPathPolar ? 1 : 0)
        ->setChecked(true);
  plane_box_->setChecked(s.plane.enabled);
  plane_latitude_->setText(Q(astro::FormatFixed(6, 2, s.plane.latitude)));
  plane_longitude_->setText(Q(astro::FormatFixed(7, 2, s.plane.longitude)));
  plane_declination_->setText(Q(astro::FormatFixed(6, 1, s.plane.declination)));
  plane_inclination_->setText(Q(astro::FormatFixed(6, 1, s.plane.inclination)));
  updating_ = false;
}

void GraphWindow::ReadOptions() {
  request_.eot.mirror = mirror_->isChecked();
  request_.eot.longitude_correction = longitude_correction_->isChecked();
  std::uint8_t& time_kind = model_.options.HourTimeKind;
  // A checked correction sets HourTimeKind to 1; unchecking it clears only that value, so another
  // stored kind, such as 2, survives.
  if (request_.eot.longitude_correction)
    time_kind = 1;
  else if (time_kind == 1)
    time_kind = 0;
  tables::SunPathOptions& s = request_.sun_path;
  s.dates_per_month = dates_->currentIndex() + 1;
  s.hour_interval_min = kIntervals[hour_interval_->currentIndex()];
  s.period = static_cast<tables::SunPathPeriod>(period_->currentIndex());
  s.mean_time = mean_time_->isChecked();
  s.plane.enabled = plane_box_->isChecked();
  // The plane's fields: a value that cannot be read or lies outside its
  // range is refused with the field's message; the field shows the value
  // kept, so that the message comes once.
  int i = 0;
  // i counts the calls, so the four reads below must stay in the order of plane_labels_.
  const auto read = [&](QLineEdit* e, double& value, double lo, double hi) {
    QString label = plane_labels_[i++]->text();
    label = label.remove('&').remove(':').trimmed();
    // An empty field shows the value kept again.
    if (e->text().trimmed().isEmpty()) return;
    const auto r = astro::ReadRealField(e->text().toStdString(), value,
                                        label.toStdString(), {lo, hi}, ui_,
                                        model_.Language);
    if (r.failed) {
      // On failure value is left unchanged, and the field gets it back formatted with two
      // decimals.
      e->setText(Q(astro::FormatFixed(6, 2, value)).trimmed());
      return;
    }
    value = r.value;
  };
  // A plane latitude of 95, for example, lies outside -90 to 90, so it is refused and the previous
  // latitude stays.
  read(plane_latitude_, s.plane.latitude, -90, 90);
  read(plane_longitude_, s.plane.longitude, -180, 180);
  read(plane_declination_, s.plane.declination, -180, 180);
  read(plane_inclination_, s.plane.inclination, 0, 180);
}

void GraphWindow::Redraw() {
  ReadOptions();
  // Showing the controls again after reading them puts back the kept values, such as a refused
  // field's old value, in their formatted form.
  UpdateControls();
  const QSize size = image_view_->size();
  // A collapsed view still gets a 1 x 1 image, so neither QImage nor the painter sees a zero size.
  image_ = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  image_.fill(Qt::white);
  {
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing);
    QtCanvas canvas(painter);
    // The axis labels stand left of the frame and the title above it.
    const int left = std::min(60, size.width() / 8);
    const int top = std::min(50, size.height() / 8);
    // For example, an 800 x 600 view gives left 60, top 50, width 800 - 60 - 30 = 710 and height
    // 600 - 50 - 20 = 530; for the equation of time the height becomes min(530, 710 * 6 / 10) =
    // 426.
    const int width = std::max(1, size.width() - left - 30);
    int height = std::max(1, size.height() - top - 20);
    // The texts of the equation-of-time graph grow with its height; a
    // graph higher than 0.6 of its width would push its title out.
    if (request_.kind == tables::GraphKind::kEot)
      height = std::min(height, width * 6 / 10);
    tables::DrawGraph(
        canvas, model_, request_,
        {.left = left, .top = top, .width = width, .height = height}, true);
  }
  image_view_->update();
  // Days without sunset are said once for a diagram of a latitude and its
  // dates, not at every redraw.
  if (request_.kind != tables::GraphKind::kEot) {
    const tables::SunPathOptions& s = request_.sun_path;
    // The key covers latitude, year, dates per month and period, so a change in any of them warns
    // again.
    const WarningKey key{model_.parameters.Latitude, model_.parameters.Year,
                         s.dates_per_month, static_cast<int>(s.period)};
    if (key != warned_for_) {
      warned_for_ = key;
      app::WarnWhenTheSunNeverSets(model_, request_, ui_);
    }
  }
}

bool GraphWindow::eventFilter(QObject* watched, QEvent* event) {
  // The event is not consumed, so the view still gets the resize after the redraw.
  if (watched == image_view_ && event->type() == QEvent::Resize) Redraw();
  if (watched == y_factor_ && event->type() == QEvent::FocusOut && !updating_) {
    std::string text = y_factor_->text().toStdString();
    // ReadYFactor reads the factor into request_, and the field then shows the text it leaves.
    app::ReadYFactor(text, request_.eot.y_factor, ui_, model_.Language);
    updating_ = true;
    y_factor_->setText(Q(text));
    updating_ = false;
  }
  return QWidget::eventFilter(watched, event);
}

void GraphWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
}

void GraphWindow::Retranslate() {
  const texts::Language lang = model_.Language;
  updating_ = true;
  setWindowTitle(
      MenuText(app::GraphTitleCaption(request_.kind), lang).remove('&'));
  file_box_->setTitle(Text(texts::kSaveGraphAsFile, lang));
  mirror_->setText(Text(texts::kMirrorGraph, lang).trimmed());
  // The long caption of the correction wraps over two lines.
  QString correction = Text(texts::kAddZoneCorrection, lang).trimmed();
  // The first space at or after the middle becomes a line break: in a 30-character caption the
  // search starts at index 15, and a caption without such a space stays on one line.
  const int middle = correction.indexOf(' ', correction.size() / 2);
  if (middle > 0) correction[middle] = '\n';
  longitude_correction_->setText(correction);
  y_factor_label_->setText(Text(texts::kMagnificationY, lang).trimmed());
  path_box_->setTitle(Text(texts::kSunPathBox, lang));
  dates_label_->setText(Text(texts::kZodiacDateLines, lang));
  for (int i = 0; i < 3; ++i)
    dates_->setItemText(i,
                        Text(texts::kFirstDateLineChoice + i, lang).trimmed());
  hours_label_->setText(Text(texts::kHourLinesBox, lang).trimmed());
  for (int i = 0; i < 4; ++i)
    hour_interval_->setItemText(i, QString::number(kIntervals[i]) + " min");
  period_label_->setText(Text(texts::kPeriodBox, lang).trimmed());
  for (int i = 0; i < 3; ++i)
    period_->setItemText(i,
                         Text(texts::kFirstPeriodChoice + i, lang).trimmed());
  mean_time_->setText(Text(texts::kHoursWithEot, lang));
  shapes_->button(0)->setText(Text(texts::kCartesianCoordinates, lang));
  shapes_->button(1)->setText(Text(texts::kPolarCoordinates, lang));
  plane_box_->setTitle(Text(texts::kSunshineOnPlane, lang));
  plane_labels_[0]->setText(Text(texts::kLatitudeName, lang));
  plane_labels_[1]->setText(Text(texts::kLongitudeName, lang));
  plane_labels_[2]->setText(Text(texts::kWallDeclinationLabel, lang));
  plane_labels_[3]->setText(Text(texts::kInclinationLabel, lang));
  draw_button_->setText(Text(texts::kDrawButton, lang));
  hpgl_button_->setText(Text(texts::kSaveGraphAsHpgl, lang));
  dxf_button_->setText(Text(texts::kSaveGraphAsDxf, lang));
  print_button_->setText(Text(texts::kPrintButton, lang));
  close_button_->setText(Text(texts::kCloseWindowButton, lang).trimmed());
  updating_ = false;
  UpdateControls();
  Redraw();  // the month names and texts of the graph
}

void GraphWindow::Save(output::HpglMode mode) {
  ReadOptions();
  // The wait cursor covers the whole of SaveGraphAs and is restored once it returns.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  app::SaveGraphAs(model_, request_, mode, ui_);
  QGuiApplication::restoreOverrideCursor();
}

void GraphWindow::SaveHpgl() { Save(output::HpglMode::kHpgl); }
void GraphWindow::SaveDxf() { Save(output::HpglMode::kForDxf); }

std::unique_ptr<platform::Printer> GraphWindow::MakePrinter() {
  // A set printer_source_ replaces the printer choice; otherwise ChoosePrinter is called with
  // landscape orientation.
  if (printer_source_) return printer_source_();
  return ChoosePrinter(ProgramQPrinter(), platform::Orientation::kLandscape,
                       this);
}

void GraphWindow::Print() {
  ReadOptions();
  // Nothing is printed when no printer is returned.
  if (auto printer = MakePrinter())
    app::PrintGraph(model_, request_, *printer, ui_);
}

void GraphWindow::closeEvent(QCloseEvent* event) {
  // Listeners get Closing while the window is still open; the close is always accepted.
  emit Closing();
  event->accept();
}

}  // namespace lumtar::gui

/*
 * Shows a dial construction drawn into an image, with a column of buttons, a context menu, and
 * stacked pages for the angle table and the style information. Redraw sizes the model's image,
 * draws the construction or the family chart into a QImage through a canvas, and keeps the
 * resulting status. The image's overlay then adds the shadow preview, status texts and placement
 * markers on each repaint. Clicks place the origin or the label box, and wheel turns zoom with at
 * most one pending redraw. UpdateControls derives every enabled and visible state from
 * app::ControlsFor, together with chart_shown_. Redraw, UpdateShadow and PaintOverlay share
 * last_status_, the shadow point or mark, placing_hint_ and opening_origin_.
 */
#include "gui/construction_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "app/construction_lists.h"
#include "app/construction_view.h"
#include "app/graph_view.h"
#include "app/sun_lines.h"
#include "gui/qt_canvas.h"
#include "gui/qt_text.h"
#include "output/markers.h"
#include "texts/text_names.h"
#include "texts/text_table.h"

namespace lumtar::gui {

namespace {

// A menu text without its accelerator and surrounding blanks.
QString Plain(texts::TextId id, texts::Language lang) {
  return Q(texts::TextById(id, lang)).trimmed();
}

// Creates a named button in the column; its caption is set later by Retranslate.
QPushButton* AddButton(QWidget* parent, QVBoxLayout* layout, const char* name) {
  auto* b = new QPushButton(parent);
  b->setObjectName(name);
  layout->addWidget(b);
  return b;
}

}  // namespace

ConstructionWindow::ConstructionWindow(model::Model& model, platform::Ui& ui,
                                       QWidget* parent)
    : QWidget(parent), model_(model), ui_(ui) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(2, 2, 2, 2);
  auto* row = new QHBoxLayout;
  outer->addLayout(row, 1);

  // The image is the first page added, so it is the one shown when the window opens.
  stack_ = new QStackedWidget(this);
  image_ = new ConstructionImage(stack_);
  angle_panel_ = new AngleTablePanel(model_, stack_);
  style_panel_ = new StyleInfoPanel(model_, stack_);
  stack_->addWidget(image_);
  stack_->addWidget(angle_panel_);
  stack_->addWidget(style_panel_);
  row->addWidget(stack_, 1);

  auto* column = new QWidget(this);
  column->setFixedWidth(216);
  BuildButtons(column);
  row->addWidget(column);

  warning_ = new QLabel(this);
  warning_->setStyleSheet("color: #800000");
  outer->addWidget(warning_);

  BuildMenu();

  // The overlay is painted over the finished image on every repaint, so markers and texts change
  // without a Redraw.
  image_->SetOverlay([this](QPainter& p) { PaintOverlay(p); });
  connect(image_, &ConstructionImage::Clicked, this,
          &ConstructionWindow::OnClick);
  connect(image_, &ConstructionImage::Wheel, this,
          &ConstructionWindow::OnWheel);
  // A resize redraws, so the image always matches the widget's size.
  connect(image_, &ConstructionImage::Resized, this,
          &ConstructionWindow::Redraw);
  // Toggling the longitude correction reruns ShowAngleTable, so the table shows the new values.
  connect(angle_panel_, &AngleTablePanel::LongitudeCorrectionToggled, this,
          &ConstructionWindow::ShowAngleTable);
  connect(angle_panel_, &AngleTablePanel::PrintRequested, this,
          &ConstructionWindow::Print);
  connect(angle_panel_, &AngleTablePanel::CloseRequested, this,
          [this] { ShowPage(image_); });
  connect(style_panel_, &StyleInfoPanel::PrintRequested, this, [this] {
    // The graph prints on a landscape page, the lines upright.
    const bool graph = style_panel_->graph_shown();
    // With no printer chosen, nothing is printed.
    auto printer = MakePrinter(graph);
    if (!printer) return;
    if (graph)
      app::PrintGraph(model_, style_panel_->graph_request(), *printer, ui_);
    else
      app::PrintStyleInformation(style_panel_->lines(), *printer, ui_,
                                 model_.Language);
  });
  connect(style_panel_, &StyleInfoPanel::CloseRequested, this,
          [this] { ShowPage(image_); });
  // save_panel_ and shadow_ are created in BuildButtons, which runs above, so these connections
  // find them.
  connect(save_panel_, &SavePanel::ContinueRequested, this,
          &ConstructionWindow::OnSave);
  connect(shadow_, &ShadowPreview::MomentChanged, this, [this] {
    UpdateShadow();
    image_->update();
  });

  resize(1200, 800);
  // Placed with the image's size before layout; Redraw places it again at the real size while
  // opening_origin_ stays set.
  app::PlaceOnOpening(model_, image_->width(), image_->height());
  // The image has its real size only once the window is laid out: the
  // opening place follows it until the user picks one.
  opening_origin_ = model_.window.OriginPicked;
  // Retranslate redraws only when the window is visible, so the constructor draws once itself.
  Retranslate();
  Redraw();
  CheckSunLines();
}

ConstructionWindow::~ConstructionWindow() = default;

void ConstructionWindow::BuildButtons(QWidget* column) {
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  display_button_ = AddButton(column, layout, "bitBtnZeichne");
  grid_button_ = AddButton(column, layout, "BitBtnNetz");
  auto* zoom = new QHBoxLayout;
  // The caption is the minus sign U+2212, not a hyphen.
  zoom_in_button_ = new QPushButton("+", column);
  zoom_in_button_->setObjectName("BBtnZoomIn");
  zoom_out_button_ = new QPushButton("\u2212", column);
  zoom_out_button_->setObjectName("BitBtnOut");
  zoom->addWidget(zoom_in_button_);
  zoom->addWidget(zoom_out_button_);
  layout->addLayout(zoom);
  print_button_ = AddButton(column, layout, "BitBtn3");
  auto* saves = new QHBoxLayout;
  hpgl_button_ = new QPushButton("HPGL", column);
  hpgl_button_->setObjectName("BitBtn2");
  dxf_button_ = new QPushButton("DXF", column);
  dxf_button_->setObjectName("BitBtn1");
  coordinates_button_ = new QPushButton("x, y", column);
  coordinates_button_->setObjectName("BitBtn5");
  saves->addWidget(hpgl_button_);
  saves->addWidget(dxf_button_);
  saves->addWidget(coordinates_button_);
  layout->addLayout(saves);
  drawing_button_ = new QPushButton("SVG, PDF, PNG", column);
  drawing_button_->setObjectName("BtnDrawingFile");
  auto* formats = new QMenu(drawing_button_);
  // Each of the three formats gets its own menu entry, leading to SaveDrawingAs.
  for (const DrawingFormat f :
       {DrawingFormat::kSvg, DrawingFormat::kPdf, DrawingFormat::kPng}) {
    connect(formats->addAction(DrawingExtension(f).toUpper()),
            &QAction::triggered, this, [this, f] { SaveDrawingAs(f); });
  }
  drawing_button_->setMenu(formats);
  layout->addWidget(drawing_button_);
  // One above the other: the German captions need the whole width.
  auto* data = new QVBoxLayout;
  // The save and load captions take the first two words of the menu text, for example "Load
  // Sundial Data from..." becomes "Load Sundial"; the full text and the hint go to the tooltip.
  save_data_button_ = new QPushButton(column);
  save_data_button_->setObjectName("BtnSaveC");
  save_data_button_->setIcon(
      style()->standardIcon(QStyle::SP_DialogSaveButton));
  load_data_button_ = new QPushButton(column);
  load_data_button_->setObjectName("BtnLoadC");
  load_data_button_->setIcon(
      style()->standardIcon(QStyle::SP_DialogOpenButton));
  data->addWidget(save_data_button_);
  data->addWidget(load_data_button_);
  layout->addLayout(data);
  angles_button_ = AddButton(column, layout, "BitBtnWinkel");
  style_info_button_ = AddButton(column, layout, "BitBtnStabInfo");
  parameters_button_ = AddButton(column, layout, "BtBtnParms");
  photo_button_ = AddButton(column, layout, "BtBtnZeigen");
  colours_button_ = AddButton(column, layout, "BtnColours");
  chart_button_ = AddButton(column, layout, "BtnKorrekturtabelle");

  coastlines_ = new QCheckBox(column);
  borders_ = new QCheckBox(column);
  layout->addWidget(coastlines_);
  layout->addWidget(borders_);
  map_scale_ = new QSlider(Qt::Horizontal, column);
  // The slider works on a log scale: MapScale = round(e^(position/10)). Position 16 gives 5, 50
  // gives 148, and 180 gives 65659969.
  map_scale_->setRange(16, 180);
  map_scale_label_ = new QLabel(column);
  layout->addWidget(map_scale_);
  layout->addWidget(map_scale_label_);

  save_panel_ = new SavePanel(model_, column);
  layout->addWidget(save_panel_);
  layout->addStretch();
  shadow_ = new ShadowPreview(model_, column);
  layout->addWidget(shadow_);
  ConnectButtons();
}

void ConstructionWindow::ConnectButtons() {
  connect(display_button_, &QPushButton::clicked, this,
          &ConstructionWindow::Display);
  connect(grid_button_, &QPushButton::clicked, this,
          &ConstructionWindow::DisplayWithGrid);
  connect(zoom_in_button_, &QPushButton::clicked, this,
          &ConstructionWindow::ZoomIn);
  connect(zoom_out_button_, &QPushButton::clicked, this,
          &ConstructionWindow::ZoomOut);
  connect(print_button_, &QPushButton::clicked, this,
          &ConstructionWindow::Print);
  connect(hpgl_button_, &QPushButton::clicked, this,
          &ConstructionWindow::SaveHpgl);
  connect(dxf_button_, &QPushButton::clicked, this,
          &ConstructionWindow::SaveDxf);
  connect(coordinates_button_, &QPushButton::clicked, this,
          &ConstructionWindow::SaveCoordinates);
  connect(save_data_button_, &QPushButton::clicked, this,
          &ConstructionWindow::SaveConstructionData);
  connect(load_data_button_, &QPushButton::clicked, this,
          &ConstructionWindow::LoadConstructionData);
  connect(angles_button_, &QPushButton::clicked, this,
          &ConstructionWindow::ShowAngleTable);
  connect(style_info_button_, &QPushButton::clicked, this,
          &ConstructionWindow::ShowStyleInformation);
  connect(parameters_button_, &QPushButton::clicked, this,
          &ConstructionWindow::ParametersRequested);
  connect(photo_button_, &QPushButton::clicked, this,
          &ConstructionWindow::ImageRequested);
  connect(colours_button_, &QPushButton::clicked, this,
          &ConstructionWindow::ColoursRequested);
  connect(chart_button_, &QPushButton::clicked, this,
          &ConstructionWindow::ToggleChart);
  connect(coastlines_, &QCheckBox::toggled, this, [this](bool on) {
    // Each check box writes its flag into the model and redraws at once.
    model_.ShowCoastlines = on;
    Redraw();
  });
  connect(borders_, &QCheckBox::toggled, this, [this](bool on) {
    model_.ShowBorders = on;
    Redraw();
  });
  connect(map_scale_, &QSlider::valueChanged, this, [this](int position) {
    model_.values.MapScale =
        static_cast<std::int32_t>(std::lround(std::exp(position / 10.0)));
    map_scale_label_->setText(QString::number(model_.values.MapScale));
    Redraw();
  });
}

void ConstructionWindow::BuildMenu() {
  menu_ = new QMenu(this);
  // Adds a blank entry wired to a member slot; Retranslate fills in the texts.
  const auto add = [this](auto slot) {
    QAction* a = menu_->addAction(QString());
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  redraw_action_ = add(&ConstructionWindow::Display);
  grid_action_ = add(&ConstructionWindow::DisplayWithGrid);
  zoom_in_action_ = add(&ConstructionWindow::ZoomIn);
  zoom_out_action_ = add(&ConstructionWindow::ZoomOut);
  menu_->addSeparator();
  // The two scale entries are exclusive: display like the printout or like the saved file.
  auto* scale = new QActionGroup(this);
  print_like_action_ = menu_->addAction(QString());
  a3_action_ = menu_->addAction(QString());
  for (QAction* a : {print_like_action_, a3_action_}) {
    a->setCheckable(true);
    scale->addAction(a);
  }
  connect(print_like_action_, &QAction::triggered, this,
          [this] { SetPrintLikeScreen(true); });
  connect(a3_action_, &QAction::triggered, this,
          [this] { SetPrintLikeScreen(false); });
  menu_->addSeparator();
  print_action_ = add(&ConstructionWindow::Print);
  hpgl_action_ = add(&ConstructionWindow::SaveHpgl);
  dxf_action_ = add(&ConstructionWindow::SaveDxf);
  save_data_action_ = add(&ConstructionWindow::SaveConstructionData);
  load_data_action_ = add(&ConstructionWindow::LoadConstructionData);
  menu_->addSeparator();
  style_action_ = add(&ConstructionWindow::ShowStyleInformation);
  pole_action_ = add(&ConstructionWindow::TogglePoleTriangle);
  foot_action_ = add(&ConstructionWindow::ToggleFootPointLines);
  // Their check marks are set from the model's options in UpdateControls.
  pole_action_->setCheckable(true);
  foot_action_->setCheckable(true);
}

void ConstructionWindow::Retranslate() {
  const texts::Language lang = model_.Language;
  setWindowTitle(Q(app::ConstructionCaption(model_)));
  display_button_->setText(Text(texts::kDisplayMenu, lang));
  grid_button_->setText(Text(texts::kDisplayWithGridMenu, lang));
  zoom_in_button_->setToolTip(Plain(texts::kZoomIn, lang));
  zoom_out_button_->setToolTip(Plain(texts::kZoomOut, lang));
  print_button_->setText(Text(texts::kPrintButton, lang));
  hpgl_button_->setToolTip(Plain(texts::kSaveAsHpgl, lang));
  dxf_button_->setToolTip(Plain(texts::kSaveAsDxf, lang));
  coordinates_button_->setToolTip(Plain(texts::kSaveCoordinatesButton, lang));
  drawing_button_->setToolTip(Q(texts::TextById(texts::kSaveDrawingAs, lang)) +
                              "SVG, PDF, PNG");
  const QString data_hint = Plain(texts::kConstructionDataHint, lang);
  save_data_button_->setText(
      Plain(texts::kSaveSundialData, lang).section(' ', 0, 1));
  // The tooltip holds the untruncated text and the hint, one per line.
  save_data_button_->setToolTip(Plain(texts::kSaveSundialData, lang) + "\n" +
                                data_hint);
  load_data_button_->setText(
      Plain(texts::kLoadSundialData, lang).section(' ', 0, 1));
  load_data_button_->setToolTip(Plain(texts::kLoadSundialData, lang) + "\n" +
                                data_hint);
  angles_button_->setText(Text(texts::kHourLinesMenu, lang));
  chart_button_->setText(Text(texts::kAltitudeCorrectionMenu, lang));
  style_info_button_->setText(Text(texts::kStyleInfoMenu, lang));
  parameters_button_->setText(Text(texts::kParameterMenu, lang));
  photo_button_->setText(Text(texts::kImageMenu, lang));
  colours_button_->setText(Text(texts::kColoursMenu, lang));
  coastlines_->setText(Text(texts::kCoastlines, lang));
  borders_->setText(Text(texts::kBorders, lang));

  redraw_action_->setText(Text(texts::kRedrawWithoutGrid, lang));
  grid_action_->setText(Text(texts::kDrawWithGrid, lang));
  zoom_in_action_->setText(Text(texts::kZoomIn, lang));
  zoom_out_action_->setText(Text(texts::kZoomOut, lang));
  print_like_action_->setText(Text(texts::kDisplayAsPrintout, lang));
  a3_action_->setText(Text(texts::kDisplayAsSavedFile, lang));
  print_action_->setText(Text(texts::kPrintButton, lang));
  hpgl_action_->setText(Text(texts::kSaveAsHpgl, lang));
  dxf_action_->setText(Text(texts::kSaveAsDxf, lang));
  save_data_action_->setText(Text(texts::kSaveSundialData, lang));
  load_data_action_->setText(Text(texts::kLoadSundialData, lang));
  style_action_->setText(Text(texts::kStyleInformation, lang));
  pole_action_->setText(Text(texts::kDrawPolarTriangle, lang));
  foot_action_->setText(Text(texts::kHourLinesToStyleOrigin, lang));

  image_->setToolTip(Q(app::ImageHint(model_)));
  angle_panel_->Retranslate();
  style_panel_->Retranslate();
  save_panel_->Retranslate();
  shadow_->Retranslate();
  UpdateControls();
  // The drawing's own texts follow the language at once.
  if (isVisible()) {
    Redraw();
    CheckSunLines();
  }
}

// Called from Retranslate and after an origin pick. Every state comes from ControlsFor, so a
// change of family is reflected here.
void ConstructionWindow::UpdateControls() {
  const app::ConstructionControls c = app::ControlsFor(model_);
  for (QPushButton* b : {grid_button_, zoom_in_button_, zoom_out_button_})
    b->setEnabled(c.zoom_and_grid);
  grid_action_->setEnabled(c.zoom_and_grid);
  zoom_in_action_->setEnabled(c.zoom_and_grid);
  zoom_out_action_->setEnabled(c.zoom_and_grid);
  style_info_button_->setEnabled(c.style_info);
  style_action_->setEnabled(c.style_info);
  angles_button_->setEnabled(c.angle_table);
  pole_action_->setEnabled(c.pole_triangle);
  foot_action_->setEnabled(c.pole_triangle);
  pole_action_->setChecked(model_.options.ShowPoleTriangle);
  foot_action_->setChecked(model_.options.HourLinesToFootPoint);
  // A family without a chart can't leave the chart shown behind its hidden button.
  if (!c.chart) chart_shown_ = false;
  chart_button_->setVisible(c.chart);
  // While the chart is shown, the coordinate, HPGL, DXF and drawing file exports are disabled.
  coordinates_button_->setEnabled(c.coordinates && !chart_shown_);
  for (QPushButton* b : {hpgl_button_, dxf_button_, drawing_button_})
    b->setEnabled(!chart_shown_);
  hpgl_action_->setEnabled(!chart_shown_);
  dxf_action_->setEnabled(!chart_shown_);
  print_like_action_->setChecked(model_.window.PrintLikeScreen);
  a3_action_->setChecked(!model_.window.PrintLikeScreen);
  coastlines_->setVisible(c.expert_panel);
  borders_->setVisible(c.expert_panel);
  {
    // The blockers stop these programmatic check changes from writing back into the model and
    // redrawing.
    const QSignalBlocker b1(coastlines_), b2(borders_);
    coastlines_->setChecked(model_.ShowCoastlines);
    borders_->setChecked(model_.ShowBorders);
  }
  const bool map = c.map_scale;
  map_scale_->setVisible(map);
  map_scale_label_->setVisible(map);
  if (map) {
    const QSignalBlocker block(map_scale_);
    // This inverts the slider's mapping: 10·ln(148) ≈ 49.97 gives position 50. A MapScale of 0 or
    // less counts as 1, which gives 0, clamped to the minimum 16.
    map_scale_->setValue(static_cast<int>(std::lround(
        10 * std::log(std::max<std::int32_t>(model_.values.MapScale, 1)))));
    map_scale_label_->setText(QString::number(model_.values.MapScale));
  }
  shadow_->setVisible(c.shadow_preview);
  const texts::Language lang = model_.Language;
  // While an origin is to be asked for or picked, the line shows the click hint only while
  // placing_hint_ is set, and is blank otherwise; the rest of the time it shows the image hint.
  warning_->setText(c.origin_question || c.pick_origin
                        ? (placing_hint_
                               ? Text(texts::kClickFixesGnomonOrText, lang)
                               : QString())
                        : Q(app::ImageHint(model_)));
}

int ConstructionWindow::HelpContext() const {
  return app::ConstructionHelpContext(model_);
}

void ConstructionWindow::Redraw() {
  const int w = image_->width();
  const int h = image_->height();
  // Until the user picks an origin, the opening origin follows the image's current size.
  if (opening_origin_) app::PlaceOpeningOrigin(model_, w, h);
  app::SetImageSize(model_, w, h);
  QImage& image = image_->image();
  // An empty widget gets an empty image and the status kRefused; nothing is drawn and no shadow is
  // computed.
  if (w < 1 || h < 1) {
    image = QImage();
    last_status_ = app::ConstructionStatus::kRefused;
    image_->update();
    return;
  }
  // The image is allocated again only when the size changes, then always cleared to white.
  if (image.size() != QSize(w, h)) image = QImage(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  ClearVectorUpperState();
  {
    QPainter painter(&image);
    QtCanvas qt_canvas(painter);
    VectorStateCanvas canvas(qt_canvas);
    dials::DrawTarget target{true, w, h};
    target.skyline = skyline_;
    // Only the construction fills outlines_; the chart leaves them as they were.
    last_status_ =
        chart_shown_
            ? app::DrawFamilyChart(canvas, model_, target, ui_)
            : app::DrawConstruction(canvas, model_, target, ui_, &outlines_);
    if (last_status_ == app::ConstructionStatus::kNotAvailable) {
      // The canvas's pending output is flushed first, so the centred notice is painted over it.
      qt_canvas.Flush();
      painter.setPen(Qt::darkGray);
      painter.drawText(QRect(0, 0, w, h), Qt::AlignCenter,
                       Q(app::NotAvailableText(model_)));
    }
  }
  // Computed after last_status_ is known, because UpdateShadow needs kDone.
  UpdateShadow();
  image_->update();
}

void ConstructionWindow::SetSkyline(std::vector<dials::SkylinePoint> skyline) {
  // An unchanged skyline does not redraw.
  if (skyline == skyline_) return;
  skyline_ = std::move(skyline);
  Redraw();
}

void ConstructionWindow::UpdateShadow() {
  // Both results are cleared first, and at most one of them is set below. The chart, a disabled
  // preview, a drawing that is not kDone, or no moment leave both empty.
  shadow_point_ = {};
  shadow_mark_.reset();
  if (chart_shown_ || !app::ControlsFor(model_).shadow_preview) return;
  if (last_status_ != app::ConstructionStatus::kDone) return;
  const auto moment = shadow_->Moment();
  if (!moment) return;
  const dials::DrawTarget target{true, image_->width(), image_->height()};
  // A family with a placer shows the mark of its instrument; the planar
  // dials their nodus and the rod's shadow.
  if (app::HasPlacedShadow(model_))
    shadow_mark_ = app::ComputeShadowMark(model_, target, *moment);
  else
    shadow_point_ = dials::ComputeShadowPoint(model_, target, *moment);
}

void ConstructionWindow::CheckSunLines() {
  no_sun_lines_reason_ = app::NoSunLinesReason(model_);
}

QString ConstructionWindow::ShadowStatus() const {
  // Text is given only when the preview is on and the point is valid but the sun is down at that
  // moment; otherwise the result is empty.
  if (!app::ControlsFor(model_).shadow_preview || !shadow_point_.valid ||
      shadow_point_.sun_up)
    return QString();
  return Text(texts::kNoShadowOnDial, model_.Language);
}

void ConstructionWindow::PaintOverlay(QPainter& painter) {
  const app::ConstructionControls c = app::ControlsFor(model_);
  if (c.shadow_preview) PaintShadow(painter, shadow_point_);
  // Said, not left to guess: no line of the sun on the sheet, or no
  // shadow at the moment of the preview.
  const QString status = ShadowStatus();
  // The reason is hidden while the chart is shown, since it concerns the construction only.
  const QString reason = no_sun_lines_reason_ && !chart_shown_
                             ? Q(*no_sun_lines_reason_)
                             : QString();
  if (!status.isEmpty() || !reason.isEmpty()) {
    painter.save();
    painter.setPen(QColor(128, 0, 0));
    const int line = painter.fontMetrics().height();
    // The reason is centred and wrapped across the whole image; the shadow status sits one line
    // below the top left corner.
    if (!reason.isEmpty())
      painter.drawText(QRect(0, 0, image_->width(), image_->height()),
                       Qt::AlignCenter | Qt::TextWordWrap, reason);
    if (!status.isEmpty()) painter.drawText(QPointF(10, 10 + line), status);
    painter.restore();
  }
  if (c.shadow_preview && shadow_mark_)
    PaintShadowMark(painter, *shadow_mark_,
                    Q(app::ShadowStatusText(*shadow_mark_, model_.Language)),
                    image_->width(), image_->height());
  {
    // Where the text block goes and how large it is, and the picked foot.
    painter.save();
    QtCanvas markers(painter);
    const model::ConstructionWindow& win = model_.window;
    // Each marker shows only where the family lets that point be picked and the user has picked
    // it.
    if (win.LabelBoxPicked && c.pick_label_box)
      output::LabelBoxMarker(markers,
                             {win.LabelBoxPoint.x, win.LabelBoxPoint.y},
                             image_->width(), model_.DialKind);
    if (win.OriginPicked && c.pick_origin)
      output::OriginMarker(markers, {win.OriginPoint.x, win.OriginPoint.y});
    markers.Flush();
    painter.restore();
  }
  const app::DialFamily* family = app::FindFamily(model_);
  // The hint appears near the family's foot point, 130 pixels to its left and about 30 below, only
  // while an origin pick is pending and the drawing succeeded.
  if (placing_hint_ && c.pick_origin && family != nullptr &&
      family->foot != nullptr &&
      last_status_ == app::ConstructionStatus::kDone) {
    const dials::Point o =
        family->foot(model_, {true, image_->width(), image_->height()});
    painter.setPen(QColor(128, 0, 0));
    painter.drawText(
        QPointF(o.x - 130, o.y + 30 + painter.fontMetrics().ascent()),
        Text(texts::kFixGnomonWithClick, model_.Language));
  }
}

void ConstructionWindow::OnClick(QPoint position, Qt::MouseButton button,
                                 Qt::KeyboardModifiers modifiers) {
  const app::ConstructionControls c = app::ControlsFor(model_);
  // The right button opens the context menu at the click and does nothing else.
  if (button == Qt::RightButton) {
    menu_->popup(image_->mapToGlobal(position));
    return;
  }
  if (button != Qt::LeftButton) return;
  // The wait cursor covers the redraw; every left click restores it before returning, including
  // those that changed nothing.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // Shift+click places the text box; Alt+click too, where the window
  // manager leaves it to the program (many take it to move windows).
  if (modifiers & (Qt::ShiftModifier | Qt::AltModifier)) {
    if (c.pick_label_box) {
      app::PickLabelBox(model_, position.x(), position.y());
      Redraw();
    }
  } else if (c.pick_origin) {
    // Picking an origin ends the opening placement, so Redraw no longer moves the origin with the
    // size, and it clears the hint.
    app::PickOrigin(model_, position.x(), position.y());
    opening_origin_ = false;
    placing_hint_ = false;
    UpdateControls();
    Redraw();
  }
  QGuiApplication::restoreOverrideCursor();
}

void ConstructionWindow::OnWheel(int delta) {
  if (!app::ControlsFor(model_).zoom_and_grid) return;
  // WheelZoom runs first on every event, so the zoom follows every turn. Three turns before the
  // event loop runs give three zoom steps but one Redraw.
  if (!app::WheelZoom(model_, delta) || wheel_redraw_pending_) return;
  // A wheel or touch pad sends its turns faster than a dial is drawn: the
  // zoom follows every turn at once, the image once per turn of the event
  // loop, at the zoom reached by then.
  wheel_redraw_pending_ = true;
  QTimer::singleShot(0, this, [this] {
    wheel_redraw_pending_ = false;
    Redraw();
  });
}

void ConstructionWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The caption is read again on every show, so it follows model changes made while the window was
  // hidden.
  setWindowTitle(Q(app::ConstructionCaption(model_)));
}

void ConstructionWindow::closeEvent(QCloseEvent* event) {
  // A closed window never reports the angle table as shown; the close is always accepted.
  angle_table_shown_ = false;
  emit Closing();
  event->accept();
}

void ConstructionWindow::ShowPage(QWidget* page) {
  stack_->setCurrentWidget(page);
  // angle_table_shown_ is true exactly while the angle table is the current page.
  angle_table_shown_ = page == angle_panel_;
}

}  // namespace lumtar::gui

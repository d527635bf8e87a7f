/*
 * Shows built-in JPEG sample pictures, decoded from Qt resources through output::DecodeJpeg, on a
 * three-page QStackedWidget. Page 0 holds the front picture, the thumbnail strip and the start
 * button; page 1 holds one picture with its caption; page 2 holds the SlideShow. The constructor
 * builds the pages in that order, picks the front picture, then fills the thumbnails one per
 * event-loop turn through LoadThumbnail. Pictures are decoded again each time they are shown; only
 * the built-in front image is kept, and own_front_ chooses between it and the program directory's
 * own picture. Captions come from each picture's kind-list entry in model_.Language.
 */
#include "gui/gallery.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/program_directory.h"
#include "gui/slide_show.h"
#include "model/catalogue.h"
#include "output/jpeg_image.h"
#include "texts/text_table.h"

namespace lumtar::gui {

namespace {

// The entry of the azimuthal dials in the dial kind list.
constexpr int kAzimuthalEntry = 5;
// Guards the entry number against a reorder of model::kKindEntries: the build fails if that
// entry's kind is not 'a'.
static_assert(model::kKindEntries[kAzimuthalEntry].kind == 'a');

// Row order matters: indexes 0 and 1 are the two front pictures, and ShowPictureOfKind opens the
// first listed picture of an entry.
constexpr GalleryPicture kPictures[] = {
    {"vertical_declining.jpg", 1},
    {"horizontal.jpg", 0},
    {"vertical_south.jpg", 1},
    {"vertical_east.jpg", 1},
    {"vertical_west_mean_time.jpg", 1},
    {"reclining.jpg", 2},
    {"horizontal_altitude_lines.jpg", 0},
    {"horizontal_temporal.jpg", 0},
    {"horizontal_sydney.jpg", 0},
    {"umbrella_horizontal.jpg", model::kUmbrellaEntry},
    {"umbrella_vertical.jpg", model::kUmbrellaEntry},
    {"shepherd.jpg", 6},
    {"hat.jpg", 6},
    {"cylinder_radial.jpg", 6},
    {"hidokei.jpg", 7},
    {"quadrant.jpg", 4},
    {"gunter_quadrant.jpg", 4},
    {"habermel_one.jpg", 4},
    {"habermel_two.jpg", 4},
    {"azimuthal_date.jpg", kAzimuthalEntry},
    {"azimuthal_zodiac.jpg", kAzimuthalEntry},
    {"azimuthal_stereographic.jpg", kAzimuthalEntry},
    {"azimuthal_horizontoscope.jpg", kAzimuthalEntry},
    {"ring_dial.jpg", 8},
    {"ring_dial_fixed.jpg", 8},
    {"compressed.jpg", 9},
    {"mean_time_cone.jpg", 10},
    {"mean_time_cone_wall.jpg", 10},
    {"sawyer_decliner.jpg", 11},
    {"peaucellier.jpg", 12},
};

constexpr int kThumbSize = 84;
constexpr int kFrontSize = 420;
constexpr int kPanelSize = 600;

// The QImage first wraps rgb's buffer without owning it, with rows packed at three bytes per pixel
// (a width of 100 gives a 300-byte stride), so it is copied before rgb goes away.
QImage ToQImage(const output::RgbImage& rgb) {
  QImage image(rgb.rgb.data(), rgb.width, rgb.height, rgb.width * 3,
               QImage::Format_RGB888);
  return image.copy();  // own the pixels
}

QImage DecodeBytes(const QByteArray& bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
  const auto rgb =
      output::DecodeJpeg({data, static_cast<std::size_t>(bytes.size())});
  // A failed decode gives a null image, which Fitted turns into a null pixmap.
  return rgb ? ToQImage(*rgb) : QImage();
}

QPixmap Fitted(const QImage& image, int side) {
  if (image.isNull()) return QPixmap();
  // Fits within a square of side, keeping the aspect ratio: an 800 x 600 picture at side 84
  // becomes 84 x 63.
  return QPixmap::fromImage(
      image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

std::span<const GalleryPicture> GalleryPictures() { return kPictures; }

QImage DecodeJpegFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QImage();
  return DecodeBytes(file.readAll());
}

QImage GalleryImage(const GalleryPicture& picture) {
  return DecodeJpegFile(QString(":/gallery/") + picture.file);
}

QString GalleryCaption(const GalleryPicture& picture,
                       texts::Language language) {
  const texts::TextId id = model::kKindEntries[picture.kind_entry].text_id;
  return QString::fromStdString(texts::TextById(id, language)).trimmed();
}

GalleryPanel::GalleryPanel(const model::Model& model, QWidget* parent)
    : QWidget(parent), model_(model) {
  setObjectName("GalleryPanel");
  setFocusPolicy(Qt::StrongFocus);
  pages_ = new QStackedWidget(this);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(pages_);
  pages_->addWidget(BuildFrontPage());
  pages_->addWidget(BuildPicturePage());
  show_ = new SlideShow(model_);
  // When the slide show stops, the panel goes back to the front page.
  connect(show_, &SlideShow::Stopped, this, [this] { ShowFront(); });
  // The pages must be added in this order, because the rest of the class switches between them by
  // index 0, 1 and 2.
  pages_->addWidget(show_);

  ChooseFrontPicture();
  ShowFront();
  Retranslate();
  // The thumbnails are decoded one per turn of the event loop, once the
  // window is up: the program shows its window without first decoding
  // every picture, and stays responsive while the strip fills.
  QTimer::singleShot(0, this, [this] { LoadThumbnail(0); });
}

// Front page: the front picture at a quarter of the free height, the
// thumbnail strip and the slide-show button below it.
QWidget* GalleryPanel::BuildFrontPage() {
  auto* front_page = new QWidget;
  auto* front_layout = new QVBoxLayout(front_page);
  front_ = new QLabel;
  front_->setObjectName("FrontPicture");
  front_->setAlignment(Qt::AlignCenter);
  front_->setCursor(Qt::PointingHandCursor);
  front_->installEventFilter(this);
  QScrollArea* strip = BuildThumbnailStrip();
  start_ = new QPushButton;
  start_->setObjectName("StartSlideShow");
  connect(start_, &QPushButton::clicked, this, &GalleryPanel::StartSlideShow);
  front_layout->addStretch(1);
  front_layout->addWidget(front_, 0, Qt::AlignHCenter);
  front_layout->addStretch(3);
  front_layout->addWidget(strip, 0, Qt::AlignHCenter);
  front_layout->addWidget(start_, 0, Qt::AlignHCenter);
  return front_page;
}

// One button per picture in a row that scrolls sideways when it is wider
// than the window; the icons come later (LoadThumbnail).
QScrollArea* GalleryPanel::BuildThumbnailStrip() {
  auto* strip = new QWidget;
  strip->setObjectName("ThumbnailStrip");
  auto* strip_layout = new QHBoxLayout(strip);
  strip_layout->setContentsMargins(2, 2, 2, 2);
  // Each button captures its index by value, so a click opens the picture at the same index in
  // kPictures.
  for (std::size_t i = 0; i < std::size(kPictures); ++i) {
    auto* b = new QToolButton;
    b->setIconSize(QSize(kThumbSize, kThumbSize));
    b->setAutoRaise(true);
    connect(b, &QToolButton::clicked, this,
            [this, i] { ShowPicture(static_cast<int>(i)); });
    strip_layout->addWidget(b);
    thumbs_.push_back(b);
  }
  auto* scroll = new QScrollArea;
  scroll->setWidget(strip);
  scroll->setFixedHeight(kThumbSize + 30);
  // adjustSize gives the strip its width from the buttons before that width bounds the scroll
  // area. The area is never wider than the strip plus 4 and never required to be wider than 1100,
  // so a long strip scrolls in a narrower area.
  strip->adjustSize();
  scroll->setMinimumWidth(std::min(strip->width() + 4, 1100));
  scroll->setMaximumWidth(strip->width() + 4);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFrameShape(QFrame::NoFrame);
  return scroll;
}

// Picture page: one picture in 600 x 600 with its caption and "X".
QWidget* GalleryPanel::BuildPicturePage() {
  auto* picture_page = new QWidget;
  auto* picture_layout = new QVBoxLayout(picture_page);
  auto* title_row = new QHBoxLayout;
  caption_ = new QLabel;
  caption_->setObjectName("PictureCaption");
  close_ = new QToolButton;
  close_->setText("X");
  connect(close_, &QToolButton::clicked, this, &GalleryPanel::ClosePicture);
  title_row->addWidget(caption_, 1);
  title_row->addWidget(close_);
  picture_ = new QLabel;
  picture_->setFixedSize(kPanelSize, kPanelSize);
  picture_->setAlignment(Qt::AlignCenter);
  picture_->setStyleSheet("background: white");
  auto* panel = new QWidget;
  panel->setFixedWidth(kPanelSize);
  auto* panel_layout = new QVBoxLayout(panel);
  panel_layout->setContentsMargins(0, 0, 0, 0);
  panel_layout->addLayout(title_row);
  panel_layout->addWidget(picture_);
  picture_layout->addStretch(1);
  picture_layout->addWidget(panel, 0, Qt::AlignHCenter);
  picture_layout->addStretch(2);
  return picture_page;
}

// The program directory's own "lumtar.jpg" is the front picture when it
// can be read; otherwise the first built-in one six times in ten.
void GalleryPanel::ChooseFrontPicture() {
  const auto own = app::ProgramDirectory() / "lumtar.jpg";
  // A missing or unreadable file gives a null image, and own_front_ then stays false.
  own_front_image_ = DecodeJpegFile(QString::fromStdString(own.string()));
  own_front_ = !own_front_image_.isNull();
  // bounded(10) yields 0 to 9, so the values 0 to 5 pick picture 0.
  front_index_ = QRandomGenerator::global()->bounded(10) < 6 ? 0 : 1;
}

void GalleryPanel::LoadThumbnail(std::size_t i) {
  // Ends the chain after the last button; thumbnails_loaded_ then equals the button count, which
  // thumbnails_ready checks.
  if (i >= thumbs_.size()) return;
  thumbs_[i]->setIcon(Fitted(GalleryImage(kPictures[i]), kThumbSize));
  thumbnails_loaded_ = i + 1;
  QTimer::singleShot(0, this, [this, i] { LoadThumbnail(i + 1); });
}

void GalleryPanel::Retranslate() {
  const texts::Language l = model_.Language;
  start_->setText(QString::fromUtf8(texts::RawText(texts::kStartGallery, l)));
  for (std::size_t i = 0; i < thumbs_.size(); ++i)
    thumbs_[i]->setToolTip(GalleryCaption(kPictures[i], l));
  // Only an open picture has a caption to translate; shown_ is -1 otherwise.
  if (shown_ >= 0) caption_->setText(GalleryCaption(kPictures[shown_], l));
  show_->Retranslate();
}

void GalleryPanel::ShowFront() {
  // The built-in picture is decoded only when its index has changed since the last decode, so
  // going back to the front page decodes nothing again.
  if (!own_front_ && front_image_index_ != front_index_) {
    front_image_ = GalleryImage(kPictures[front_index_]);
    front_image_index_ = front_index_;
  }
  front_->setPixmap(
      Fitted(own_front_ ? own_front_image_ : front_image_, kFrontSize));
  pages_->setCurrentIndex(0);
}

void GalleryPanel::SwitchFront() {
  // Once switched, the program directory's picture is not shown again, since nothing else sets
  // own_front_ back to true. From the own picture, the first click shows the built-in picture
  // other than the one drawn.
  own_front_ = false;
  front_index_ = 1 - front_index_;
  ShowFront();
}

void GalleryPanel::ShowPicture(int index) {
  // An index outside kPictures is ignored, and the current page stays.
  if (index < 0 || index >= static_cast<int>(std::size(kPictures))) return;
  show_->Stop();
  shown_ = index;
  picture_->setPixmap(Fitted(GalleryImage(kPictures[index]), kPanelSize));
  caption_->setText(GalleryCaption(kPictures[index], model_.Language));
  pages_->setCurrentIndex(1);
  // Focus lets Escape reach keyPressEvent and close the picture.
  setFocus();
}

void GalleryPanel::ShowPictureOfKind(int entry) {
  for (std::size_t i = 0; i < std::size(kPictures); ++i) {
    // The first match in gallery order wins; for example, kUmbrellaEntry opens
    // umbrella_horizontal.jpg.
    if (kPictures[i].kind_entry == entry) {
      ShowPicture(static_cast<int>(i));
      return;
    }
  }
  ClosePicture();
}

void GalleryPanel::ClosePicture() {
  shown_ = -1;
  ShowFront();
}

bool GalleryPanel::picture_open() const { return pages_->currentIndex() == 1; }

void GalleryPanel::StartSlideShow() {
  pages_->setCurrentIndex(2);
  show_->Start();
}

void GalleryPanel::StopSlideShow() {
  if (show_->running()) show_->Stop();
}

void GalleryPanel::keyPressEvent(QKeyEvent* event) {
  // Escape closes only the picture page; other keys, and Escape on other pages, go on to QWidget.
  if (event->key() == Qt::Key_Escape && picture_open()) {
    ClosePicture();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool GalleryPanel::eventFilter(QObject* watched, QEvent* event) {
  // A release on the front picture is consumed and switches it; presses pass on.
  if (watched == front_ && event->type() == QEvent::MouseButtonRelease) {
    SwitchFront();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace lumtar::gui

/*
 * Wraps a QPrinter as the platform printer, either one borrowed from the caller or one it owns for
 * PDF output. BeginDocument starts a QPainter on it, scales that painter so one unit is 0.1 mm,
 * and only then creates the QtCanvas that does the drawing. NewPage and EndDocument both make the
 * canvas draw its held-back lines before the page or document ends. WriteText lays plain text out
 * line by line, advancing text_y_ and starting a new page when the next line would not fit.
 * ProgramQPrinter keeps one printer for the whole program, and ChoosePrinter shows the print
 * dialog on it.
 */
#include "gui/qt_printer.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>

namespace lumtar::gui {
namespace {

// Text channel: 10-point Liberation Mono, as a line printer would give.
constexpr int kTextHeight = 35;   // 0.1 mm: 10 pt em height
// A page takes floor(page_height() / 42) lines. For example, a printable height of 2870 units fits
// 68 lines, because the 68th line still satisfies 68 * 42 = 2856 <= 2870.
constexpr int kTextLeading = 42;  // 0.1 mm between line tops
constexpr int kTextMargin = 0;

}  // namespace

QtPrinter::QtPrinter(QPrinter& printer) : printer_(printer) {}

// printer_ refers to *owned_, so owned_ has to be initialised first; the order in which the class
// declares the two members decides this.
QtPrinter::QtPrinter(const QString& pdf_path)
    : owned_(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      printer_(*owned_) {
  printer_.setOutputFormat(QPrinter::PdfFormat);
  printer_.setOutputFileName(pdf_path);
  printer_.setPageSize(QPageSize(QPageSize::A4));
}

QtPrinter::~QtPrinter() {
  if (active_) painter_.end();
}

void QtPrinter::SetOrientation(platform::Orientation orientation) {
  printer_.setPageOrientation(orientation == platform::Orientation::kLandscape
                                  ? QPageLayout::Landscape
                                  : QPageLayout::Portrait);
}

bool QtPrinter::BeginDocument(std::string_view title) {
  // A second call while the document is open succeeds and leaves the document name unchanged.
  if (active_) return true;
  printer_.setDocName(
      QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
  // If begin fails, active_ stays false and no canvas is created.
  if (!painter_.begin(&printer_)) return false;
  active_ = true;
  // The scale is set before the canvas is built, because the canvas picks its pen width from
  // whether the painter's transform is the identity.
  ApplyPageTransform();
  canvas_.emplace(painter_);
  text_y_ = kTextMargin;
  return true;
}

// The painter's origin is the printable area's corner; one unit is 0.1 mm.
void QtPrinter::ApplyPageTransform() {
  // Dividing dots per inch by 254 gives dots per 0.1 mm, since an inch is 25.4 mm. At 1200 dpi
  // that is about 4.72 dots per unit.
  const double dots_per_unit = printer_.resolution() / 254.0;
  painter_.resetTransform();
  painter_.scale(dots_per_unit, dots_per_unit);
}

void QtPrinter::NewPage() {
  if (!active_) return;
  // The held run is drawn first so that it lands on the page it belongs to.
  if (canvas_) canvas_->Flush();
  printer_.newPage();
  ApplyPageTransform();
  text_y_ = kTextMargin;
}

bool QtPrinter::EndDocument() {
  if (!active_) return false;
  // Destroying the canvas flushes it, and this has to happen while the painter is still active.
  canvas_.reset();  // draws what it still holds
  active_ = false;
  return painter_.end();
}

platform::Canvas& QtPrinter::canvas() {
  if (!canvas_) canvas_.emplace(painter_);
  return *canvas_;
}

int QtPrinter::page_width() const {
  const QRectF area = printer_.pageLayout().paintRect(QPageLayout::Millimeter);
  // Printable millimetres times ten, truncated: 190.57 mm gives 1905 units.
  return static_cast<int>(area.width() * 10.0);
}

int QtPrinter::page_height() const {
  const QRectF area = printer_.pageLayout().paintRect(QPageLayout::Millimeter);
  return static_cast<int>(area.height() * 10.0);
}

void QtPrinter::TextLine(const QString& line) {
  if (text_y_ + kTextLeading > page_height()) NewPage();
  platform::Font font;
  // The font is set again on every line, so the text keeps this face whatever the drawing code set
  // on the shared canvas in between.
  font.name = "Courier New";
  font.height = kTextHeight;
  canvas().SetFont(font);
  const QByteArray utf8 = line.toUtf8();
  canvas().Text(kTextMargin, text_y_,
                std::string_view(utf8.constData(),
                                 static_cast<std::size_t>(utf8.size())));
  text_y_ += kTextLeading;
}

bool QtPrinter::WriteText(std::string_view text) {
  // Text written without BeginDocument opens a document titled "Lumtar".
  if (!active_ && !BeginDocument("Lumtar")) return false;
  const QString all =
      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  QString line;
  for (const QChar c : all) {
    // A form feed prints any pending text and then breaks the page; no blank line is added.
    if (c == QLatin1Char('\f')) {
      if (!line.isEmpty()) TextLine(line);
      line.clear();
      NewPage();
    } else if (c == QLatin1Char('\n')) {
      // An empty line still advances text_y_, which is how blank lines appear.
      TextLine(line);
      line.clear();
    } else if (c != QLatin1Char('\r')) {
      line += c;
    }
  }
  // A last line without a newline is still printed.
  if (!line.isEmpty()) TextLine(line);
  return true;
}

QPrinter& ProgramQPrinter() {
  static QPrinter* printer = nullptr;
  if (printer == nullptr) {
    printer = new QPrinter(QPrinter::HighResolution);
    // Gone before the application, whose printing support it needs.
    qAddPostRoutine([] {
      delete printer;
      printer = nullptr;
    });
  }
  return *printer;
}

std::unique_ptr<platform::Printer> ChoosePrinter(
    QPrinter& printer, std::optional<platform::Orientation> orientation,
    QWidget* parent) {
  // Without an orientation the printer keeps the one it had from earlier use.
  if (orientation)
    printer.setPageOrientation(*orientation == platform::Orientation::kLandscape
                                   ? QPageLayout::Landscape
                                   : QPageLayout::Portrait);
  QPrintDialog dialog(&printer, parent);
  // Cancelling the dialog gives no printer.
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  // The QtPrinter borrows the program's printer and does not own it.
  return std::make_unique<QtPrinter>(printer);
}

}  // namespace lumtar::gui

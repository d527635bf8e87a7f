#include "gui/style_info_panel.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/image_view.h"
#include "gui/qt_canvas.h"
#include "gui/qt_text.h"
#include "texts/text_table.h"

namespace lumtar::gui {

StyleInfoPanel::StyleInfoPanel(model::Model& model, QWidget* parent)
    : QWidget(parent), model_(model) {
  auto* layout = new QVBoxLayout(this);
  title_ = new QLabel(this);
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  pages_ = new QStackedWidget(this);
  memo_ = new QPlainTextEdit(pages_);
  memo_->setReadOnly(true);
  memo_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  graph_ = new ImageView(graph_image_, "StyleGraph", {320, 200}, pages_);
  graph_->installEventFilter(this);
  pages_->addWidget(memo_);
  pages_->addWidget(graph_);
  print_ = new QPushButton(this);
  close_ = new QPushButton(this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(print_);
  buttons->addWidget(close_);
  layout->addWidget(title_);
  layout->addWidget(pages_, 1);
  layout->addLayout(buttons);
  connect(print_, &QPushButton::clicked, this, &StyleInfoPanel::PrintRequested);
  connect(close_, &QPushButton::clicked, this, &StyleInfoPanel::CloseRequested);
  Retranslate();
}

void StyleInfoPanel::Show(const std::vector<std::string>& lines) {
  lines_ = lines;
  graph_shown_ = false;
  QString text;
  for (const std::string& l : lines) text += Q(l) + "\n";
  memo_->setPlainText(text);
  pages_->setCurrentWidget(memo_);
}

void StyleInfoPanel::ShowGraph(const tables::GraphRequest& request) {
  lines_.clear();
  request_ = request;
  graph_shown_ = true;
  pages_->setCurrentWidget(graph_);
  DrawGraph();
}

void StyleInfoPanel::DrawGraph() {
  if (!graph_shown_) return;
  const QSize size = graph_->size().expandedTo(QSize(1, 1));
  graph_image_ = QImage(size, QImage::Format_RGB32);
  graph_image_.fill(Qt::white);
  {
    QPainter painter(&graph_image_);
    painter.setRenderHint(QPainter::Antialiasing);
    QtCanvas canvas(painter);
    // As in the graph window: room for the axis labels left and the title
    // above; the texts grow with the height, so the graph is kept lower
    // than 0.6 of its width.
    const int left = std::min(60, size.width() / 8);
    const int top = std::min(50, size.height() / 8);
    const int width = std::max(1, size.width() - left - 30);
    const int height =
        std::clamp(size.height() - top - 20, 1, std::max(1, width * 6 / 10));
    tables::DrawGraph(
        canvas, model_, request_,
        {.left = left, .top = top, .width = width, .height = height}, true);
  }
  graph_->update();
}

bool StyleInfoPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == graph_ && event->type() == QEvent::Resize) DrawGraph();
  return QWidget::eventFilter(watched, event);
}

void StyleInfoPanel::Retranslate() {
  const texts::Language lang = model_.Language;
  title_->setText(Q(texts::RawText(texts::kStyleInformationTitle, lang)));
  print_->setText(Q(texts::RawText(texts::kPrintInfoButton, lang)));
  close_->setText(Q(texts::RawText(texts::kCloseButton, lang)));
  DrawGraph();  // the month names and texts of the graph
}

}  // namespace lumtar::gui

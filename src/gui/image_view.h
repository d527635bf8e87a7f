#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace lumtar::gui {

// Shows an image that its window draws and keeps (a graph, a map): white
// paper with the image at the top-left corner. The window redraws the
// image and calls update().
class ImageView : public QWidget {
 public:
  ImageView(const QImage& image, const char* object_name, QSize minimum,
            QWidget* parent)
      : QWidget(parent), image_(image) {
    setObjectName(object_name);
    setMinimumSize(minimum);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawImage(0, 0, image_);
  }

 private:
  const QImage& image_;
};

}  // namespace lumtar::gui

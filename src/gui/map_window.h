#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

#include "model/model.h"
#include "output/plot_file.h"
#include "platform/printer.h"
#include "platform/ui.h"

namespace lumtar::gui {

// The world map page: the outline of coastlines and borders over the
// whole globe about the site's meridian, the site marked (app's map page).
// Its buttons print the map and save it as an HPGL or DXF plot of its own.
class MapWindow : public QWidget {
  Q_OBJECT

 public:
  MapWindow(model::Model& model, platform::Ui& ui, QWidget* parent = nullptr);

  void Retranslate();
  int HelpContext() const;
  void Redraw();
  void Print();
  void SaveHpgl();
  void SaveDxf();

  // Tests replace the printer dialog.
  using PrinterSource = std::function<std::unique_ptr<platform::Printer>()>;
  void SetPrinterSource(PrinterSource source) {
    printer_source_ = std::move(source);
  }
  const QImage& image() const { return image_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Save(output::HpglMode mode);

  model::Model& model_;
  platform::Ui& ui_;
  PrinterSource printer_source_;
  QWidget* image_view_;
  QImage image_;
};

}  // namespace lumtar::gui

#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "app/horizon_panel.h"
#include "gui/help.h"
#include "model/model.h"
#include "platform/ui.h"
#include "tables/sun_path.h"

namespace lumtar::gui {

// The profile panel "Calculation of a Horizon Profile": the centre, the
// pedestal and the two distances, "Start Calculation", "Load new profile"
// and "Show horizon profile". The rules live in app::HorizonPanel; the
// reading of grids and the sweep run on a worker thread while a progress
// dialog, which can cancel the sweep, keeps the window alive.
class HorizonWindow : public QWidget {
  Q_OBJECT

 public:
  HorizonWindow(model::Model& model, platform::Ui& ui,
                QWidget* parent = nullptr);

  app::HorizonPanel& panel() { return panel_; }
  // Takes a profile kept from an earlier panel and shows its state.
  void Restore(const std::optional<terrain::HorizonProfile>& profile,
               bool show);
  // Captions in the model's language; the fields keep their texts.
  void Retranslate();
  int HelpContext() const { return kHorizonHelpContext; }

  // The buttons' actions.
  void StartCalculation();
  void LoadProfile();

  // Runs `job` on a worker thread with a progress dialog that shows
  // `label`; false when the user cancelled.
  bool RunWithProgress(const app::HorizonPanel::Job& job, const QString& label);

  QLineEdit* latitude() const { return latitude_; }
  QLineEdit* longitude() const { return longitude_; }
  QLineEdit* pedestal() const { return pedestal_; }
  QLineEdit* min_distance() const { return min_distance_; }
  QLineEdit* max_distance() const { return max_distance_; }
  QPushButton* start_button() const { return start_; }
  QPushButton* load_button() const { return load_; }
  QCheckBox* show_check() const { return show_; }
  QCheckBox* earth_check() const { return earth_; }
  QLabel* central_altitude() const { return central_; }

 signals:
  // A profile was computed or loaded, or "show" changed.
  void ProfileChanged();

 private:
  void FieldsToPanel();
  void FieldsFromPanel();
  void ShowCentralAltitude();

  model::Model& model_;
  app::HorizonPanel panel_;
  QLabel* title_ = nullptr;
  QLabel* latitude_label_ = nullptr;
  QLabel* longitude_label_ = nullptr;
  QLabel* pedestal_label_ = nullptr;
  QLabel* min_label_ = nullptr;
  QLabel* min_note_ = nullptr;
  QLabel* max_label_ = nullptr;
  QLabel* central_ = nullptr;
  QLineEdit* latitude_ = nullptr;
  QLineEdit* longitude_ = nullptr;
  QLineEdit* pedestal_ = nullptr;
  QLineEdit* min_distance_ = nullptr;
  QLineEdit* max_distance_ = nullptr;
  QPushButton* start_ = nullptr;
  QPushButton* load_ = nullptr;
  QCheckBox* show_ = nullptr;
  QCheckBox* earth_ = nullptr;
};

// The skyline for the sun path diagrams: the profile's points from north to
// north, closed; none when there is no profile or it is not shown.
std::vector<tables::HorizonPoint> SkylinePoints(
    const std::optional<terrain::HorizonProfile>& profile, bool show);

}  // namespace lumtar::gui

#pragma once

#include <QAction>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QStackedWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "app/stored_state.h"
#include "gui/main_window_activity.h"
#include "gui/wizard.h"
#include "model/model.h"
#include "platform/ui.h"
#include "texts/text_names.h"

class QKeySequence;
class QPrinter;

namespace lumtar::gui {

class GalleryPanel;
class Help;

// The main window: menus and shortcuts, the wizard, the work area with one
// activity window at a time, the gallery while the work area is empty,
// the global switches (expert mode, language, hints, screen format) and
// help. `factories` makes the windows it opens.
// Moves (and if need be shrinks) a window so that it lies wholly inside
// the free area of the screen of `anchor` (its own screen without one).
void KeepOnScreen(QWidget* window, QWidget* anchor);

class MainWindow : public QMainWindow, public WizardHost {
  Q_OBJECT

 public:
  MainWindow(model::Model& model, platform::Ui& ui, WindowFactories factories,
             Help& help, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The start-up steps that follow the first showing: lum.ini read, the
  // twilight kind, the date lines, the language applied, the font check.
  void StartUp();

  // The menu items, by their caption number 1..45 (the order of the
  // language tables); nullptr for a number that is no item.
  QAction* MenuAction(int item) const;
  QAction* wizard_action() const { return MenuAction(2); }
  // The item of the Language menu that selects `language`.
  QAction* LanguageAction(texts::Language language) const {
    return language_items_[static_cast<int>(language)];
  }

  Wizard& wizard() { return wizard_; }
  // The open activity window of `role`, or nullptr.
  QWidget* OpenWindowOf(WindowRole role) const;
  QWidget* colour_panel() const { return colour_panel_; }
  bool AnyWindowOpen() const;
  GalleryPanel* gallery() const { return gallery_; }
  QMdiArea* work_area() const { return mdi_; }

  // The menu commands.
  void StartWizard();
  void CloseAllOrCancel();
  void OpenActivity(WindowRole role);
  // The calculation menu: the calculator of `calc_mode` (1, 2, 4 or 8),
  // the rise and set table of the calculator's month, a year table, and
  // the graph window with one graph.
  void OpenCalculator(int calc_mode);
  void OpenMonthTable();
  void OpenYearTable(tables::YearTableKind kind);
  void OpenGraph(tables::GraphKind kind);
  CalculationState& calculation() { return *factories_.calculation; }
  void ToggleExpertMode();
  void SetLanguage(texts::Language language);
  void SetHints(bool on);
  void ShowHelp();
  // The help context F1 opens: that of the active window (the open
  // activity window, the colour panel or the horizon profile panel), the
  // index when none is open.
  int CurrentHelpContext() const;
  void PrintActive();
  void PrintWindowImage();
  void SaveSettings();
  // The settings as they are now count as loaded or saved.
  void MarkStored() { stored_.MarkAll(model_); }
  void ReloadSettings();
  void LoadDefaults();
  void SaveConstructionData();
  void LoadConstructionData();
  // Loads a settings or construction data file of the recent files.
  void LoadDataFile(const std::filesystem::path& file);
  // The "Recent files" submenu, filled from the file history.
  void FillRecentFiles();
  QMenu* recent_menu() const { return recent_menu_; }
  void SaveDateLines();
  void LoadDateLines();
  void PrinterSetup();
  void SetScreenFormat(bool a4);
  void ShowAbout();

  // Every caption of the menus in the model's language, check marks
  // included, and every open window retranslated.
  void ApplyLanguage();

  // WizardHost.
  void CloseAllWindows() override;
  QWidget* OpenWindow(WindowRole role, const QString& title) override;
  void WizardRunning(bool running) override;

  bool hints_on() const { return hints_on_; }
  // The popup menu the right mouse button shows now.
  QMenu* CurrentPopup() const;

  // Logs the time from `started` to the first painted frame (stderr).
  void LogFirstPaint(QElapsedTimer started);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  struct OpenEntry {
    WindowRole role;
    ActivityWindow window;
    QPointer<QWidget> widget;
    QPointer<QWidget> frame;  // the work-area frame of a non-dialog
  };

  // Follows the signals of a window the main window opened.
  void ConnectWindow(QWidget* window);
  void ConnectCalculationWindow(QWidget* window);
  // A profile was computed or loaded: the open graph, tables or calculator
  // window takes it.
  void ProfileToOpenWindows();
  // The colour panel closed: the open drawing follows the new colours.
  void RedrawAfterColours();
  void ShowColourPanel();
  void HideColourPanel();
  void BuildMenus();
  void BuildFilesMenu();
  void BuildOptionsMenu();
  void BuildDisplayMenu();
  void BuildCalculatorMenu();
  void BuildHelpMenu();
  // An item, a top-level menu or a submenu, kept in items_ under its
  // caption number; the item runs `run` and has `key` application-wide.
  QAction* AddItem(QMenu* menu, int n, const QKeySequence& key,
                   std::function<void()> run);
  QMenu* AddTopMenu(int n);
  QMenu* AddSubMenu(QMenu* parent_menu, int n);
  void BuildPopups();
  void UpdateMenuState();
  void RetranslatePopups();
  void WindowGone();
  void Reopen(WindowRole role);
  const OpenEntry* ActiveEntry() const;
  QPrinter& printer();

  model::Model& model_;
  platform::Ui& ui_;
  WindowFactories factories_;
  Help& help_;
  Wizard wizard_;
  QStackedWidget* central_ = nullptr;
  QMdiArea* mdi_ = nullptr;
  GalleryPanel* gallery_ = nullptr;
  std::vector<OpenEntry> open_;
  // The colour panel: a tool window beside the construction window, not
  // an activity of its own.
  QPointer<QWidget> colour_panel_;
  ActivityWindow colour_window_;
  std::array<QAction*, 47> items_{};  // by caption number, [0] unused
  // The items of the Language menu, by language (German and English are
  // items 42 and 43 too).
  std::array<QAction*, texts::kLanguageCount> language_items_{};
  QMenu* wizard_popup_ = nullptr;
  QMenu* recent_menu_ = nullptr;
  QMenu* normal_popup_ = nullptr;
  // A popup item's text: from the text table, or the caption of the
  // main-menu item the popup repeats.
  using PopupText = std::variant<texts::TextId, texts::CaptionId>;
  std::vector<std::pair<QAction*, PopupText>> popup_texts_;
  QAction* popup_hints_ = nullptr;
  QAction* popup_save_dates_ = nullptr;
  QAction* popup_load_dates_ = nullptr;
  bool hints_on_ = false;
  bool screen_format_a4_ = true;
  // What was last loaded from or saved to a settings file: quitting asks
  // before changes made since are dropped.
  app::StoredState stored_;
  QElapsedTimer started_;
  bool paint_logged_ = true;
};

// The windows of the program: the real ones where they exist.
WindowFactories DefaultWindowFactories(model::Model& model, platform::Ui& ui);

// The program's version text, as the caption and the About panel show it.
inline constexpr char kVersionText[] = " 8.1";

}  // namespace lumtar::gui

// The main window's commands: settings files, switches, help, printing.
#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <filesystem>

#include "app/catalogue_rules.h"
#include "app/construction_save.h"
#include "app/environment_language.h"
#include "app/file_history.h"
#include "app/program_directory.h"
#include "app/settings_file.h"
#include "gui/construction_window.h"
#include "gui/help.h"
#include "gui/horizon_window.h"
#include "gui/main_window.h"
#include "gui/qt_text.h"
#include "texts/captions.h"
#include "texts/pair_texts.h"
#include "texts/text_names.h"
#include "texts/text_table.h"

namespace lumtar::gui {

using platform::Caption;

// Reads lum.ini over the model, then fixes the twilight kind and the date lines, and only then
// marks all as stored, so these values count as loaded, not as unsaved changes.
void MainWindow::StartUp() {
  const texts::Language l = model_.Language;
  // A small screen with large fonts may cut windows off.
  if (const QScreen* screen = this->screen()) {
    const QSize size = screen->size();
    // An 800-wide screen at 120 logical dpi or more gets the message; at 96 dpi, or on any screen
    // 1000 or more wide, none is shown.
    const bool large_fonts = screen->logicalDotsPerInch() >= 120;
    if (size.width() < 1000 && large_fonts) {
      const std::string text =
          std::string(texts::MessageText(texts::kScreenIsSetTo, l)) +
          std::to_string(size.width()) + " x " + std::to_string(size.height()) +
          std::string(texts::MessageText(
              large_fonts ? texts::kLargeFonts : texts::kSmallFonts, l)) +
          "\n\r" +
          std::string(
              texts::MessageText(texts::kWindowsMayNotShowCompletely, l));
      ui_.Message(Caption::kInformation, text);
    }
  }
  // The first start (no lum.ini yet) speaks the user's language.
  std::error_code ec;
  // If the check itself fails (ec set) the model's language stays; the environment's language is
  // taken only when the file is known to be absent.
  if (!std::filesystem::exists(app::SettingsPath(), ec) && !ec)
    model_.Language = app::LanguageOfEnvironment();
  app::ReadSettingsFile(app::SettingsPath(),
                        app::SettingsSource::kStartConfiguration, model_, ui_);
  // Set after the read, so the file's value is overridden on every start.
  model_.TwilightKind = 2;  // astronomical
  if (model_.DateLineList.empty())
    model_.DateLineList = model::kDefaultDateLines;
  // What the program starts with counts as loaded: quitting without a
  // change asks nothing.
  stored_.MarkAll(model_);
  ApplyLanguage();
  // The zodiac signs stand in for the Wingdings glyphs in DejaVu Sans.
  if (!QFontDatabase::families().contains("DejaVu Sans"))
    ui_.Message(
        Caption::kWarning,
        texts::TwoLineMessage(texts::kWingdingsNotInstalled,
                              texts::kZodiacSignsNotShown, model_.Language));
}

// When the mode goes off, the ring hole offsets, the kind and the cylinder variant return to their
// plain values; then an open construction, kind or parameter window is closed or reopened.
void MainWindow::ToggleExpertMode() {
  model_.ExpertMode = model_.ExpertMode ? 0 : 1;
  const texts::Language l = model_.Language;
  if (model_.ExpertMode) {
    ui_.TitledMessage(
        std::string("Lumtar ") + kVersionText + ", Info", Caption::kInformation,
        std::string(texts::MessageText(texts::kExpertModeSwitched, l)) +
            std::string(texts::RawText(texts::kSwitchedOn, l)));
  } else {
    ui_.TitledMessage(std::string("Lumtar, v. ") + kVersionText,
                      Caption::kInformation,
                      texts::MessageText(texts::kExpertModeOff, l));
    model::ConstructionValues& v = model_.values;
    // With an obliquity of 24 the three offsets become 0, 12 and -12.
    v.RingHoleOffset = 0;
    v.RingHoleOffset2 = v.Obliquity / 2;
    v.RingHoleOffset3 = -v.Obliquity / 2;
    app::ApplyExpertModeToKind(model_);
    model_.selectors.CylinderVariant = model::kShepherdVariant;
  }
  items_[40]->setChecked(model_.ExpertMode != 0);
  // Lists that depend on the mode are built again.
  if (QWidget* w = OpenWindowOf(WindowRole::kConstruction)) {
    // A window that has a parent widget is closed through it; the construction window is not
    // reopened, unlike the dialogs below.
    if (w->parentWidget())
      w->parentWidget()->close();
    else
      w->close();
  } else if (OpenWindowOf(WindowRole::kKind)) {
    Reopen(WindowRole::kKind);
  } else if (OpenWindowOf(WindowRole::kParameters)) {
    Reopen(WindowRole::kParameters);
  }
}

void MainWindow::SetLanguage(texts::Language language) {
  model_.Language = language;
  ApplyLanguage();
  if (OpenWindowOf(WindowRole::kKind)) Reopen(WindowRole::kKind);
}

// Keeps item 44 and the popup's hint item in step, whichever was used; a tooltip on screen is
// hidden when hints go off.
void MainWindow::SetHints(bool on) {
  hints_on_ = on;
  items_[44]->setChecked(on);
  popup_hints_->setChecked(on);
  if (!on) QToolTip::hideText();
}

// Order: the colour panel when it is active, then a profile panel, then the active activity
// window, else kHelpIndex, which also covers a window without a help_context.
int MainWindow::CurrentHelpContext() const {
  // The colour panel and the horizon profile panel are windows of their
  // own beside the open activity window.
  QWidget* active = QApplication::activeWindow();
  if (active != nullptr && active == colour_panel_ &&
      colour_window_.help_context)
    return colour_window_.help_context();
  if (auto* horizon = qobject_cast<HorizonWindow*>(active))
    return horizon->HelpContext();
  const OpenEntry* e = ActiveEntry();
  return e && e->window.help_context ? e->window.help_context() : kHelpIndex;
}

void MainWindow::ShowHelp() {
  const int context = CurrentHelpContext();
  // True means the page was shown; otherwise the messages tell a page that was not found from one
  // that no browser could open.
  if (help_.Show(context)) return;
  const QString page = help_.PageFile(context, model_.Language);
  const texts::Language l = model_.Language;
  if (page.isEmpty()) {
    ui_.Message(Caption::kInformation,
                std::string(texts::RawText(texts::kHelpFilePrefix, l)) +
                    HelpPageName(context).toStdString() + ".html" +
                    std::string(texts::RawText(texts::kNotFound, l)));
  } else {
    // No browser could be started: say so, and where the page is.
    ui_.Message(Caption::kInformation,
                std::string(texts::RawText(texts::kHelpPageWithoutBrowser, l)) +
                    page.toStdString());
  }
}

void MainWindow::PrintActive() {
  const OpenEntry* e = ActiveEntry();
  if (e && e->window.print) e->window.print();
}

void MainWindow::PrinterSetup() {
  QPrintDialog dialog(&printer(), this);
  dialog.exec();
}

void MainWindow::PrintWindowImage() {
  const OpenEntry* e = ActiveEntry();
  if (e == nullptr) return;
  // The frame, when there is one, is grabbed in place of the bare widget.
  QWidget* shown = e->frame ? e->frame.data() : e->widget.data();
  if (shown == nullptr) return;
  const QImage image = shown->grab().toImage();
  QPrinter& p = printer();
  const int screen_width = screen() ? screen()->size().width() : 1024;
  // Landscape from half the screen width up: on a 1920-wide screen 960 pixels is landscape and 959
  // portrait; with no screen, 1024 is assumed and the line falls at 512.
  p.setPageOrientation(image.width() >= screen_width / 2
                           ? QPageLayout::Landscape
                           : QPageLayout::Portrait);
  QPrintDialog dialog(&p, this);
  if (dialog.exec() != QDialog::Accepted) return;
  QPainter painter;
  if (!painter.begin(&p)) {
    ui_.Message(Caption::kError,
                texts::MessageText(texts::kPrintingCancelled, model_.Language));
    return;
  }
  const QRect page = painter.viewport();
  painter.fillRect(page, Qt::white);
  // Scaled to the page keeping its aspect ratio, from the top-left: a 1200x800 image on a
  // 4800x6800 page becomes 4800x3200.
  const QSize fitted = image.size().scaled(page.size(), Qt::KeepAspectRatio);
  painter.drawImage(QRect(page.topLeft(), fitted), image);
  painter.end();
}

// Checked before the save, which may create the file: with no lum.ini before (or a failed check)
// the palette is marked stored too; a failed save marks nothing.
void MainWindow::SaveSettings() {
  // The colours kept in an existing lum.ini stay; the colour panel saves
  // colours.
  std::error_code ec;
  const bool palette_kept = std::filesystem::exists(app::SettingsPath(), ec);
  if (!app::SaveStartConfiguration(model_, ui_, app::SettingsPath())) return;
  stored_.MarkSettings(model_);
  if (!palette_kept) stored_.MarkPalette(model_);
}

void MainWindow::ReloadSettings() {
  CloseAllOrCancel();
  const std::filesystem::path file = app::SettingsPath();
  const app::SettingsReadReport report = app::ReadSettingsFile(
      file, app::SettingsSource::kStartConfiguration, model_, ui_);
  ApplyLanguage();
  // A missing file also counts as loaded; other statuses leave the marks as they were, and only a
  // file actually read is announced.
  if (report.status == app::SettingsReadStatus::kRead ||
      report.status == app::SettingsReadStatus::kMissing)
    stored_.MarkAll(model_);
  if (report.status == app::SettingsReadStatus::kRead)
    ui_.Message(Caption::kInformation,
                file.string() + std::string(texts::MessageText(
                                    texts::kLoaded, model_.Language)));
}

void MainWindow::LoadDefaults() {
  // A declined confirmation changes nothing; windows close only after it.
  if (!app::ConfirmLoadDefaults(model_, ui_)) return;
  CloseAllOrCancel();
  app::ResetSettingsToDefaults(model_);
}

void MainWindow::SaveConstructionData() {
  if (app::SaveConstructionData(model_, ui_)) stored_.MarkAll(model_);
}

void MainWindow::LoadConstructionData() {
  const texts::Language l = model_.Language;
  const auto chosen = ui_.ChooseOpenFile(
      texts::CaptionPairText(texts::CaptionPair::kLoadConstruction, l),
      texts::TitleText(texts::kStartConfigurationFilter, l));
  if (!chosen) return;
  LoadDataFile(*chosen);
}

// SettingsSourceOf picks how the file is read; only a successful read marks the model stored and
// adds the file to the Recent Files history, while ApplyLanguage runs whatever the status.
void MainWindow::LoadDataFile(const std::filesystem::path& file) {
  CloseAllOrCancel();
  if (app::ReadSettingsFile(file, app::SettingsSourceOf(file), model_, ui_)
          .status == app::SettingsReadStatus::kRead) {
    stored_.MarkAll(model_);
    app::RememberChosenFile(app::FileHistoryPath(), file);
  }
  ApplyLanguage();
}

// Rebuilt each time the menu is about to show, with entries numbered &1, &2 and so on as keyboard
// accelerators.
void MainWindow::FillRecentFiles() {
  recent_menu_->clear();
  int n = 0;
  for (const std::string& f :
       app::ExistingRecentFiles(app::FileHistoryPath())) {
    const std::filesystem::path file = f;
    QAction* a = recent_menu_->addAction(
        QString("&%1 %2").arg(++n).arg(QString::fromStdString(f)));
    // The path is captured by value, so each action keeps its own file.
    connect(a, &QAction::triggered, this, [this, file] { LoadDataFile(file); });
  }
  recent_menu_->setEnabled(true);
}

void MainWindow::SaveDateLines() {
  app::SaveDateLinesFile(app::DateLinesPath(), model_, ui_);
}

void MainWindow::LoadDateLines() {
  app::LoadDateLinesFile(app::DateLinesPath(), model_, ui_);
  // An open parameter dialog is reopened to show the loaded date lines.
  if (OpenWindowOf(WindowRole::kParameters)) Reopen(WindowRole::kParameters);
}

void MainWindow::SetScreenFormat(bool a4) {
  screen_format_a4_ = a4;
  items_[20]->setChecked(a4);
  items_[21]->setChecked(!a4);
  // The model and the construction window change only when the value differs, so a call coming
  // back from PrintLikeScreenChanged with the value already set ends here.
  if (model_.window.PrintLikeScreen == a4) return;
  model_.window.PrintLikeScreen = a4;
  if (auto* c = qobject_cast<ConstructionWindow*>(
          OpenWindowOf(WindowRole::kConstruction)))
    c->SetPrintLikeScreen(a4);
}

// A stack dialog; the label, button and layout are its children and are destroyed with it after
// exec() returns.
void MainWindow::ShowAbout() {
  const texts::Language l = model_.Language;
  QDialog about(this);
  about.setWindowTitle(Q(texts::MenuCaption(texts::kMenuAbout, l)).remove('&'));
  auto* text = new QLabel(&about);
  text->setText(QString("<h2>Lumtar</h2><p>Version%1</p><p>%2</p>")
                    .arg(kVersionText)
                    .arg(Q(texts::RawText(texts::kProgramPurpose, l))));
  auto* ok = new QPushButton("O&K", &about);
  connect(ok, &QPushButton::clicked, &about, &QDialog::accept);
  auto* layout = new QVBoxLayout(&about);
  layout->addWidget(text);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  about.exec();
}

}  // namespace lumtar::gui

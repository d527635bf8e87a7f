// The main menu, its shortcuts and captions, and the two popup menus.
#include <QActionGroup>
#include <QApplication>
#include <QKeySequence>
#include <QMenuBar>

#include "gui/gallery.h"
#include "gui/horizon_window.h"
#include "gui/main_window.h"
#include "gui/qt_text.h"
#include "texts/captions.h"
#include "texts/text_names.h"
#include "texts/text_table.h"

namespace lumtar::gui {

// Creates item n with its caption number as placeholder text, registers it as items_[n] for
// ApplyLanguage and UpdateMenuState, and connects run when given; an empty key adds no shortcut.
QAction* MainWindow::AddItem(QMenu* menu, int n, const QKeySequence& key,
                             std::function<void()> run) {
  QAction* a = menu->addAction(QString::number(n));
  if (!key.isEmpty()) {
    a->setShortcut(key);
    // Application-wide, so the key also works while a tool window such as the colour panel or the
    // profile panel is the active window.
    a->setShortcutContext(Qt::ApplicationShortcut);
  }
  if (run) connect(a, &QAction::triggered, this, std::move(run));
  items_[n] = a;
  return a;
}

QMenu* MainWindow::AddTopMenu(int n) {
  QMenu* m = menuBar()->addMenu(QString::number(n));
  // The menu's own action goes into items_, so the menu is captioned and enabled like an item.
  items_[n] = m->menuAction();
  return m;
}

QMenu* MainWindow::AddSubMenu(QMenu* parent_menu, int n) {
  QMenu* m = parent_menu->addMenu(QString::number(n));
  items_[n] = m->menuAction();
  return m;
}

namespace {

// Menu items with a second, desktop key: Quit, Save INI-File, Reload
// INI-File, Save Sundial Data as, Load Sundial Data.
constexpr std::pair<int, QKeyCombination> kDesktopKeys[] = {
    {7, Qt::CTRL | Qt::Key_Q},  {13, Qt::CTRL | Qt::Key_S},
    {14, Qt::CTRL | Qt::Key_R}, {15, Qt::CTRL | Qt::SHIFT | Qt::Key_S},
    {16, Qt::CTRL | Qt::Key_O},
};

}  // namespace

// The menus and their items carry their caption numbers until Retranslate
// gives them their texts.
void MainWindow::BuildMenus() {
  // The menus appear in the bar in this order; the second keys are added only after all five
  // exist, since kDesktopKeys points at items in two of them.
  BuildFilesMenu();
  BuildOptionsMenu();
  BuildDisplayMenu();
  BuildCalculatorMenu();
  BuildHelpMenu();
  // Keys that desktops on Linux leave to the program, beside those that
  // many window managers take for themselves (Alt+F4 closes a window,
  // Alt+X may be theirs too).
  for (const auto& [n, key] : kDesktopKeys)
    items_[n]->setShortcuts({items_[n]->shortcut(), QKeySequence(key)});
}

// Files: caption numbers 1 to 7; the recent files submenu is outside items_ and gets its title in
// ApplyLanguage.
void MainWindow::BuildFilesMenu() {
  using K = QKeySequence;
  QMenu* files = AddTopMenu(1);
  AddItem(files, 2, K(Qt::ALT | Qt::Key_F1), [this] { StartWizard(); });
  AddItem(files, 3, K(Qt::ALT | Qt::Key_F3), [this] { CloseAllOrCancel(); });
  AddItem(files, 4, K(), [this] { PrinterSetup(); });
  AddItem(files, 5, K(Qt::Key_F3), [this] { PrintActive(); });
  AddItem(files, 6, K(), [this] { PrintWindowImage(); });
  files->addSeparator();
  // The construction data and settings files last opened or saved.
  recent_menu_ = files->addMenu(QString());
  recent_menu_->setObjectName("RecentFiles");
  connect(recent_menu_, &QMenu::aboutToShow, this,
          [this] { FillRecentFiles(); });
  files->addSeparator();
  AddItem(files, 7, K(Qt::ALT | Qt::Key_X), [this] { close(); });
}

// Options: caption numbers 8 to 16; items 13 to 16 also get the second keys of kDesktopKeys.
void MainWindow::BuildOptionsMenu() {
  using K = QKeySequence;
  QMenu* options = AddTopMenu(8);
  AddItem(options, 9, K(Qt::Key_F5),
          [this] { OpenActivity(WindowRole::kSite); });
  AddItem(options, 10, K(Qt::Key_F6),
          [this] { OpenActivity(WindowRole::kKind); });
  AddItem(options, 11, K(Qt::Key_F7),
          [this] { OpenActivity(WindowRole::kParameters); });
  options->addSeparator();
  AddItem(options, 12, K(), [this] { LoadDefaults(); });
  AddItem(options, 13, K(Qt::ALT | Qt::Key_F2), [this] { SaveSettings(); });
  AddItem(options, 14, K(Qt::ALT | Qt::Key_F4), [this] { ReloadSettings(); });
  options->addSeparator();
  AddItem(options, 15, K(Qt::Key_F2), [this] { SaveConstructionData(); });
  AddItem(options, 16, K(Qt::Key_F4), [this] { LoadConstructionData(); });
}

void MainWindow::BuildDisplayMenu() {
  using K = QKeySequence;
  QMenu* display = AddTopMenu(17);
  AddItem(display, 18, K(Qt::Key_F8),
          [this] { OpenActivity(WindowRole::kConstruction); });
  QMenu* format = AddSubMenu(display, 19);
  // The group makes the two formats exclusive: checking one unchecks the other.
  auto* formats = new QActionGroup(this);
  for (int n : {20, 21}) {
    QAction* a =
        AddItem(format, n, K(), [this, n] { SetScreenFormat(n == 20); });
    a->setCheckable(true);
    formats->addAction(a);
  }
  // The checks start from the current screen_format_a4_; SetScreenFormat keeps them up to date.
  items_[20]->setChecked(screen_format_a4_);
  items_[21]->setChecked(!screen_format_a4_);
  AddItem(display, 22, K(Qt::ALT | Qt::Key_F8),
          [this] { OpenActivity(WindowRole::kColours); });
  AddItem(display, 46, K(Qt::CTRL | Qt::ALT | Qt::Key_M),
          [this] { OpenActivity(WindowRole::kMap); });
}

// Calculator: caption numbers 23 to 36; F9 to F12 open the calculator in its four modes, Alt with
// the same keys opens the tables, Ctrl the graphs.
void MainWindow::BuildCalculatorMenu() {
  using K = QKeySequence;
  // The calculators, the tables and the graphs, each opening its window
  // in the mode of its item.
  QMenu* calc = AddTopMenu(23);
  using YK = tables::YearTableKind;
  using GK = tables::GraphKind;
  AddItem(calc, 24, K(Qt::Key_F9),
          [this] { OpenCalculator(tables::kCalcRiseSet); });
  AddItem(calc, 25, K(Qt::Key_F10),
          [this] { OpenCalculator(tables::kCalcPosition); });
  AddItem(calc, 26, K(Qt::Key_F11),
          [this] { OpenCalculator(tables::kCalcAzimuthTime); });
  AddItem(calc, 27, K(Qt::Key_F12),
          [this] { OpenCalculator(tables::kCalcEquationOfTime); });
  QMenu* table_menu = AddSubMenu(calc, 28);
  AddItem(table_menu, 29, K(Qt::ALT | Qt::Key_F9),
          [this] { OpenMonthTable(); });
  AddItem(table_menu, 30, K(Qt::ALT | Qt::Key_F12),
          [this] { OpenYearTable(YK::kEquationOfTime); });
  AddItem(table_menu, 31, K(Qt::ALT | Qt::Key_F10),
          [this] { OpenYearTable(YK::kDeclination); });
  AddItem(table_menu, 32, K(Qt::ALT | Qt::Key_F11),
          [this] { OpenYearTable(YK::kMeridianPassage); });
  AddItem(calc, 33, K(Qt::CTRL | Qt::Key_F12), [this] { OpenGraph(GK::kEot); });
  QMenu* path = AddSubMenu(calc, 34);
  AddItem(path, 35, K(Qt::CTRL | Qt::Key_F10),
          [this] { OpenGraph(GK::kSunPathRect); });
  AddItem(path, 36, K(Qt::CTRL | Qt::Key_F11),
          [this] { OpenGraph(GK::kSunPathPolar); });
}

// Help: caption numbers 37 to 45, plus three language items without a caption number.
void MainWindow::BuildHelpMenu() {
  using K = QKeySequence;
  QMenu* help = AddTopMenu(37);
  AddItem(help, 38, K(Qt::Key_F1), [this] { ShowHelp(); });
  // The same command as item 2; one key may start only one item, so this
  // one shows its key in the caption.
  AddItem(help, 39, K(), [this] { StartWizard(); });
  help->addSeparator();
  // Checkable; its check is set from model_.ExpertMode by ToggleExpertMode and ApplyLanguage.
  AddItem(help, 40, K(Qt::CTRL | Qt::ALT | Qt::Key_X), [this] {
    ToggleExpertMode();
  })->setCheckable(true);
  QMenu* language = AddSubMenu(help, 41);
  // One exclusive group holds all five language items, so only the current language is checked.
  auto* languages = new QActionGroup(this);
  AddItem(language, 42, K(Qt::CTRL | Qt::Key_D),
          [this] { SetLanguage(texts::Language::kGerman); });
  AddItem(language, 43, K(Qt::CTRL | Qt::Key_E),
          [this] { SetLanguage(texts::Language::kEnglish); });
  for (int n : {42, 43}) {
    items_[n]->setCheckable(true);
    languages->addAction(items_[n]);
  }
  // French, Italian and Spanish follow German and English, each named in
  // its own language in every language (as a reader looks for it).
  const struct {
    texts::Language language;
    const char* name;
  } kOthers[] = {{texts::Language::kFrench,
                  "&Fran\xC3\xA7"
                  "ais"},
                 {texts::Language::kItalian, "&Italiano"},
                 {texts::Language::kSpanish,
                  "E&spa\xC3\xB1"
                  "ol"}};
  // These items are not in items_, so ApplyLanguage does not retitle them; they are reached
  // through language_items_, indexed by the language's int value.
  for (const auto& other : kOthers) {
    QAction* a = language->addAction(QString::fromUtf8(other.name));
    a->setCheckable(true);
    languages->addAction(a);
    const texts::Language l = other.language;
    connect(a, &QAction::triggered, this, [this, l] { SetLanguage(l); });
    language_items_[static_cast<int>(l)] = a;
  }
  // Slots 0 and 1 take items 42 and 43; ApplyLanguage checks the item of each language in
  // kAllLanguages through this array.
  language_items_[0] = items_[42];
  language_items_[1] = items_[43];
  // Toggles from the current state; SetHints then sets this item's check and the popup's.
  AddItem(help, 44, K(), [this] { SetHints(!hints_on_); })->setCheckable(true);
  help->addSeparator();
  AddItem(help, 45, K(), [this] { ShowAbout(); });
}

// Popup items start without text; each is listed in popup_texts_ with its caption or text id, and
// RetranslatePopups titles them.
void MainWindow::BuildPopups() {
  const auto add = [this](QMenu* menu, PopupText text,
                          std::function<void()> run) {
    QAction* a = menu->addAction(QString());
    connect(a, &QAction::triggered, this, std::move(run));
    popup_texts_.push_back({a, text});
    return a;
  };
  // The wizard's popup: Next and Cancel go to wizard_, Help to ShowHelp.
  wizard_popup_ = new QMenu(this);
  add(wizard_popup_, texts::kNextButton, [this] { wizard_.Next(); });
  add(wizard_popup_, texts::kCancelButton, [this] { wizard_.Cancel(); });
  wizard_popup_->addSeparator();
  add(wizard_popup_, texts::kHelpItem, [this] { ShowHelp(); });

  normal_popup_ = new QMenu(this);
  // The first two repeat the main menu's items of the same name.
  add(normal_popup_, texts::kMenuSaveSundialData,
      [this] { SaveConstructionData(); });
  add(normal_popup_, texts::kMenuLoadSundialData,
      [this] { LoadConstructionData(); });
  popup_save_dates_ = add(normal_popup_, texts::kSaveSelectedDatesOnly,
                          [this] { SaveDateLines(); });
  popup_load_dates_ = add(normal_popup_, texts::kLoadSelectedDatesOnly,
                          [this] { LoadDateLines(); });
  normal_popup_->addSeparator();
  add(normal_popup_, texts::kSiteDialogTitle,
      [this] { OpenActivity(WindowRole::kSite); });
  add(normal_popup_, texts::kKindDialogTitle,
      [this] { OpenActivity(WindowRole::kKind); });
  add(normal_popup_, texts::kParameterDialogTitle,
      [this] { OpenActivity(WindowRole::kParameters); });
  add(normal_popup_, texts::kConstructionDisplayTitle,
      [this] { OpenActivity(WindowRole::kConstruction); });
  normal_popup_->addSeparator();
  // Kept so SetHints can set its check.
  popup_hints_ = add(normal_popup_, texts::kShowHintsItem,
                     [this] { SetHints(!hints_on_); });
  popup_hints_->setCheckable(true);
  // Runs the same command as the Files menu's item 3.
  add(normal_popup_, texts::kCloseWindowButton, [this] { CloseAllOrCancel(); });
}

void MainWindow::RetranslatePopups() {
  const texts::Language l = model_.Language;
  // A CaptionId entry takes its menu caption, any other entry its raw text by TextId.
  for (auto& [action, text] : popup_texts_) {
    if (const auto* caption = std::get_if<texts::CaptionId>(&text))
      action->setText(Q(texts::MenuCaption(*caption, l)));
    else
      action->setText(Q(texts::RawText(std::get<texts::TextId>(text), l)));
  }
}

// Captions every numbered item from the table, where captions[n - 1] belongs to item n (item 13
// gets captions[12]); a number without an item is skipped. Item 39 and the kDesktopKeys items are
// then retitled with key text, and the checks, the title, the popups and every open window follow.
void MainWindow::ApplyLanguage() {
  const texts::Language l = model_.Language;
  const auto captions = texts::MenuCaptions(l);
  for (int n = 1; n <= texts::kMenuCaptionCount; ++n)
    if (items_[n]) items_[n]->setText(Q(captions[n - 1]));
  // Item 39 shows item 2's key after a tab, the part a menu shows as shortcut text, e.g. the
  // caption then Alt+F1 in the platform's notation.
  items_[39]->setText(Q(captions[38]) + "\t" +
                      items_[2]->shortcut().toString(QKeySequence::NativeText));
  // An item with two keys shows both.
  for (const auto& [n, key] : kDesktopKeys) {
    QStringList keys;
    for (const QKeySequence& k : items_[n]->shortcuts())
      keys << k.toString(QKeySequence::NativeText);
    // For item 13 this gives the caption, a tab, and Alt+F2, Ctrl+S: the menu's own key first, as
    // BuildMenus put it.
    items_[n]->setText(Q(captions[n - 1]) + "\t" + keys.join(", "));
  }
  items_[40]->setChecked(model_.ExpertMode != 0);
  // Needs a language_items_ entry for every language in kAllLanguages.
  for (const texts::Language each : texts::kAllLanguages)
    language_items_[static_cast<int>(each)]->setChecked(each == l);
  setWindowTitle(QString("  Lumtar  v. ") + kVersionText);
  recent_menu_->setTitle(Q(texts::TextById(texts::kRecentFilesMenu, l)));
  RetranslatePopups();
  gallery_->Retranslate();
  // Only entries whose widget still exists are retranslated.
  for (const OpenEntry& e : open_)
    if (e.widget && e.window.retranslate) e.window.retranslate();
  // The colour panel is kept apart from open_, so it is retranslated on its own.
  if (colour_panel_ && colour_window_.retranslate) colour_window_.retranslate();
  // The profile panel is a window of its own beside the activities.
  if (auto* horizon = findChild<HorizonWindow*>()) horizon->Retranslate();
}

// Sets the items' enabled state from whether the wizard runs, which windows are open and which
// factories are non-empty; a role with an empty factory keeps its items disabled.
void MainWindow::UpdateMenuState() {
  const bool wizard = wizard_.running();
  const bool any = AnyWindowOpen();
  const auto exists = [this](WindowRole r) {
    return static_cast<bool>(factories_.of(r));
  };
  // While the wizard runs, starting it again and the Options and Calculator menus are off.
  items_[2]->setEnabled(!wizard);
  items_[39]->setEnabled(!wizard);
  items_[8]->setEnabled(!wizard);
  items_[23]->setEnabled(!wizard);
  items_[18]->setEnabled(!wizard && exists(WindowRole::kConstruction));
  // Close All has something to do with any window open or with the wizard running.
  items_[3]->setEnabled(any || wizard);
  items_[6]->setEnabled(any);
  // A graph prints as a drawing; its window is not printed as an image.
  items_[6]->setVisible(OpenWindowOf(WindowRole::kGraph) == nullptr);
  // F3 is enabled when any open window can print, not only the active one; PrintActive then does
  // nothing if the active one cannot.
  bool printable = false;
  for (const OpenEntry& e : open_)
    if (e.widget && e.window.print) printable = true;
  items_[5]->setEnabled(printable);
  // The site dialog's own item is off while it is open: opening it again
  // would throw away what has been typed.
  items_[9]->setEnabled(exists(WindowRole::kSite) &&
                        OpenWindowOf(WindowRole::kSite) == nullptr);
  // Unlike item 9, these stay enabled while their own dialog is open.
  items_[10]->setEnabled(exists(WindowRole::kKind));
  items_[11]->setEnabled(exists(WindowRole::kParameters));
  items_[22]->setEnabled(exists(WindowRole::kColours));
  items_[46]->setEnabled(!wizard && exists(WindowRole::kMap));
  for (int n : {24, 25, 26, 27})
    items_[n]->setEnabled(exists(WindowRole::kCalculator));
  for (int n : {28, 29, 30, 31, 32})
    items_[n]->setEnabled(exists(WindowRole::kTables));
  for (int n : {33, 34, 35, 36})
    items_[n]->setEnabled(exists(WindowRole::kGraph));
}

}  // namespace lumtar::gui

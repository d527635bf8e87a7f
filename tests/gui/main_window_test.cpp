/*
 * Exercises MainWindow through its numbered menu actions, its popup and its wizard, checking the
 * shared model, the windows it opens and the messages the scripted UI records. Each test gets a
 * fixture whose window builds fake step windows, counted per role in fakes_.made, and whose
 * program directory is a per-process temporary folder named through LUMTAR_HOME, so lum.ini and
 * data files land there. Closed windows are deleted later, so tests call Settle after accept or
 * close before asking which window is open. A few tests build a second MainWindow on
 * DefaultWindowFactories to walk the program's own dialogs instead of the fakes.
 */
#include "gui/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/file_history.h"
#include "app/settings_file.h"
#include "gui/gallery.h"
#include "gui/help.h"
#include "gui_fakes.h"
#include "platform/scripted_ui.h"
#include "texts/captions.h"
#include "texts/pair_texts.h"

namespace lumtar::gui {
namespace {

using testing_fakes::FakeDialog;
using testing_fakes::Fakes;

// A main window on fake step windows, with its program directory in a
// fresh temporary folder.
class MainWindowTest : public ::testing::Test {
 protected:
  // The folder name carries the process id, so test processes run side by side get separate
  // folders; the help opener reports success for any URL without starting a browser.
  MainWindowTest()
      : home_(std::filesystem::path(::testing::TempDir()) /
              ("lumtar_main_" + std::to_string(::getpid()))),
        help_(model_, [](const QUrl&) { return true; }) {
    // The folder and LUMTAR_HOME are set up in the body, after the members but before the window
    // is built, so the window sees them from its first moment.
    std::filesystem::create_directories(home_);
    // The last argument 1 overwrites any LUMTAR_HOME already in the environment.
    setenv("LUMTAR_HOME", home_.c_str(), 1);
    window_ = std::make_unique<MainWindow>(model_, ui_,
                                           fakes_.Factories(model_), help_);
  }
  ~MainWindowTest() override {
    // The window goes first, before the folder it uses is removed.
    window_.reset();
    std::filesystem::remove_all(home_);
  }

  // Null when no wizard step is open, or when the current window is not a FakeDialog.
  FakeDialog* Step() const {
    return dynamic_cast<FakeDialog*>(window_->wizard().current_window());
  }
  // Lets deferred deletions of closed windows run.
  static void Settle() {
    // Deletes the objects queued by deleteLater; processEvents then handles any events posted in
    // the meantime.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  // Menu item text by its index, in whatever language was last applied.
  QString Caption(int item) const { return window_->MenuAction(item)->text(); }

  // Declared first, so it holds the folder path before the constructor body creates it; the
  // members below are built in this order, and help_ and window_ are given model_ and ui_.
  std::filesystem::path home_;
  model::Model model_;
  platform::ScriptedUi ui_;
  // Fake step windows; made counts windows built per role and printed counts print calls.
  Fakes fakes_;
  Help help_;
  // Built last in the constructor body and reset explicitly in the destructor.
  std::unique_ptr<MainWindow> window_;
};

TEST_F(MainWindowTest, WizardLeadsFromTheSiteDialogToTheConstructionWindow) {
  window_->wizard_action()->trigger();
  // The wizard states run 1 for the site step, 3 for the kind step, 5 for the parameters step and
  // back to 0 once the third step is accepted.
  EXPECT_EQ(model_.WizardState, 1);
  ASSERT_NE(Step(), nullptr);
  EXPECT_EQ(window_->OpenWindowOf(WindowRole::kSite), Step());
  // "Generate Sundial, part " and the step number, in German at start.
  EXPECT_EQ(Step()->windowTitle().toStdString(),
            std::string(texts::TitleText(texts::kGenerateSundialPart,
                                         texts::Language::kGerman)) +
                "1");

  // Accepting closes the step; only after Settle has the site dialog gone and the kind step taken
  // its place.
  Step()->accept();
  Settle();
  EXPECT_EQ(model_.WizardState, 3);
  EXPECT_EQ(window_->OpenWindowOf(WindowRole::kSite), nullptr);
  ASSERT_EQ(window_->OpenWindowOf(WindowRole::kKind), Step());
  EXPECT_TRUE(Step()->windowTitle().endsWith("2"));

  Step()->accept();
  Settle();
  EXPECT_EQ(model_.WizardState, 5);
  ASSERT_EQ(window_->OpenWindowOf(WindowRole::kParameters), Step());

  Step()->accept();
  Settle();
  EXPECT_EQ(model_.WizardState, 0);
  QWidget* construction = window_->OpenWindowOf(WindowRole::kConstruction);
  ASSERT_NE(construction, nullptr);
  // After the walk only the construction window remains in the work area, and each step window was
  // built exactly once.
  EXPECT_EQ(window_->work_area()->subWindowList().size(), 1);
  EXPECT_EQ(fakes_.made[WindowRole::kSite], 1);
  EXPECT_EQ(fakes_.made[WindowRole::kKind], 1);
  EXPECT_EQ(fakes_.made[WindowRole::kParameters], 1);
  // The wizard's items are enabled again; a child window enables
  // "Close all Windows" and "Print Window".
  EXPECT_TRUE(window_->wizard_action()->isEnabled());
  // Item 8 is Options, disabled while the wizard ran.
  EXPECT_TRUE(window_->MenuAction(8)->isEnabled());
  EXPECT_TRUE(window_->MenuAction(3)->isEnabled());
  EXPECT_TRUE(window_->MenuAction(6)->isEnabled());
}

TEST_F(MainWindowTest, StartingTheWizardTwiceIsImpossible) {
  // Starting the wizard disables the wizard item and the Options, Calculations and Drawing menus.
  window_->StartWizard();
  QWidget* first = Step();
  EXPECT_FALSE(window_->wizard_action()->isEnabled());
  EXPECT_FALSE(window_->MenuAction(39)->isEnabled());
  EXPECT_FALSE(window_->MenuAction(8)->isEnabled());   // Options
  EXPECT_FALSE(window_->MenuAction(23)->isEnabled());  // Calculations
  EXPECT_FALSE(window_->MenuAction(18)->isEnabled());  // Drawing
  // Neither the disabled action nor a direct Start may build a second site dialog; Start reports
  // false while a wizard runs.
  window_->wizard_action()->trigger();
  EXPECT_FALSE(window_->wizard().Start());
  Settle();
  EXPECT_EQ(fakes_.made[WindowRole::kSite], 1);
  EXPECT_EQ(Step(), first);
  EXPECT_EQ(model_.WizardState, 1);
}

TEST_F(MainWindowTest, CancelAtAnyStepEndsTheWizardAndClosesItsWindows) {
  enum class How { kCloseBox, kPopupCancel, kCloseAllWindows };
  // The same window is reused for every case, so each pass also proves the wizard state and menus
  // are reset well enough for the next StartWizard.
  for (int steps = 0; steps < 3; ++steps) {
    for (How how : {How::kCloseBox, How::kPopupCancel, How::kCloseAllWindows}) {
      SCOPED_TRACE(::testing::Message() << "after " << steps << " steps, way "
                                        << static_cast<int>(how));
      window_->StartWizard();
      // Accepts steps times first, so the cancel hits the site, kind or parameters step in turn.
      for (int i = 0; i < steps; ++i) {
        Step()->accept();
        Settle();
      }
      ASSERT_NE(Step(), nullptr);
      switch (how) {
        case How::kCloseBox:
          Step()->close();
          break;
        case How::kPopupCancel:
          // In the wizard popup the second action is Cancel, after Next.
          window_->CurrentPopup()->actions()[1]->trigger();
          break;
        case How::kCloseAllWindows:
          // Item 3 is Close all Windows, which during the wizard acts as Cancel.
          window_->MenuAction(3)->trigger();
          break;
      }
      Settle();
      EXPECT_EQ(model_.WizardState, 0);
      EXPECT_FALSE(window_->AnyWindowOpen());
      // A cancelled wizard never reaches the construction window.
      EXPECT_EQ(fakes_.made[WindowRole::kConstruction], 0);
      EXPECT_TRUE(window_->wizard_action()->isEnabled());
      EXPECT_FALSE(window_->MenuAction(3)->isEnabled());
    }
  }
}

TEST_F(MainWindowTest, WizardPopupOffersNextCancelAndHelp) {
  // Collects the visible item texts, leaving out separators.
  const auto texts_of = [](QMenu* menu) {
    QStringList t;
    for (QAction* a : menu->actions())
      if (!a->isSeparator()) t << a->text();
    return t;
  };
  model_.Language = texts::Language::kEnglish;
  // Applying English first makes the expected texts independent of the starting language.
  window_->ApplyLanguage();
  // The normal popup while no wizard runs.
  EXPECT_TRUE(texts_of(window_->CurrentPopup()).contains("  Close"));
  window_->StartWizard();
  // While the wizard runs, the popup is replaced by the wizard's own three items.
  EXPECT_EQ(texts_of(window_->CurrentPopup()),
            QStringList({"&Next... >", "&Cancel", "&Help"}));
  // The first action is Next; it advances like accepting the step, from state 1 to 3.
  window_->CurrentPopup()->actions()[0]->trigger();  // Next
  Settle();
  EXPECT_EQ(model_.WizardState, 3);
}

TEST_F(MainWindowTest, NormalPopupNamesItsItemsInBothLanguages) {
  const auto texts_of = [](QMenu* menu) {
    QStringList t;
    for (QAction* a : menu->actions())
      if (!a->isSeparator()) t << a->text();
    return t;
  };
  // The first two repeat the main menu's items "Save/Load Sundial Data".
  model_.Language = texts::Language::kGerman;
  // Each ApplyLanguage rebuilds the popup texts from the model's language.
  window_->ApplyLanguage();
  EXPECT_EQ(
      texts_of(window_->CurrentPopup()),
      QStringList(
          {"Sonnenuhrdaten speichern &unter...", "Sonnenuhrdaten laden &von...",
           "Nur die Daten der gewählten Datumslinien speichern",
           "Nur die Daten der gewählten Datumslinien laden",
           "Eingabe von Bezugsjahr und Standort", "Auswahl des Sonnenuhr-Typs",
           "Eingabe der Sonnenuhr-Parameter",
           "Anzeige der Sonnenuhr-Konstruktion", "&Tipps anzeigen",
           "  Schließen"}));
  model_.Language = texts::Language::kEnglish;
  window_->ApplyLanguage();
  EXPECT_EQ(texts_of(window_->CurrentPopup()),
            QStringList(
                {"S&ave Sundial Data as...", "L&oad Sundial Data from...",
                 "Save only dates for selected declination lines",
                 "Load only dates for selected declination lines",
                 "Input of Reference Year and Location",
                 "Selection of Sundial-Type", "Input of Sundial Parameters",
                 "Display of Sundial Construction", "&Show Hints", "  Close"}));
}

TEST_F(MainWindowTest, LanguageSwitchRewritesMenusAndOpenWindows) {
  // Opens the site window outside the wizard, so only the language switch can change its label.
  window_->OpenActivity(WindowRole::kSite);
  auto* site =
      dynamic_cast<FakeDialog*>(window_->OpenWindowOf(WindowRole::kSite));
  ASSERT_NE(site, nullptr);
  EXPECT_EQ(Caption(1), "  &Dateien  ");
  EXPECT_EQ(site->label->text(), "Eingabe von Bezugsjahr und Standort");
  // German is the starting language, so its item 42 is checked.
  EXPECT_TRUE(window_->MenuAction(42)->isChecked());

  // Item 43 switches to English and must also rewrite the text of the window already open.
  window_->MenuAction(43)->trigger();  // Ctrl+E
  EXPECT_EQ(model_.Language, texts::Language::kEnglish);
  // The menu captions of the language tables, in menu order.
  EXPECT_EQ(Caption(1), "  &Files  ");
  EXPECT_EQ(Caption(38), "Show &Help File");
  EXPECT_EQ(Caption(45), "&About");
  EXPECT_TRUE(Caption(39).startsWith("&Generate Dial (Wizard)"));
  EXPECT_TRUE(window_->MenuAction(43)->isChecked());
  EXPECT_FALSE(window_->MenuAction(42)->isChecked());
  EXPECT_EQ(site->label->text(), "Input of Reference Year and Location");

  // Back to German through item 42 restores both the menus and the open window's label.
  window_->MenuAction(42)->trigger();  // Ctrl+D
  EXPECT_EQ(Caption(1), "  &Dateien  ");
  EXPECT_EQ(site->label->text(), "Eingabe von Bezugsjahr und Standort");
}

// The Language menu holds the five languages, each named in its own
// language; French, Italian and Spanish rewrite the menus as German and
// English do, and Ctrl+D and Ctrl+E keep German and English.
TEST_F(MainWindowTest, LanguageMenuOffersFiveLanguages) {
  struct Case {
    texts::Language language;
    const char* item;
    const char* files;  // the first menu's caption
    const char* about;
  } const cases[] = {
      {texts::Language::kFrench, "&Français", "  &Fichier  ",
       "À &propos de Lumtar"},
      {texts::Language::kItalian, "&Italiano", "  &File  ",
       "&Informazioni su Lumtar"},
      {texts::Language::kSpanish, "E&spañol", "  &Archivo  ",
       "&Acerca de Lumtar"},
  };
  // The German and English entries of the Language menu are the same actions as items 42 and 43,
  // which carry Ctrl+D and Ctrl+E.
  EXPECT_EQ(window_->LanguageAction(texts::Language::kGerman),
            window_->MenuAction(42));
  EXPECT_EQ(window_->LanguageAction(texts::Language::kEnglish),
            window_->MenuAction(43));
  EXPECT_EQ(window_->MenuAction(42)->shortcut(),
            QKeySequence(Qt::CTRL | Qt::Key_D));
  EXPECT_EQ(window_->MenuAction(43)->shortcut(),
            QKeySequence(Qt::CTRL | Qt::Key_E));
  // For each of the other three languages the item checks itself and unchecks both German and
  // English.
  for (const Case& c : cases) {
    QAction* item = window_->LanguageAction(c.language);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QString::fromUtf8(c.item));
    item->trigger();
    EXPECT_EQ(model_.Language, c.language);
    EXPECT_EQ(Caption(1), QString::fromUtf8(c.files));
    EXPECT_EQ(Caption(45), QString::fromUtf8(c.about));
    EXPECT_TRUE(item->isChecked());
    EXPECT_FALSE(window_->MenuAction(42)->isChecked());
    EXPECT_FALSE(window_->MenuAction(43)->isChecked());
    // Every language names itself the same whatever the menu's language.
    EXPECT_EQ(item->text(), QString::fromUtf8(c.item));
  }
  // Switching back with Ctrl+D unchecks the last chosen language, Spanish.
  window_->MenuAction(42)->trigger();  // Ctrl+D
  EXPECT_EQ(Caption(1), "  &Dateien  ");
  EXPECT_FALSE(window_->LanguageAction(texts::Language::kSpanish)->isChecked());
}

TEST_F(MainWindowTest, LanguageSwitchReopensTheKindDialog) {
  window_->OpenActivity(WindowRole::kKind);
  window_->SetLanguage(texts::Language::kEnglish);
  Settle();
  // A count of 2 shows the kind dialog is built anew on a language switch rather than retranslated
  // in place.
  EXPECT_EQ(fakes_.made[WindowRole::kKind], 2);
  EXPECT_NE(window_->OpenWindowOf(WindowRole::kKind), nullptr);
}

TEST_F(MainWindowTest, ExpertModeOffTurnsACompressedDialIntoAHorizontalOne) {
  // A compressed dial with the radial gnomon variant and a ring hole offset, all of which expert
  // mode off must undo.
  model_.ExpertMode = 1;
  model_.DialKind = 'c';
  model_.selectors.CylinderVariant = model::kRadialGnomonVariant;
  model_.values.RingHoleOffset = 5;
  window_->ToggleExpertMode();
  EXPECT_EQ(model_.ExpertMode, 0);
  EXPECT_EQ(model_.DialKind, 'h');
  EXPECT_EQ(model_.selectors.CylinderVariant, 0);
  EXPECT_EQ(model_.values.RingHoleOffset, 0);
  // The second ring hole offset is reset to half the obliquity.
  EXPECT_DOUBLE_EQ(model_.values.RingHoleOffset2, model_.values.Obliquity / 2);
  EXPECT_FALSE(window_->MenuAction(40)->isChecked());
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_EQ(ui_.shown[0].text, texts::MessageText(texts::kExpertModeOff,
                                                  texts::Language::kGerman));
  // The off message and the on message use two different title formats.
  EXPECT_EQ(ui_.shown[0].title, "Lumtar, v.  8.1");

  // On again: the mean-time kind stays, the message says " ein!".
  model_.DialKind = 'm';
  window_->ToggleExpertMode();
  EXPECT_EQ(model_.DialKind, 'm');
  EXPECT_TRUE(window_->MenuAction(40)->isChecked());
  EXPECT_EQ(ui_.shown.back().text,
            std::string(texts::MessageText(texts::kExpertModeSwitched,
                                           texts::Language::kGerman)) +
                " ein!");
  EXPECT_EQ(ui_.shown.back().title, "Lumtar  8.1, Info");
}

TEST_F(MainWindowTest, ExpertModeClosesTheConstructionOrReopensTheKindDialog) {
  window_->OpenActivity(WindowRole::kKind);
  // With the kind dialog open, toggling expert mode rebuilds it, as the language switch does.
  window_->ToggleExpertMode();
  Settle();
  EXPECT_EQ(fakes_.made[WindowRole::kKind], 2);
  EXPECT_NE(window_->OpenWindowOf(WindowRole::kKind), nullptr);

  window_->OpenActivity(WindowRole::kConstruction);
  Settle();
  ASSERT_NE(window_->OpenWindowOf(WindowRole::kConstruction), nullptr);
  // With the construction window open, toggling closes it and leaves no window open.
  window_->ToggleExpertMode();
  Settle();
  EXPECT_FALSE(window_->AnyWindowOpen());
}

TEST_F(MainWindowTest, OneActivityWindowAtATimeAndTheGalleryWhenNone) {
  // The gallery sits inside a parent stack and is shown only while no activity window is open.
  auto* stack = window_->gallery()->parentWidget();
  ASSERT_NE(stack, nullptr);
  EXPECT_TRUE(window_->gallery()->isVisibleTo(window_.get()));
  window_->OpenActivity(WindowRole::kSite);
  // Opening the construction window closes the site window, so only one activity is open at a
  // time.
  window_->OpenActivity(WindowRole::kConstruction);
  Settle();
  EXPECT_EQ(window_->OpenWindowOf(WindowRole::kSite), nullptr);
  EXPECT_NE(window_->OpenWindowOf(WindowRole::kConstruction), nullptr);
  EXPECT_FALSE(window_->gallery()->isVisibleTo(window_.get()));
  // With no wizard running, this closes all windows and brings the gallery back.
  window_->CloseAllOrCancel();
  Settle();
  EXPECT_FALSE(window_->AnyWindowOpen());
  EXPECT_TRUE(window_->gallery()->isVisibleTo(window_.get()));
  EXPECT_FALSE(window_->MenuAction(6)->isEnabled());
}

TEST_F(MainWindowTest, F3PrintsTheActiveWindowAndDoesNothingWithoutOne) {
  // Without an active window printing does nothing and the print item stays disabled.
  window_->PrintActive();
  EXPECT_EQ(fakes_.printed, 0);
  EXPECT_FALSE(window_->MenuAction(5)->isEnabled());
  window_->OpenActivity(WindowRole::kConstruction);
  EXPECT_TRUE(window_->MenuAction(5)->isEnabled());
  window_->PrintActive();
  EXPECT_EQ(fakes_.printed, 1);
}

TEST_F(MainWindowTest, TheConstructionWindowNeedsAcceptedParameters) {
  // Invalid parameters block the construction window; invalid dialogs block the site window.
  model_.ParametersValid = false;
  window_->OpenActivity(WindowRole::kConstruction);
  EXPECT_EQ(fakes_.made[WindowRole::kConstruction], 0);
  model_.ParametersValid = true;
  model_.DialogsValid = false;
  window_->OpenActivity(WindowRole::kSite);
  EXPECT_EQ(fakes_.made[WindowRole::kSite], 0);
}

TEST_F(MainWindowTest, StartUpReadsLumIniAndAppliesItsLanguage) {
  // lum.ini of the defaults with the language switched to English.
  model::Model english;
  // The file is written with a separate quiet UI, so ui_ records nothing for this setup.
  english.Language = texts::Language::kEnglish;
  platform::ScriptedUi quiet;
  ASSERT_TRUE(app::WriteSettingsFile(home_ / "lum.ini", english, quiet));
  // Set away from 2 so the check below proves StartUp read the value from lum.ini.
  model_.TwilightKind = 0;
  window_->StartUp();
  EXPECT_EQ(model_.Language, texts::Language::kEnglish);
  EXPECT_EQ(Caption(1), "  &Files  ");
  EXPECT_EQ(model_.TwilightKind, 2);  // astronomical
}

TEST_F(MainWindowTest, F5WhileTheSiteDialogIsOpenKeepsIt) {
  // Item 9 opens the site window and is then disabled while the kind item 10 and item 11 are
  // enabled.
  window_->MenuAction(9)->trigger();
  QWidget* site = window_->OpenWindowOf(WindowRole::kSite);
  ASSERT_NE(site, nullptr);
  EXPECT_FALSE(window_->MenuAction(9)->isEnabled());
  EXPECT_TRUE(window_->MenuAction(10)->isEnabled());
  EXPECT_TRUE(window_->MenuAction(11)->isEnabled());
  // The popup's item (or a shortcut that slips through) changes nothing.
  window_->OpenActivity(WindowRole::kSite);
  Settle();
  EXPECT_EQ(window_->OpenWindowOf(WindowRole::kSite), site);
  EXPECT_EQ(fakes_.made[WindowRole::kSite], 1);
  // The kind dialog replaces it, and F5 is back.
  window_->MenuAction(10)->trigger();
  Settle();
  EXPECT_EQ(window_->OpenWindowOf(WindowRole::kSite), nullptr);
  EXPECT_TRUE(window_->MenuAction(9)->isEnabled());
}

TEST_F(MainWindowTest, SaveIniFileAsksForTheNameProposingLumIni) {
  const std::filesystem::path lum_ini = home_ / "lum.ini";
  // ui_.files queues the answers for the next file dialogs; nullopt stands for a cancelled dialog.
  ui_.files.push_back(std::nullopt);  // cancelled: nothing is written
  window_->MenuAction(13)->trigger();
  ASSERT_EQ(ui_.save_dialogs.size(), 1u);
  const auto& dialog = ui_.save_dialogs[0];
  EXPECT_EQ(dialog.suggested_name, lum_ini.string());
  EXPECT_EQ(dialog.title,
            texts::CaptionPairText(texts::CaptionPair::kSaveConstruction,
                                   model_.Language));
  EXPECT_EQ(dialog.filter,
            texts::TitleText(texts::kOpenSettingsFilter, model_.Language));
  EXPECT_FALSE(std::filesystem::exists(lum_ini));

  // A name given without an extension gets .ini appended, and the proposed lum.ini stays
  // unwritten.
  ui_.files.push_back((home_ / "copy").string());
  window_->MenuAction(13)->trigger();
  EXPECT_TRUE(std::filesystem::exists(home_ / "copy.ini"));
  EXPECT_FALSE(std::filesystem::exists(lum_ini));
}

TEST_F(MainWindowTest, SaveSundialDataProposesMyDialLum) {
  // Item 15 saves sundial data; the name without extension gets .lum, not .ini.
  ui_.files.push_back((home_ / "garden").string());
  window_->MenuAction(15)->trigger();
  ASSERT_EQ(ui_.save_dialogs.size(), 1u);
  EXPECT_EQ(ui_.save_dialogs[0].suggested_name, "myDial.lum");
  EXPECT_EQ(ui_.save_dialogs[0].filter,
            texts::TitleText(texts::kOpenSettingsFilter, model_.Language));
  EXPECT_TRUE(std::filesystem::exists(home_ / "garden.lum"));
  EXPECT_FALSE(std::filesystem::exists(home_ / "garden.ini"));
}

TEST_F(MainWindowTest, ReloadIniFileSaysWhichFileWasLoaded) {
  platform::ScriptedUi quiet;
  // A settings file must exist for item 14 to reload it.
  ASSERT_TRUE(app::WriteSettingsFile(home_ / "lum.ini", model_, quiet));
  window_->MenuAction(14)->trigger();
  ASSERT_FALSE(ui_.shown.empty());
  EXPECT_EQ(ui_.shown.back().caption, platform::Caption::kInformation);
  // The message is the full path followed by the German word for loaded, as German is the starting
  // language.
  EXPECT_EQ(ui_.shown.back().text, (home_ / "lum.ini").string() + " geladen!");
}

TEST_F(MainWindowTest, HintsSwitchBothCheckMarks) {
  EXPECT_FALSE(window_->hints_on());
  // Item 44 switches hints on, and SetHints keeps its check mark in step.
  window_->MenuAction(44)->trigger();
  EXPECT_TRUE(window_->hints_on());
  EXPECT_TRUE(window_->MenuAction(44)->isChecked());
  window_->SetHints(false);
  EXPECT_FALSE(window_->MenuAction(44)->isChecked());
}

// The program's own windows: the same walk, each dialog closed by its
// default button with the values it opened with.
TEST_F(MainWindowTest, WizardWalksThroughTheProgramsOwnWindows) {
  // A second window on the program's real dialogs, sharing model_, ui_ and help_ with the
  // fixture's window.
  MainWindow window(model_, ui_, DefaultWindowFactories(model_, ui_), help_);
  // ASSERT inside the lambda only leaves the lambda, which is allowed since it returns void.
  const auto press_default = [&] {
    auto* dialog = qobject_cast<QDialog*>(window.wizard().current_window());
    ASSERT_NE(dialog, nullptr);
    dialog->accept();
    Settle();
  };
  window.StartWizard();
  ASSERT_NE(window.OpenWindowOf(WindowRole::kSite), nullptr);
  press_default();
  ASSERT_NE(window.OpenWindowOf(WindowRole::kKind), nullptr);
  press_default();
  ASSERT_NE(window.OpenWindowOf(WindowRole::kParameters), nullptr);
  press_default();
  EXPECT_EQ(model_.WizardState, 0);
  EXPECT_NE(window.OpenWindowOf(WindowRole::kConstruction), nullptr);
  // The streamed text is evaluated only on failure, when shown is not empty, so front is valid
  // there.
  EXPECT_TRUE(ui_.shown.empty()) << ui_.shown.front().text;
}

TEST_F(MainWindowTest, LanguageSwitchRetranslatesTheOpenSiteDialog) {
  MainWindow window(model_, ui_, DefaultWindowFactories(model_, ui_), help_);
  window.OpenActivity(WindowRole::kSite);
  QWidget* site = window.OpenWindowOf(WindowRole::kSite);
  ASSERT_NE(site, nullptr);
  // Searches every label of the real site dialog for an exact text.
  const auto has_label = [site](const QString& text) {
    for (const QLabel* label : site->findChildren<QLabel*>())
      if (label->text() == text) return true;
    return false;
  };
  // The real site dialog starts in German and has to be retranslated by the switch through item
  // 43.
  EXPECT_TRUE(has_label("(Süd ist neg.)"));
  window.MenuAction(43)->trigger();
  EXPECT_TRUE(has_label("(South is neg.)"));
  EXPECT_FALSE(has_label("(Süd ist neg.)"));
}

TEST_F(MainWindowTest, F1ShowsTheHelpPageOfTheActiveWindow) {
  std::vector<QUrl> opened;
  // Records each URL the help opens instead of starting a browser.
  Help help(model_, [&](const QUrl& url) {
    opened.push_back(url);
    return true;
  });
  MainWindow window(model_, ui_, fakes_.Factories(model_), help);
  // Item 38 with no window open shows the index page.
  window.MenuAction(38)->trigger();  // no window: the index
  window.OpenActivity(WindowRole::kConstruction);
  window.ShowHelp();  // the fake construction window gives context 11
  ASSERT_EQ(opened.size(), 2u);
  // Both pages come from the German folder, the starting language.
  EXPECT_TRUE(opened[0].toLocalFile().endsWith("/de/index.html"));
  EXPECT_TRUE(opened[1].toLocalFile().endsWith("/de/planar.html"));
}

TEST_F(MainWindowTest, ExpertModeDuringTheKindStepReopensItAndTheWizardGoesOn) {
  window_->StartWizard();
  Step()->accept();
  Settle();
  // The kind step is open as state 3 before expert mode is toggled.
  ASSERT_EQ(window_->OpenWindowOf(WindowRole::kKind), Step());
  window_->ToggleExpertMode();
  Settle();
  EXPECT_EQ(fakes_.made[WindowRole::kKind], 2);
  // Rebuilding the kind dialog keeps the wizard in state 3, and accepting the new dialog moves it
  // on to 5.
  EXPECT_EQ(model_.WizardState, 3);
  ASSERT_EQ(window_->OpenWindowOf(WindowRole::kKind), Step());
  Step()->accept();
  Settle();
  EXPECT_EQ(model_.WizardState, 5);
  EXPECT_NE(window_->OpenWindowOf(WindowRole::kParameters), nullptr);
}

// Edits are never lost without a word: closing the program after a change
// asks Save / Discard / Cancel (Cancel keeps it open, Save writes lum.ini),
// and the default values replace the site only after a Yes.
TEST_F(MainWindowTest, QuittingAfterAChangeAsksAndDefaultsAreAskedFirst) {
  // StartUp and show bring the window into the state where close asks about unsaved changes.
  window_->StartUp();
  window_->show();
  ui_.shown.clear();
  // A change to the model after start counts as an edit.
  model_.parameters.Latitude = -33.9;
  // ui_.answers queues the replies to the next questions; Cancel here keeps the window open and
  // close returns false.
  ui_.answers = {platform::Answer::kCancel};
  EXPECT_FALSE(window_->close());
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_EQ(ui_.shown[0].buttons, platform::Buttons::kYesNoCancel);
  EXPECT_TRUE(window_->isVisible());
  {
    model::Model read;
    platform::ScriptedUi quiet;
    // Reading lum.ini into a fresh model confirms the cancelled close wrote nothing.
    app::ReadSettingsFile(home_ / "lum.ini",
                          app::SettingsSource::kStartConfiguration, read,
                          quiet);
    EXPECT_NE(read.parameters.Latitude, -33.9);  // nothing was saved
  }

  ui_.shown.clear();
  // Item 12 loads the default values only after a Yes to its Yes/No question.
  ui_.answers = {platform::Answer::kNo};  // "Load Default Values"? No.
  window_->MenuAction(12)->trigger();
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_EQ(ui_.shown[0].buttons, platform::Buttons::kYesNo);
  EXPECT_EQ(model_.parameters.Latitude, -33.9);
  ui_.answers = {platform::Answer::kYes};
  window_->MenuAction(12)->trigger();
  EXPECT_NE(model_.parameters.Latitude, -33.9);

  model_.parameters.Latitude = -33.9;
  ui_.shown.clear();
  // Yes to the Yes/No/Cancel question at closing is Save, which writes the change to lum.ini.
  ui_.answers = {platform::Answer::kYes};  // Save
  EXPECT_TRUE(window_->close());
  ASSERT_FALSE(ui_.shown.empty());
  model::Model read;
  platform::ScriptedUi quiet;
  // The file must be read in full, not just found, before its latitude is compared.
  ASSERT_EQ(app::ReadSettingsFile(home_ / "lum.ini",
                                  app::SettingsSource::kStartConfiguration,
                                  read, quiet)
                .status,
            app::SettingsReadStatus::kRead);
  EXPECT_EQ(read.parameters.Latitude, -33.9);
}

TEST_F(MainWindowTest, QuittingWithoutAChangeAsksNothing) {
  window_->StartUp();
  window_->show();
  ui_.shown.clear();
  // With nothing changed since StartUp, closing shows no question at all.
  EXPECT_TRUE(window_->close());
  EXPECT_TRUE(ui_.shown.empty());
}

// Keys that reach the program under common window managers, beside the
// program's own; the menu shows both.
TEST_F(MainWindowTest, DesktopKeysBesideTheProgramsKeys) {
  // Applying the language builds the item texts the check below reads.
  window_->ApplyLanguage();
  struct Case {
    int item;
    const char* own;
    const char* desktop;
  } const cases[] = {{7, "Alt+X", "Ctrl+Q"},
                     {13, "Alt+F2", "Ctrl+S"},
                     {14, "Alt+F4", "Ctrl+R"},
                     {15, "F2", "Ctrl+Shift+S"},
                     {16, "F4", "Ctrl+O"}};
  for (const Case& c : cases) {
    QAction* a = window_->MenuAction(c.item);
    QStringList keys;
    // PortableText gives the key names in a fixed form, independent of the platform's spelling.
    for (const QKeySequence& k : a->shortcuts())
      keys << k.toString(QKeySequence::PortableText);
    // The program's own key comes first and the desktop key second.
    EXPECT_EQ(keys, QStringList({c.own, c.desktop})) << c.item;
    // A tab in the text lets the menu show the keys beside the caption.
    EXPECT_TRUE(a->text().contains('\t')) << c.item;
  }
}

// F1 where no browser starts says so, with the page's path.
TEST_F(MainWindowTest, F1WithoutABrowserSaysWhereThePageIs) {
  model_.Language = texts::Language::kEnglish;
  // An opener that always fails makes ShowHelp report where the page is instead.
  Help no_browser(model_, [](const QUrl&) { return false; });
  MainWindow window(model_, ui_, fakes_.Factories(model_), no_browser);
  ui_.shown.clear();
  window.ShowHelp();
  ASSERT_EQ(ui_.shown.size(), 1u);
  const std::string& text = ui_.shown[0].text;
  // rfind from position 0 returns 0 only when the text starts with the message.
  EXPECT_EQ(text.rfind("No browser was found to show the help. The help "
                       "page is:\r\n",
                       0),
            0u)
      << text;
  EXPECT_NE(text.find(".html"), std::string::npos) << text;
  // The path is what follows the first line break, and it must name a file that exists.
  const std::string page = text.substr(text.find("\r\n") + 2);
  EXPECT_TRUE(std::filesystem::exists(page)) << page;
}

// The first start (no lum.ini) speaks the user's language, as lumtar-cli
// does: German, French, Italian or Spanish for de_*, fr_*, it_*, es_*,
// English otherwise.
TEST_F(MainWindowTest, FirstStartFollowsTheUsersLocale) {
  // LANG is saved so it can be restored after the loop.
  const char* saved = std::getenv("LANG");
  const std::string lang = saved ? saved : "";
  // LC_ALL and LC_MESSAGES are removed so that LANG alone decides the locale.
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  struct Case {
    const char* locale;
    texts::Language language;
  } const cases[] = {{"en_GB.UTF-8", texts::Language::kEnglish},
                     {"de_AT.UTF-8", texts::Language::kGerman},
                     {"fr_FR.UTF-8", texts::Language::kFrench},
                     {"it_CH.UTF-8", texts::Language::kItalian},
                     {"es_AR.UTF-8", texts::Language::kSpanish},
                     {"nl_NL.UTF-8", texts::Language::kEnglish}};
  for (const Case& c : cases) {
    // Without lum.ini each StartUp is a first start.
    std::filesystem::remove(home_ / "lum.ini");
    setenv("LANG", c.locale, 1);
    // Starts from a language other than the expected one, so a pass proves StartUp set it from
    // LANG.
    model_.Language = c.language == texts::Language::kGerman
                          ? texts::Language::kEnglish
                          : texts::Language::kGerman;
    // Declines the offer to create lum.ini, so the next pass again finds none.
    ui_.answers = {platform::Answer::kNo};  // create lum.ini? No.
    window_->StartUp();
    EXPECT_EQ(model_.Language, c.language) << c.locale;
  }
  if (saved)
    setenv("LANG", lang.c_str(), 1);
  else
    unsetenv("LANG");
}

// "Recent files" under Files: the data files last opened or saved, newest
// first; choosing one loads it.
TEST_F(MainWindowTest, RecentFilesLoadTheChosenFile) {
  platform::ScriptedUi quiet;
  model::Model south;
  south.parameters.Latitude = -33.9;
  ASSERT_TRUE(app::WriteSettingsFile(home_ / "south.lum", south, quiet));
  model::Model north;
  north.parameters.Latitude = 60.2;
  ASSERT_TRUE(app::WriteSettingsFile(home_ / "north.lum", north, quiet));
  // Both files are remembered in the history, north last, so north is listed first.
  const auto history = app::FileHistoryPath();
  app::RememberChosenFile(history, home_ / "south.lum");
  app::RememberChosenFile(history, home_ / "north.lum");
  window_->ApplyLanguage();
  // Only FillRecentFiles builds the menu items from the history.
  window_->FillRecentFiles();
  const QList<QAction*> items = window_->recent_menu()->actions();
  ASSERT_EQ(items.size(), 2);
  EXPECT_TRUE(items[0]->text().contains("north.lum"));
  // The second item is south.lum; choosing it loads its latitude into the model.
  items[1]->trigger();
  EXPECT_EQ(model_.parameters.Latitude, -33.9);
  // The file loaded is the newest now.
  window_->FillRecentFiles();
  EXPECT_TRUE(
      window_->recent_menu()->actions()[0]->text().contains("south.lum"));
}

}  // namespace
}  // namespace lumtar::gui

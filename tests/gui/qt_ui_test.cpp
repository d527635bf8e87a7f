/*
 * Tests the helpers that turn platform message and file-dialog requests into Qt terms, then drives
 * real QMessageBox and QFileDialog instances through QtUi. These dialogs are modal and block their
 * caller. Each interactive test therefore queues a zero-delay QTimer callback before the call, and
 * that callback runs inside the dialog's event loop. It finds the dialog as the active modal
 * widget, records what it shows and closes it. File tests work in folders under the temporary
 * directory, which are removed before and after use.
 */
#include "gui/qt_ui.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

namespace lumtar::gui {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Caption;

// StandardButtonsOf maps a platform button set to Qt buttons. AnswerOf maps the pressed Qt button
// back, and it needs the shown set only to decide what closing without a button means.
TEST(QtUi, ButtonSetsAndAnswers) {
  struct Case {
    Buttons buttons;
    QMessageBox::StandardButtons shown;
    QMessageBox::StandardButton pressed;
    Answer answer;
  };
  const Case cases[] = {
      {Buttons::kOk, QMessageBox::Ok, QMessageBox::Ok, Answer::kOk},
      {Buttons::kOkCancel, QMessageBox::Ok | QMessageBox::Cancel,
       QMessageBox::Cancel, Answer::kCancel},
      {Buttons::kYesNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
       Answer::kNo},
      {Buttons::kYesNoCancel,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
       QMessageBox::Yes, Answer::kYes},
      // Closed without a button: Cancel where there is one, else No.
      {Buttons::kYesNo, QMessageBox::Yes | QMessageBox::No,
       QMessageBox::NoButton, Answer::kNo},
      {Buttons::kYesNoCancel,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
       QMessageBox::NoButton, Answer::kCancel},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StandardButtonsOf(c.buttons), c.shown);
    EXPECT_EQ(AnswerOf(c.pressed, c.buttons), c.answer);
  }
}

TEST(QtUi, IconsByCaption) {
  EXPECT_EQ(IconOf(Caption::kWarning), QMessageBox::Warning);
  EXPECT_EQ(IconOf(Caption::kError), QMessageBox::Critical);
  EXPECT_EQ(IconOf(Caption::kProblem), QMessageBox::Critical);
  EXPECT_EQ(IconOf(Caption::kInformation), QMessageBox::Information);
  EXPECT_EQ(IconOf(Caption::kQuestion), QMessageBox::Question);
}

// A filter is a '|'-separated list of label and pattern pairs. QtFilterOf keeps each label, turns
// commas inside it into spaces, adds a lower-case copy of upper-case patterns and joins the
// entries with ';;'. A filter without '|' passes unchanged. ExtensionsOf yields lower-case
// extensions and none for '*.*'.
TEST(QtUi, FiltersOfTheLanguageTablesBecomeQtFilters) {
  EXPECT_EQ(QtFilterOf("Text file (*.TXT)|*.TXT|Excel file (*.CSV)|*.CSV"),
            "Text file (*.TXT *.txt);;Excel file (*.CSV *.csv)");
  EXPECT_EQ(QtFilterOf("Start Configuration (*.ini,*.lum)|*.ini;*.lum|All "
                       "Files (*.*)|*.*"),
            "Start Configuration (*.ini *.lum);;All Files (*.*)");
  EXPECT_EQ(QtFilterOf("HPGL files (*.plt)"), "HPGL files (*.plt)");
  EXPECT_EQ(ExtensionsOf("Text file (*.TXT)|*.TXT"), QStringList{"txt"});
  EXPECT_EQ(ExtensionsOf("All Files (*.*)"), QStringList{});
}

// The name a save dialog writes, whatever was typed.
TEST(QtUi, SaveNameTakesTheExtensionOfTheFilter) {
  const char* kPlot = "HPGL (*.plt)";
  const char* kData =
      "Start Configuration (*.ini)|*.ini|Your own Construction Data "
      "(*.lum)|*.lum|All Files (*.*)|*.*";
  const char* kTable = "Text file (*.TXT)|*.TXT|Excel file (*.CSV)|*.CSV";
  struct Case {
    const char* path;
    const char* filter;
    const char* selected;
    const char* suggested;
    const char* written;
  };
  // The cases trace these rules. A name with no extension, or one the filter does not list, takes
  // the selected entry's extension, so sundial.v2 becomes sundial.plt. A dot in a folder name is
  // not an extension. An extension listed anywhere in the filter is kept in its own case, as with
  // dial.PLT and dial.ini. Under All Files, a typed extension is kept and a bare name takes the
  // suggested name's extension.
  const Case cases[] = {
      {"/tmp/sundial.v2", kPlot, "HPGL (*.plt)", "lum.plt", "/tmp/sundial.plt"},
      {"/tmp/sundial", kPlot, "HPGL (*.plt)", "lum.plt", "/tmp/sundial.plt"},
      {"/tmp/a.b/dial", kPlot, "HPGL (*.plt)", "", "/tmp/a.b/dial.plt"},
      {"/tmp/dial.PLT", kPlot, "HPGL (*.plt)", "", "/tmp/dial.PLT"},
      {"/tmp/dial", kData, "Your own Construction Data (*.lum)", "myDial.lum",
       "/tmp/dial.lum"},
      {"/tmp/dial.ini", kData, "Your own Construction Data (*.lum)",
       "myDial.lum", "/tmp/dial.ini"},
      {"/tmp/dial.txt", kData, "Your own Construction Data (*.lum)",
       "myDial.lum", "/tmp/dial.lum"},
      {"/tmp/dial.txt", kData, "All Files (*.*)", "myDial.lum",
       "/tmp/dial.txt"},
      {"/tmp/dial", kData, "All Files (*.*)", "myDial.lum", "/tmp/dial.lum"},
      {"/tmp/t.csv", kTable, "Text file (*.TXT *.txt)", "Table", "/tmp/t.csv"},
      {"/tmp/t", kTable, "Excel file (*.CSV *.csv)", "Table", "/tmp/t.csv"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SaveNameOf(c.path, c.filter, c.selected, c.suggested), c.written)
        << c.path << " under " << c.selected;
  // InitialFilterOf picks the entry matching the suggested name's extension, and the first entry
  // when the name has none, as with "Table".
  EXPECT_EQ(InitialFilterOf(kData, "myDial.lum"),
            "Your own Construction Data (*.lum)");
  EXPECT_EQ(InitialFilterOf(kData, "lum.ini"), "Start Configuration (*.ini)");
  EXPECT_EQ(InitialFilterOf(kTable, "Table"), "Text file (*.TXT *.txt)");
}

// Choosing "sundial.v2" for an HPGL file writes sundial.plt: an existing
// sundial.plt is asked about, and No leaves it alone.
TEST(QtUi, OverwriteQuestionNamesTheFileThatWillBeWritten) {
  const QString folder =
      QDir(QDir::tempPath()).filePath("lumtar_qt_ui_overwrite");
  QDir(folder).removeRecursively();
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString existing = QDir(folder).filePath("sundial.plt");
  {
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
  }
  model::Model model;
  model.Language = texts::Language::kEnglish;
  QtUi ui(model);
  QString question;
  // Runs in the overwrite question's own event loop, which starts from the file dialog's accept.
  const auto answer_no = [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    question = box->text();
    box->button(QMessageBox::No)->click();
  };
  // Queued before ChooseSaveFile blocks. It selects sundial.v2, queues the answer for the question
  // that follows, then accepts.
  QTimer::singleShot(0, [&] {
    auto* dialog =
        qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->selectFile(QDir(folder).filePath("sundial.v2"));
    QTimer::singleShot(0, answer_no);
    QMetaObject::invokeMethod(dialog, "accept");
  });
  const auto chosen = ui.ChooseSaveFile("Save", "HPGL (*.plt)", "lum.plt");
  // Answering No yields no file name at all and leaves the old content untouched.
  EXPECT_FALSE(chosen.has_value());
  EXPECT_EQ(question, existing + " already exists. Replace it?");
  QFile f(existing);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "old");
  QDir(folder).removeRecursively();
}

// The file dialogs start in the folder last used, kept in the program
// directory's file history: a file chosen in one dialog makes its folder
// the start of the next open dialog and the place of a bare name a save
// dialog proposes; a folder that is gone is not offered.
TEST(QtUi, FileDialogsStartInTheFolderLastUsed) {
  const QString root = QDir(QDir::tempPath()).filePath("lumtar_qt_ui_folder");
  QDir(root).removeRecursively();
  const QString home = QDir(root).filePath("home");
  const QString plots = QDir(root).filePath("plots");
  ASSERT_TRUE(QDir().mkpath(home));
  ASSERT_TRUE(QDir().mkpath(plots));
  // The previous LUMTAR_HOME is kept so the end of the test can restore or unset it.
  const QByteArray old_home = qgetenv("LUMTAR_HOME");
  qputenv("LUMTAR_HOME", home.toLocal8Bit());
  model::Model model;
  model.Language = texts::Language::kEnglish;
  QtUi ui(model);
  // The next file dialog: where it starts and the name it proposes; then
  // it is closed with `chosen` (or cancelled when empty).
  QString start, proposed;
  // Each call queues one callback for the next dialog. chosen is captured by value because the
  // callers pass temporaries that are gone by the time the timer fires.
  const auto next_dialog = [&](const QString& chosen) {
    QTimer::singleShot(0, [&, chosen] {
      auto* dialog =
          qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      start = dialog->directory().absolutePath();
      const QStringList selected = dialog->selectedFiles();
      // front() on an empty list would be invalid, so an empty selection leaves proposed empty.
      proposed = selected.isEmpty() ? QString() : selected.front();
      if (chosen.isEmpty()) {
        dialog->reject();
      } else {
        dialog->selectFile(chosen);
        QMetaObject::invokeMethod(dialog, "accept");
      }
    });
  };
  // Saving into plots records that folder. The next open and save dialogs both start there, and
  // the save proposes the bare suggested name inside it.
  next_dialog(QDir(plots).filePath("wall.plt"));
  const auto saved = ui.ChooseSaveFile("Save", "HPGL (*.plt)", "lum.plt");
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(QString::fromStdString(*saved), QDir(plots).filePath("wall.plt"));

  next_dialog("");
  EXPECT_FALSE(ui.ChooseOpenFile("Open", "HPGL (*.plt)").has_value());
  EXPECT_EQ(start, plots);
  next_dialog("");
  EXPECT_FALSE(ui.ChooseSaveFile("Save", "HPGL (*.plt)", "lum.plt"));
  EXPECT_EQ(start, plots);
  EXPECT_EQ(proposed, QDir(plots).filePath("lum.plt"));

  // The folder is gone: the dialog does not start there.
  QDir(plots).removeRecursively();
  next_dialog("");
  EXPECT_FALSE(ui.ChooseOpenFile("Open", "HPGL (*.plt)").has_value());
  // Checks only that the start is elsewhere, without fixing which folder it falls back to.
  EXPECT_NE(start, plots);
  if (old_home.isNull())
    qunsetenv("LUMTAR_HOME");
  else
    qputenv("LUMTAR_HOME", old_home);
  QDir(root).removeRecursively();
}

// A default model gives German captions and button labels. The "\r\n" in the text arrives in the
// box as a single newline.
TEST(QtUi, MessageBoxCarriesTheCaptionOfTheCurrentLanguage) {
  model::Model model;
  QtUi ui(model);
  QString title, text, no_label;
  QMessageBox::StandardButtons buttons;
  // Answers the box as soon as it is shown.
  const auto answer_no = [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    buttons = box->standardButtons();
    no_label = box->button(QMessageBox::No)->text();
    box->button(QMessageBox::No)->click();
  };
  QTimer::singleShot(0, answer_no);
  EXPECT_EQ(ui.Message(Caption::kWarning, "one\r\ntwo", Buttons::kYesNo),
            Answer::kNo);
  EXPECT_EQ(title, "LUMTAR.EXE - Warnung!");
  EXPECT_EQ(text, "one\ntwo");
  EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(no_label, "&Nein");  // the buttons speak the program's language

  // After the model's language changes, the same QtUi uses English for the next box without being
  // rebuilt.
  model.Language = texts::Language::kEnglish;
  QTimer::singleShot(0, answer_no);
  ui.Message(Caption::kQuestion, "?", Buttons::kYesNoCancel);
  EXPECT_EQ(title, "LUMTAR.EXE - Question");
  EXPECT_EQ(no_label, "&No");
}

}  // namespace
}  // namespace lumtar::gui

/*
 * Implements the program's Ui on Qt. Message boxes are put together from StandardButtonsOf,
 * DefaultButtonOf and IconOf, labelled in the model's language, and read back through AnswerOf.
 * The filter helpers turn the core's "description|patterns" lists into Qt's ";;" form, pick the
 * entry a save dialog opens on, and settle the extension of the name the user chose. Both file
 * dialogs start in the last folder recorded in the file history, and every file chosen is recorded
 * there again.
 */
#include "gui/qt_ui.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QRegularExpression>
#include <QStringList>
#include <array>
#include <filesystem>

#include "app/file_history.h"
#include "gui/qt_text.h"
#include "output/plot_save.h"
#include "platform/captions.h"
#include "texts/text_table.h"

namespace lumtar::gui {

using platform::Answer;
using platform::Buttons;
using platform::Caption;

namespace {

// The core writes line breaks as CR LF or LF CR; a message box wants LF.
QString MessageText(std::string_view text) {
  QString s = Q(text);
  // Pairs are replaced before lone CRs. Otherwise "a\r\nb" would first become "a\n\nb" and show an
  // extra blank line.
  s.replace("\r\n", "\n");
  s.replace("\n\r", "\n");
  s.replace('\r', '\n');
  return s;
}

}  // namespace

QMessageBox::StandardButtons StandardButtonsOf(Buttons buttons) {
  switch (buttons) {
    case Buttons::kOk:
      return QMessageBox::Ok;
    case Buttons::kOkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::kYesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case Buttons::kYesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  // A Buttons value not listed above falls back to a plain OK box.
  return QMessageBox::Ok;
}

QMessageBox::StandardButton DefaultButtonOf(Buttons buttons) {
  // Yes is the default on yes/no boxes, with or without Cancel.
  return buttons == Buttons::kOk || buttons == Buttons::kOkCancel
             ? QMessageBox::Ok
             : QMessageBox::Yes;
}

QMessageBox::Icon IconOf(Caption caption) {
  switch (caption) {
    case Caption::kWarning:
      return QMessageBox::Warning;
    case Caption::kError:
    // Errors and problems share the critical icon.
    case Caption::kProblem:
      return QMessageBox::Critical;
    case Caption::kInformation:
      return QMessageBox::Information;
    case Caption::kQuestion:
      return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

Answer AnswerOf(QMessageBox::StandardButton pressed, Buttons buttons) {
  switch (pressed) {
    case QMessageBox::Ok:
      return Answer::kOk;
    case QMessageBox::Yes:
      return Answer::kYes;
    case QMessageBox::No:
      return Answer::kNo;
    case QMessageBox::Cancel:
      return Answer::kCancel;
    default:
      break;
  }
  // With only OK offered, closing the box still answers Ok.
  switch (buttons) {
    case Buttons::kOk:
      return Answer::kOk;
    case Buttons::kYesNo:
      return Answer::kNo;
    case Buttons::kOkCancel:
    case Buttons::kYesNoCancel:
      return Answer::kCancel;
  }
  return Answer::kCancel;
}

QString QtFilterOf(std::string_view filter) {
  const QString f = Q(filter);
  // Text without '|' is taken to be in Qt's form already.
  if (!f.contains('|')) return f;
  // Pairs of "description|patterns"; the patterns are offered in both
  // cases, as file names on Linux are case-sensitive.
  const QStringList parts = f.split('|');
  QStringList entries;
  // Stepping two at a time pairs each description with its patterns; a trailing description that
  // has no patterns is dropped. For example, "Plot|*.PLT|All|*.*" becomes "Plot (*.PLT *.plt);;All
  // (*.*)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& p : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
      const QString t = p.trimmed();
      // The checks keep each pattern once, so "*.plt;*.PLT" yields two patterns, not four.
      if (!patterns.contains(t)) patterns << t;
      if (!patterns.contains(t.toLower())) patterns << t.toLower();
    }
    QString description = parts[i].trimmed();
    // A trailing "(...)" is removed from the description, so "HPGL (*.plt)" does not show its
    // patterns twice once the parentheses are added again.
    description.remove(QRegularExpression(R"(\s*\([^)]*\)\s*$)"));
    entries << description + " (" + patterns.join(' ') + ")";
  }
  return entries.join(";;");
}

QStringList ExtensionsOf(std::string_view filter) {
  // An extension must follow "*." and consist of letters, digits, '$' or '_'. That is why "*.*"
  // and "*" match nothing.
  static const QRegularExpression kPattern(R"(\*\.([A-Za-z0-9$_]+))");
  QStringList extensions;
  for (auto it = kPattern.globalMatch(Q(filter)); it.hasNext();) {
    const QString e = it.next().captured(1).toLower();
    if (!extensions.contains(e)) extensions << e;
  }
  return extensions;
}

QString InitialFilterOf(std::string_view filter,
                        std::string_view suggested_name) {
  const QStringList entries = QtFilterOf(filter).split(";;");
  const QString suffix = QFileInfo(Q(suggested_name)).suffix().toLower();
  if (!suffix.isEmpty())
    for (const QString& entry : entries)
      if (ExtensionsOf(entry.toStdString()).contains(suffix)) return entry;
  // With no entries this returns an empty string.
  return entries.value(0);
}

QString SaveNameOf(const QString& path, std::string_view filter,
                   std::string_view selected_entry,
                   std::string_view suggested_name) {
  const QString file_name = QFileInfo(path).fileName();
  const qsizetype dot = file_name.lastIndexOf('.');
  const QString typed = dot < 0 ? QString() : file_name.mid(dot + 1).toLower();
  const QStringList offered = ExtensionsOf(filter);
  // A typed extension that the filter offers is kept even when a different entry is selected. For
  // example, "a.plt" stays as it is under a DXF entry of a filter that also offers plt.
  if (!typed.isEmpty() && offered.contains(typed)) return path;
  QString extension = ExtensionsOf(selected_entry).value(0);
  if (extension.isEmpty()) {
    // "All files": a name with an extension stands as typed; one without
    // gets the extension of the proposed name, else the filter's first.
    if (dot >= 0) return path;
    extension = QFileInfo(Q(suggested_name)).suffix().toLower();
    if (extension.isEmpty()) extension = offered.value(0);
    if (extension.isEmpty()) return path;
  }
  // The path goes through the local file-name encoding on its way into std::filesystem and back
  // again.
  const std::filesystem::path forced = output::WithExtension(
      QFile::encodeName(path).toStdString(), extension.toStdString());
  return QFile::decodeName(QByteArray::fromStdString(forced.string()));
}

namespace {

// Qt labels its standard buttons in English unless a translation is
// installed; the program labels them in its own language.
void LabelButtons(QMessageBox& box, texts::Language language) {
  // German, English, French, Italian, Spanish.
  const struct {
    QMessageBox::StandardButton button;
    // The index is the Language value, so each row's texts follow the enum's order.
    std::array<const char*, texts::kLanguageCount> text;
  } kLabels[] = {{QMessageBox::Ok, {"OK", "OK", "OK", "OK", "Aceptar"}},
                 {QMessageBox::Cancel,
                  {"Abbrechen", "Cancel", "Annuler", "Annulla", "Cancelar"}},
                 {QMessageBox::Yes, {"&Ja", "&Yes", "&Oui", "&Sì", "&Sí"}},
                 {QMessageBox::No, {"&Nein", "&No", "&Non", "&No", "&No"}}};
  for (const auto& l : kLabels)
    if (QAbstractButton* b = box.button(l.button))
      b->setText(QString::fromUtf8(l.text[static_cast<int>(language)]));
}

}  // namespace

QString CaptionOf(Caption caption, const model::Model& model) {
  return Q(platform::CaptionText(caption, model.Language));
}

QtUi::QtUi(const model::Model& model, QWidget* parent)
    : model_(model), parent_(parent) {}

Answer QtUi::Message(Caption caption, std::string_view text, Buttons buttons) {
  QMessageBox box(IconOf(caption), CaptionOf(caption, model_),
                  MessageText(text), StandardButtonsOf(buttons), parent_);
  box.setDefaultButton(DefaultButtonOf(buttons));
  LabelButtons(box, model_.Language);
  // exec returns the standard button that was pressed.
  const int pressed = box.exec();
  return AnswerOf(static_cast<QMessageBox::StandardButton>(pressed), buttons);
}

void QtUi::TitledMessage(std::string_view title, Caption caption,
                         std::string_view text) {
  QMessageBox box(IconOf(caption), Q(title), MessageText(text), QMessageBox::Ok,
                  parent_);
  LabelButtons(box, model_.Language);
  box.exec();
}

std::optional<std::string> QtUi::Input(std::string_view title,
                                       std::string_view prompt,
                                       std::string_view initial) {
  bool ok = false;
  const QString value =
      QInputDialog::getText(parent_, Q(title), MessageText(prompt),
                            QLineEdit::Normal, Q(initial), &ok);
  // Cancel gives nullopt; an accepted empty text gives an empty string.
  if (!ok) return std::nullopt;
  return value.toStdString();
}

namespace {

// The folder last used in a file dialog (kept in the program directory's
// file history); empty when none is known or it is gone.
QString LastFolder() {
  const std::string folder =
      app::ReadFileHistory(app::FileHistoryPath()).folder;
  std::error_code ec;
  // The error_code overload keeps a bad path from throwing, and it then counts as no folder.
  if (folder.empty() || !std::filesystem::is_directory(folder, ec))
    return QString();
  return QFile::decodeName(QByteArray::fromStdString(folder));
}

}  // namespace

std::optional<std::string> QtUi::ChooseOpenFile(std::string_view title,
                                                std::string_view filter) {
  const QString path = QFileDialog::getOpenFileName(
      parent_, Q(title), LastFolder(), QtFilterOf(filter));
  if (path.isEmpty()) return std::nullopt;
  const std::string chosen = QFile::encodeName(path).toStdString();
  app::RememberChosenFile(app::FileHistoryPath(), chosen);
  return chosen;
}

std::optional<std::string> QtUi::ChooseSaveFile(
    std::string_view title, std::string_view filter,
    std::string_view suggested_name) {
  const QString qt_filter = QtFilterOf(filter);
  QString selected = InitialFilterOf(filter, suggested_name);
  // A bare name is proposed in the folder last used.
  QString proposed = Q(suggested_name);
  // Only a bare name gets the last folder; a suggested name that has a directory is proposed as it
  // is.
  if (std::filesystem::path(suggested_name).parent_path().empty() &&
      !LastFolder().isEmpty())
    proposed = LastFolder() + "/" + proposed;
  // Qt's own overwrite question is switched off; the program asks below, in its own language,
  // about the settled name.
  QString path = QFileDialog::getSaveFileName(
      parent_, Q(title), proposed, qt_filter, &selected,
      QFileDialog::DontConfirmOverwrite);
  if (path.isEmpty()) return std::nullopt;
  // The extension is settled before the question, so the name asked about
  // is the name that will be written.
  path = SaveNameOf(path, filter, selected.toStdString(), suggested_name);
  if (QFileInfo::exists(path)) {
    const std::string question =
        path.toStdString() +
        std::string(
            texts::RawText(texts::kAlreadyExistsReplace, model_.Language));
    // Anything other than Yes, including closing the box, cancels the save.
    if (Message(Caption::kQuestion, question, Buttons::kYesNo) != Answer::kYes)
      return std::nullopt;
  }
  const std::string chosen = QFile::encodeName(path).toStdString();
  app::RememberChosenFile(app::FileHistoryPath(), chosen);
  return chosen;
}

}  // namespace lumtar::gui

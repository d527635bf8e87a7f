#include "gui/help.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace lumtar::gui {

namespace {

struct ContextPage {
  int context;
  const char* page;
};

// Contexts of the kind list, the construction window, the calculators and
// the windows with a page of their own. 17 is the cylinder dial of the
// kind list; the azimuthal dial has 18.
constexpr ContextPage kPages[] = {
    {10, "planar"},
    {11, "planar"},
    {12, "umbrella"},
    {13, "altitude"},
    {14, "altitude"},
    {15, "altitude"},
    {16, "altitude"},
    {17, "cylinder"},
    {18, "azimuthal"},
    {19, "hidokei"},
    {20, "ring"},
    {27, "cylinder"},
    {54, "mean_time"},
    {55, "sawyer"},
    {57, "peaucellier"},
    {58, "peaucellier"},
    {212, "compressed"},
    {28, "rise_set"},
    {29, "sun_position"},
    {30, "equation_of_time"},
    {49, "azimuth_time"},
    {kSiteHelpContext, "site"},
    {kColourHelpContext, "colours"},
    {kHorizonHelpContext, "horizon"},
};

QString LanguageFolder(texts::Language language) {
  return QString::fromLatin1(texts::LanguageCode(language).data(), 2);
}

// The line that heads a page not translated into `language` yet, shown in
// English instead (UTF-8).
const char* UntranslatedPageNote(texts::Language language) {
  switch (language) {
    case texts::Language::kGerman:
      return "Diese Seite ist noch nicht \xC3\xBC"
             "bersetzt; sie folgt auf "
             "Englisch.";
    case texts::Language::kFrench:
      return "Cette page n\xE2\x80\x99"
             "est pas encore traduite ; elle "
             "suit en anglais.";
    case texts::Language::kItalian:
      return "Questa pagina non \xC3\xA8 ancora tradotta; segue in "
             "inglese.";
    case texts::Language::kSpanish:
      return "Esta p\xC3\xA1gina a\xC3\xBAn no est\xC3\xA1 traducida; "
             "sigue en ingl\xC3\xA9s.";
    case texts::Language::kEnglish:
      break;
  }
  return "";
}

}  // namespace

QString HelpPageName(int context) {
  for (const ContextPage& p : kPages)
    if (p.context == context) return p.page;
  return "index";
}

bool IsDebugSwitch(std::string_view argument) {
  if (argument.size() != 6 || (argument[0] != '/' && argument[0] != '-'))
    return false;
  const QString word = QString::fromUtf8(argument.data() + 1, 5);
  return word.compare("debug", Qt::CaseInsensitive) == 0;
}

bool HelpLogWanted(const QStringList& arguments,
                   const std::filesystem::path& program_directory) {
  for (qsizetype i = 1; i < arguments.size(); ++i)
    if (IsDebugSwitch(arguments[i].toStdString())) return true;
  std::error_code ec;
  return std::filesystem::exists(program_directory / "debug.debug", ec);
}

std::filesystem::path HelpLogPath(
    const std::filesystem::path& program_directory) {
  return program_directory / "lumtar_help.log";
}

Help::Help(const model::Model& model, Opener opener,
           std::optional<std::filesystem::path> log_file)
    : model_(model), opener_(std::move(opener)) {
  if (log_file) log_.open(*log_file, std::ios::app);
  folder_ = QDir::temp().filePath(
      QString("lumtar-help-%1").arg(qEnvironmentVariable("USER", "user")));
  Log("help log started");
}

namespace {

// Copies resource `source` to `file`, replacing what is there; the copy is
// left writable so that the next run can replace it.
bool CopyResource(const QString& source, const QString& file) {
  QFile::remove(file);
  const bool ok = QFile::copy(source, file);
  QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return ok;
}

// Writes the English page `source` to `file` with the note of `language`
// at the top of its body.
bool WriteUntranslatedPage(const QString& source, const QString& file,
                           texts::Language language) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return false;
  QString page = QString::fromUtf8(in.readAll());
  const qsizetype body = page.indexOf("<body");
  const qsizetype open_end = body < 0 ? -1 : page.indexOf('>', body);
  if (open_end >= 0) {
    page.insert(open_end + 1,
                "\n<p class=\"untranslated\"><i>" +
                    QString::fromUtf8(UntranslatedPageNote(language)) +
                    "</i></p>");
  }
  QFile::remove(file);
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly)) return false;
  const QByteArray bytes = page.toUtf8();
  return out.write(bytes) == bytes.size();
}

bool SameBytes(const QString& a, const QString& b) {
  QFile fa(a), fb(b);
  return fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly) &&
         fa.size() == fb.size() && fa.readAll() == fb.readAll();
}

}  // namespace

bool Help::WritePages(texts::Language language) {
  const QString target = folder_ + "/" + LanguageFolder(language);
  const QString pictures = folder_ + "/gallery";
  if (!QDir().mkpath(target) || !QDir().mkpath(pictures)) return false;
  bool ok = true;
  // Every page exists in English; a page the language's folder lacks is
  // the English one, headed by a line that says so in the language.
  QDirIterator pages(":/help/en");
  while (pages.hasNext()) {
    const QString english = pages.next();
    const QString name = QFileInfo(english).fileName();
    const QString own = ":/help/" + LanguageFolder(language) + "/" + name;
    const QString file = target + "/" + name;
    if (QFile::exists(own)) {
      ok = CopyResource(own, file) && ok;
    } else if (name.endsWith(".html")) {
      ok = WriteUntranslatedPage(english, file, language) && ok;
    } else {
      ok = CopyResource(english, file) && ok;
    }
  }
  // The pages show the gallery's pictures ("../gallery/NAME.jpg"); they
  // are written only when missing or changed.
  QDirIterator gallery(":/gallery");
  while (gallery.hasNext()) {
    const QString source = gallery.next();
    const QString file = pictures + "/" + QFileInfo(source).fileName();
    if (!SameBytes(source, file)) ok = CopyResource(source, file) && ok;
  }
  return ok;
}

QString Help::PageFile(int context, texts::Language language) {
  const QString file = folder_ + "/" + LanguageFolder(language) + "/" +
                       HelpPageName(context) + ".html";
  if (!QFileInfo::exists(file) && !WritePages(language)) return QString();
  return QFileInfo::exists(file) ? file : QString();
}

bool Help::Show(int context) {
  const texts::Language language = model_.Language;
  // Written again on every call, so a page is never older than the program.
  WritePages(language);
  const QString file = PageFile(context, language);
  if (file.isEmpty()) {
    Log(QString("context %1: page %2 could not be written")
            .arg(context)
            .arg(HelpPageName(context)));
    return false;
  }
  const bool shown = opener_ && opener_(QUrl::fromLocalFile(file));
  Log(QString("context %1 (%2) language %3: %4 %5")
          .arg(context)
          .arg(HelpPageName(context), LanguageFolder(language), file,
               shown ? "shown" : "not shown"));
  return shown;
}

void Help::Log(const QString& line) {
  if (!log_.is_open()) return;
  log_ << QDateTime::currentDateTime().toString(Qt::ISODate).toStdString()
       << " " << line.toStdString() << "\n";
  log_.flush();
}

}  // namespace lumtar::gui

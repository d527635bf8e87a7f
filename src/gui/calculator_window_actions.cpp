/*
 * Moves texts between the window's line edits and the calculator of tables/. Each action copies
 * every field text into calc_ (ToModel), runs one calculator step, then writes back the
 * calculator's texts, result labels, print enabling and requested focus (FromModel); the
 * calculating steps also refresh the result list. The event filter runs a field's leave rule when
 * the field loses focus, and it passes the keys of the time field through TimeKey. Printouts go
 * through one text channel, made on the first print, whose printer is created only when the
 * deferred printer asks for it.
 */
#include <QCloseEvent>
#include <QKeyEvent>

#include "gui/calculator_window.h"
#include "gui/qt_printer.h"
#include "gui/qt_text.h"

namespace lumtar::gui {

namespace {

using Field = tables::Calculator::Field;

// These are the edits the event filter accepts. kCalculate and kClose also serve as focus targets
// in the calculator, but they have no edit, so they are left out.
constexpr Field kAllFields[] = {
    Field::kYear,     Field::kMonth,        Field::kDay,  Field::kLongitude,
    Field::kLatitude, Field::kZoneMeridian, Field::kTime, Field::kAzimuth,
};

}  // namespace

// Copies all eight texts on every call, so each calculator step sees what is on the screen; every
// action calls it before it touches calc_.
void CalculatorWindow::ToModel() {
  const auto get = [this](Field f) { return field(f)->text().toStdString(); };
  calc_.year = get(Field::kYear);
  calc_.month = get(Field::kMonth);
  calc_.day = get(Field::kDay);
  calc_.longitude = get(Field::kLongitude);
  calc_.latitude = get(Field::kLatitude);
  calc_.zone_meridian = get(Field::kZoneMeridian);
  calc_.time = get(Field::kTime);
  calc_.azimuth = get(Field::kAzimuth);
}

void CalculatorWindow::FromModel() {
  // syncing_ stays set while the edits are written, so the FocusOut that setFocus below sends to
  // the edit losing focus does not re-enter Leave.
  syncing_ = true;
  const auto set = [this](Field f, const std::string& text) {
    QLineEdit* e = field(f);
    // A text is set only where it differs, so an unchanged edit keeps its cursor.
    if (e->text() != Q(text)) e->setText(Q(text));
  };
  set(Field::kYear, calc_.year);
  set(Field::kMonth, calc_.month);
  set(Field::kDay, calc_.day);
  set(Field::kLongitude, calc_.longitude);
  set(Field::kLatitude, calc_.latitude);
  set(Field::kZoneMeridian, calc_.zone_meridian);
  set(Field::kTime, calc_.time);
  set(Field::kAzimuth, calc_.azimuth);

  const tables::Calculator::Labels& l = calc_.labels();
  // One value can feed several panels: l.declination fills LblDekl1, LblDekl2 and LblDekl8, one
  // label in each panel that shows it.
  const std::pair<const char*, const std::string*> values[] = {
      {"LblAufgang", &l.sunrise},
      {"LblUntergang", &l.sunset},
      {"LblDaemmBeginn", &l.twilight_begin},
      {"LblDaemmEnde", &l.twilight_end},
      {"LblMondAuf", &l.moonrise},
      {"LblMondUnter", &l.moonset},
      {"LblZgl1", &l.equation_of_time},
      {"LblDekl1", &l.declination},
      {"LblHoehe", &l.altitude},
      {"LblAzimut", &l.azimuth},
      {"LblZgl2", &l.equation_of_time},
      {"LblDekl2", &l.declination},
      {"LblZeit", &l.time},
      {"LblHoehe4", &l.altitude},
      {"LblZgl8", &l.equation_of_time},
      {"LblDekl8", &l.declination},
  };
  for (const auto& [name, text] : values)
    label(name)->setText(Q(*text).trimmed());
  for (QAction* a : {print_ff_action_, print_noff_action_, print_page_action_})
    a->setEnabled(calc_.print_enabled());

  // kCalculate and kClose focus their buttons, and any other field focuses its edit; without a
  // request, focus stays where it is.
  if (calc_.focus) {
    QWidget* target = nullptr;
    if (*calc_.focus == Field::kCalculate)
      target = button(Button::kCalculate);
    else if (*calc_.focus == Field::kClose)
      target = button(Button::kClose);
    else
      target = field(*calc_.focus);
    if (target) target->setFocus();
  }
  syncing_ = false;
}

void CalculatorWindow::ShowResult() {
  QStringList lines;
  for (const std::string& line : calc_.ResultList()) lines << Q(line);
  result_view_->setPlainText(lines.join('\n'));
}

// Only the seven fields with a leave rule go on to FromModel. The azimuth returns early, so its
// text is read into calc_ but nothing on the screen changes.
void CalculatorWindow::Leave(Field f) {
  ToModel();
  switch (f) {
    case Field::kYear:
      calc_.LeaveYear();
      break;
    case Field::kMonth:
      calc_.LeaveMonth();
      break;
    case Field::kDay:
      calc_.LeaveDay();
      break;
    case Field::kLongitude:
      calc_.LeaveLongitude();
      break;
    case Field::kLatitude:
      calc_.LeaveLatitude();
      break;
    case Field::kZoneMeridian:
      calc_.LeaveZoneMeridian();
      break;
    case Field::kTime:
      calc_.LeaveTime();
      break;
    default:
      return;
  }
  FromModel();
}

bool CalculatorWindow::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  // Widgets that are not line edits, and every event during FromModel, pass on untouched.
  if (!edit || syncing_) return QWidget::eventFilter(watched, event);
  Field f = Field::kYear;
  bool known = false;
  for (Field candidate : kAllFields) {
    if (field(candidate) == edit) {
      f = candidate;
      known = true;
    }
  }
  if (!known) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::FocusOut) {
    Leave(f);
  } else if (event->type() == QEvent::KeyPress && f == Field::kTime) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter in the time field is swallowed. When TimeKey asks for the Calculate button, focus
    // moves there, and the FocusOut this sends runs Leave(kTime), which reads the field.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // Enter moves on to "Berechnung"; leaving the field reads it.
      calc_.TimeKey('\r');
      if (calc_.focus == Field::kCalculate) {
        calc_.focus.reset();
        button(Button::kCalculate)->setFocus();
      }
      return true;
    }
    const QString text = key->text();
    const bool editing =
        key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
    if (!editing && text.size() == 1 && text[0].unicode() >= 0x80)
      return true;  // no letters beyond ASCII in a time
    // Each printable ASCII key goes through TimeKey. No answer drops the key. A different
    // character is inserted in its place and the key is swallowed. The same character falls
    // through, so the edit inserts it.
    if (!editing && text.size() == 1 && text[0].unicode() >= 0x20 &&
        text[0].unicode() < 0x7f) {
      const char c = static_cast<char>(text[0].unicode());
      const std::optional<char> passed = calc_.TimeKey(c);
      if (!passed) return true;
      if (*passed != c) {
        edit->insert(QString(QChar(*passed)));
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

bool CalculatorWindow::Calculate() {
  ToModel();
  // The screen is refreshed whether or not the calculation succeeded.
  const bool ok = calc_.Calculate();
  FromModel();
  ShowResult();
  return ok;
}

void CalculatorWindow::ShowTables() {
  ToModel();
  const auto request = calc_.ShowTables();
  FromModel();
  ShowResult();
  // Without a request the window stays open with the calculator's messages shown. With one,
  // close() still goes through closeEvent, which asks calc_.Close() and may refuse.
  if (!request) return;
  emit TablesRequested(*request);
  close();
}

void CalculatorWindow::ChooseMoreTables(tables::Calculator::MoreTables entry) {
  ToModel();
  const auto request = calc_.ChooseMoreTables(entry);
  FromModel();
  ShowResult();
  if (!request) return;
  emit TablesRequested(*request);
  close();
}

std::unique_ptr<platform::Printer> CalculatorWindow::MakePrinter() {
  if (printer_source_) return printer_source_();
  return ChoosePrinter(ProgramQPrinter(), std::nullopt, this);
}

tables::TextChannel& CalculatorWindow::Channel() {
  // Built once, on first use. The channel refers to *printer_, which is declared before channel_
  // and so outlives it.
  if (!channel_) {
    printer_ =
        std::make_unique<DeferredPrinter>([this] { return MakePrinter(); });
    channel_ = std::make_unique<tables::TextChannel>(*printer_);
  }
  return *channel_;
}

bool CalculatorWindow::print_channel_open() const {
  return channel_ && channel_->open();
}

// The result list stays on the screen after printing; the calculator
// clears only its print buffer.
void CalculatorWindow::Print() {
  ToModel();
  calc_.Print(Channel());
  FromModel();
}

void CalculatorWindow::PrintWithFormFeed() {
  ToModel();
  calc_.PrintWithFormFeed(Channel());
  FromModel();
}

void CalculatorWindow::PrintWithoutFormFeed() {
  ToModel();
  calc_.PrintWithoutFormFeed(Channel());
  FromModel();
}

void CalculatorWindow::PrintPage() { calc_.PrintPage(Channel()); }

void CalculatorWindow::closeEvent(QCloseEvent* event) {
  ToModel();
  // When the calculator refuses to close, its texts and focus are shown and the close is ignored.
  if (!calc_.Close()) {
    FromModel();
    event->ignore();
    return;
  }
  // A page left open by "without form feed" is ejected, not lost.
  if (print_channel_open()) calc_.PrintPage(*channel_);
  emit Closing();
  event->accept();
}

}  // namespace lumtar::gui

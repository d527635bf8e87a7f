/*
 * A Qt window that puts a face on tables::Calculator. calc_ does the computing over a CalcState,
 * while this widget builds the inputs, the stacked result panels and the result list, and copies
 * values between them. The state comes from the caller or, when none is given, from an owned one,
 * and calc_ is bound to it. Every user choice runs in the same order: ToModel stores the edits, a
 * calc_ call applies the choice, FromModel refreshes the fields and ShowResult the values.
 * Captions are stored with their text ids, so Retranslate can relabel the whole window.
 */
#include "gui/calculator_window.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/horizon_panel.h"
#include "gui/own_calc_state.h"
#include "gui/qt_text.h"
#include "texts/captions.h"
#include "texts/pair_texts.h"
#include "texts/text_table.h"

namespace lumtar::gui {

namespace {

using Field = tables::Calculator::Field;

// The panels in the order of the stack: rise and set, position, azimuth,
// noon values.
int PanelOf(int calc_mode) {
  // The index is the page of panels_, so it must follow the order in which BuildPanels adds the
  // pages; any mode not listed here shows the noon page.
  switch (calc_mode) {
    case tables::kCalcRiseSet:
      return 0;
    case tables::kCalcPosition:
      return 1;
    case tables::kCalcAzimuthTime:
      return 2;
    default:
      return 3;
  }
}

// The main-menu caption that opened the calculator is its title.
int TitleMenuItem(int calc_mode) {
  // Modes not listed take the last caption, matching the fallback of PanelOf.
  switch (calc_mode) {
    case tables::kCalcRiseSet:
      return 24;
    case tables::kCalcPosition:
      return 25;
    case tables::kCalcAzimuthTime:
      return 26;
    default:
      return 27;
  }
}

// Both overloads trim the caption's surrounding blanks; the callers that use it as a title also
// strip the '&' mnemonic markers.
QString MenuText(int item, texts::Language lang) {
  return Q(texts::MenuCaption(item, lang)).trimmed();
}
QString MenuText(texts::CaptionId caption, texts::Language lang) {
  return Q(texts::MenuCaption(caption, lang)).trimmed();
}

struct FieldName {
  Field field;
  const char* name;
};
// Object names of the input edits, looked up by field when each edit is made.
constexpr FieldName kFieldNames[] = {
    {Field::kYear, "EditJahr"},       {Field::kMonth, "EditMonat"},
    {Field::kDay, "EditTag"},         {Field::kLongitude, "EditLaenge"},
    {Field::kLatitude, "EditBreite"}, {Field::kZoneMeridian, "EditZone"},
    {Field::kTime, "EditZeit"},       {Field::kAzimuth, "EditAzimut"},
};

// A linear search over the eight entries; a field missing from the table gets an empty object
// name.
const char* NameOf(Field f) {
  for (const FieldName& n : kFieldNames)
    if (n.field == f) return n.name;
  return "";
}

}  // namespace

// state_ falls back to the owned state when the caller passes none, and calc_ is bound to *state_,
// so the members must be initialised in this order: own_state_, then state_, then calc_.
CalculatorWindow::CalculatorWindow(model::Model& model, platform::Ui& ui,
                                   QWidget* parent, tables::CalcState* state)
    : QWidget(parent),
      model_(model),
      ui_(ui),
      own_state_(OwnCalcStateUnless(state)),
      state_(state ? state : own_state_.get()),
      calc_(model, *state_, ui) {
  setObjectName("Tsset1");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  BuildMenus();
  // Setting the menu bar on the outer layout places it above every other row of the window.
  outer->setMenuBar(menu_bar_);

  auto* top = new QHBoxLayout;
  outer->addLayout(top);
  site_box_ = new QGroupBox(this);
  BuildFields(site_box_);
  top->addWidget(site_box_, 1);
  auto* column = new QWidget(this);
  BuildButtons(column);
  top->addWidget(column);

  BuildPanels();
  outer->addWidget(panels_);

  result_caption_ = new QLabel(this);
  outer->addWidget(result_caption_);
  result_view_ = new QPlainTextEdit(this);
  result_view_->setObjectName("ResultList");
  result_view_->setReadOnly(true);
  result_view_->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setFamily("Liberation Mono");
  mono.setPointSize(10);
  result_view_->setFont(mono);
  outer->addWidget(result_view_, 1);

  // F3 prints from anywhere in the window, not only through the Print button.
  auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
  connect(f3, &QShortcut::activated, this, &CalculatorWindow::Print);

  resize(900, 680);
  // Open must run before ApplyView, which reads calc_.view(). Retranslate comes last because it
  // labels widgets built above and may recalculate a result list.
  calc_.Open();
  ApplyView();
  Retranslate();
}

CalculatorWindow::~CalculatorWindow() = default;

void CalculatorWindow::BuildMenus() {
  menu_bar_ = new QMenuBar(this);
  // Menus and actions are made with empty texts; Retranslate gives them their captions in the
  // current language.
  file_menu_ = menu_bar_->addMenu(QString());
  save_settings_action_ = file_menu_->addAction(QString());
  load_data_action_ = file_menu_->addAction(QString());
  connect(save_settings_action_, &QAction::triggered, this,
          &CalculatorWindow::SaveSettingsRequested);
  connect(load_data_action_, &QAction::triggered, this,
          &CalculatorWindow::LoadConstructionRequested);

  more_menu_ = menu_bar_->addMenu(QString());
  more_menu_->setObjectName("MenuWeitereTabellen");
  using MT = tables::Calculator::MoreTables;
  const MT entries[] = {MT::kRiseSet, MT::kEquationOfTime, MT::kDeclination,
                        MT::kNoon};
  // The action index matches more_ids in Retranslate, so both lists must keep the same order of
  // the four tables; each lambda keeps its own copy of the entry.
  for (int i = 0; i < 4; ++i) {
    more_actions_[i] = more_menu_->addAction(QString());
    const MT e = entries[i];
    connect(more_actions_[i], &QAction::triggered, this,
            [this, e] { ChooseMoreTables(e); });
  }

  print_menu_ = menu_bar_->addMenu(QString());
  print_ff_action_ = print_menu_->addAction(QString());
  print_noff_action_ = print_menu_->addAction(QString());
  print_page_action_ = print_menu_->addAction(QString());
  connect(print_ff_action_, &QAction::triggered, this,
          &CalculatorWindow::PrintWithFormFeed);
  connect(print_noff_action_, &QAction::triggered, this,
          &CalculatorWindow::PrintWithoutFormFeed);
  connect(print_page_action_, &QAction::triggered, this,
          &CalculatorWindow::PrintPage);
}

void CalculatorWindow::BuildFields(QWidget* box) {
  auto* grid = new QGridLayout(box);
  BuildDateAndSiteFields(box, grid);
  BuildTimeRow(box, grid);
  BuildAzimuthRow(box, grid);
  BuildTwilightGroup(box, grid);
  BuildSkylineBox(box, grid);
  // Columns 0 to 4 hold captions and edits; the empty column 5 takes the spare width, so the
  // fields do not stretch.
  grid->setColumnStretch(5, 1);
}

QLineEdit* CalculatorWindow::NewField(QWidget* parent, Field f) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(NameOf(f));
  // A second edit for the same field would replace the first in fields_, and field() would then
  // return only the newer one.
  fields_[f] = edit;
  // The edit's events pass through this window's eventFilter before the edit sees them.
  edit->installEventFilter(this);
  return edit;
}

void CalculatorWindow::BuildDateAndSiteFields(QWidget* box, QGridLayout* grid) {
  // Each caption is stored with its text id for Retranslate, and setBuddy lets the caption's
  // mnemonic move the focus to its edit.
  const auto add = [&](int row, int col, Field f, int caption_id) {
    auto* caption = new QLabel(box);
    text_captions_.push_back({caption, caption_id});
    QLineEdit* edit = NewField(box, f);
    caption->setBuddy(edit);
    grid->addWidget(caption, row, col);
    grid->addWidget(edit, row, col + 1);
    return edit;
  };
  // The date fields fill rows 0 to 2 of columns 0 and 1, and the site fields fill the same rows of
  // columns 2 and 3.
  add(0, 0, Field::kYear, 1768)->setMaximumWidth(80);
  add(1, 0, Field::kMonth, 1769)->setMaximumWidth(80);
  add(2, 0, Field::kDay, 1770)->setMaximumWidth(80);
  add(0, 2, Field::kLatitude, 1767)->setMaximumWidth(160);
  add(1, 2, Field::kLongitude, 1771)->setMaximumWidth(160);
  add(2, 2, Field::kZoneMeridian, 1772)->setMaximumWidth(160);
  // This extra caption sits in column 4, beside the longitude row.
  auto* east = new QLabel(box);
  text_captions_.push_back({east, 1687});
  grid->addWidget(east, 1, 4);
}

// The time row of the position calculator with its time kind group.
void CalculatorWindow::BuildTimeRow(QWidget* box, QGridLayout* grid) {
  time_row_ = new QWidget(box);
  auto* time_layout = new QHBoxLayout(time_row_);
  time_layout->setContentsMargins(0, 0, 0, 0);
  auto* time_caption = new QLabel(time_row_);
  text_captions_.push_back({time_caption, 1773});
  QLineEdit* time = NewField(time_row_, Field::kTime);
  time->setMaximumWidth(110);
  time_caption->setBuddy(time);
  time_layout->addWidget(time_caption);
  time_layout->addWidget(time);
  time_kind_box_ = new QGroupBox(time_row_);
  auto* kinds = new QHBoxLayout(time_kind_box_);
  // The button ids 0 to 2 are cast directly to TimeKindChoice below, so they must match its
  // values.
  time_kinds_ = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    auto* r = new QRadioButton(time_kind_box_);
    r->setObjectName(QString("RadioZeitart%1").arg(i));
    kinds->addWidget(r);
    time_kinds_->addButton(r, i);
  }
  time_layout->addWidget(time_kind_box_, 1);
  // The row spans columns 0 to 4 of grid row 3; ApplyView shows it only in the position mode.
  grid->addWidget(time_row_, 3, 0, 1, 5);
  // ToModel runs first so that typed values are not lost when calc_ applies the choice. FromModel
  // then shows any fields the choice changed before the result is redrawn.
  connect(time_kinds_, &QButtonGroup::idClicked, this, [this](int id) {
    ToModel();
    calc_.ChooseTimeKind(static_cast<tables::Calculator::TimeKindChoice>(id));
    FromModel();
    ShowResult();
  });
}

// The azimuth row of the time-for-azimuth calculator.
void CalculatorWindow::BuildAzimuthRow(QWidget* box, QGridLayout* grid) {
  azimuth_row_ = new QWidget(box);
  auto* az_layout = new QHBoxLayout(azimuth_row_);
  az_layout->setContentsMargins(0, 0, 0, 0);
  auto* az_caption = new QLabel(azimuth_row_);
  text_captions_.push_back({az_caption, 1777});
  QLineEdit* azimuth = NewField(azimuth_row_, Field::kAzimuth);
  azimuth->setMaximumWidth(110);
  az_caption->setBuddy(azimuth);
  auto* az_range = new QLabel(azimuth_row_);
  text_captions_.push_back({az_range, 1007});
  az_layout->addWidget(az_caption);
  az_layout->addWidget(azimuth);
  az_layout->addWidget(az_range, 1);
  // ApplyView shows this row only in the time-for-azimuth mode.
  grid->addWidget(azimuth_row_, 4, 0, 1, 5);
}

// The twilight group of the rise and set calculator.
void CalculatorWindow::BuildTwilightGroup(QWidget* box, QGridLayout* grid) {
  twilight_box_ = new QGroupBox(box);
  auto* tw = new QHBoxLayout(twilight_box_);
  twilights_ = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    auto* r = new QRadioButton(twilight_box_);
    r->setObjectName(QString("RadioDaemmerung%1").arg(i));
    tw->addWidget(r);
    // The ids 0 to 2 go unchanged to calc_.ChooseTwilight; ApplyView checks the button that
    // matches model_.TwilightKind.
    twilights_->addButton(r, i);
  }
  grid->addWidget(twilight_box_, 5, 0, 1, 5);
  connect(twilights_, &QButtonGroup::idClicked, this, [this](int id) {
    ToModel();
    calc_.ChooseTwilight(id);
    FromModel();
    ShowResult();
  });
}

// "include Skyline" beside the twilight group, while a horizon profile is
// loaded.
void CalculatorWindow::BuildSkylineBox(QWidget* box, QGridLayout* grid) {
  skyline_ = new QCheckBox(box);
  skyline_->setObjectName("ChkHorizontlinie");
  // Hidden until ShowSkylineOption finds both a profile and the rise and set mode.
  skyline_->setVisible(false);
  grid->addWidget(skyline_, 6, 0, 1, 5);
  // Unlike toggled, clicked does not fire when ShowSkylineOption sets the check from code, so only
  // a user's click recalculates.
  connect(skyline_, &QCheckBox::clicked, this, [this](bool on) {
    ToModel();
    calc_.ChooseSkyline(on);
    FromModel();
    ShowResult();
  });
}

// Registers the value label under its object name for label(), and returns the caption so the
// caller can record the phrase that labels it.
QLabel* CalculatorWindow::AddValue(QWidget* panel, QGridLayout* grid, int row,
                                   const char* caption_name,
                                   const char* value_name) {
  auto* caption = new QLabel(panel);
  caption->setObjectName(caption_name);
  auto* value = new QLabel(panel);
  value->setObjectName(value_name);
  // Selectable, so a result can be copied with the mouse.
  value->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont f = value->font();
  f.setBold(true);
  value->setFont(f);
  grid->addWidget(caption, row, 0);
  grid->addWidget(value, row, 1);
  values_[value_name] = value;
  return caption;
}

void CalculatorWindow::BuildPanels() {
  panels_ = new QStackedWidget(this);
  struct Row {
    int phrase;
    const char* value;
  };
  // The four groups must stay in the order PanelOf counts: rise and set, position, azimuth, noon.
  // Each row pairs the phrase of its caption with the object name of its value label.
  const std::vector<std::vector<Row>> panels = {
      {{93, "LblAufgang"},
       {95, "LblUntergang"},
       {94, "LblDaemmBeginn"},
       {96, "LblDaemmEnde"},
       {98, "LblMondAuf"},
       {99, "LblMondUnter"},
       {92, "LblZgl1"},
       {91, "LblDekl1"}},
      {{101, "LblHoehe"},
       {102, "LblAzimut"},
       {92, "LblZgl2"},
       {103, "LblDekl2"}},
      {{107, "LblZeit"}, {101, "LblHoehe4"}},
      {{92, "LblZgl8"}, {91, "LblDekl8"}, {106, "LblMittag8"}},
  };
  for (const auto& rows : panels) {
    auto* panel = new QGroupBox(panels_);
    auto* grid = new QGridLayout(panel);
    int r = 0;
    for (const Row& row : rows) {
      // The caption's object name is the value's name plus "Text"; for example, LblAufgang gives
      // LblAufgangText.
      const QString caption_name = QString(row.value) + "Text";
      QLabel* caption = AddValue(panel, grid, r++,
                                 caption_name.toUtf8().constData(), row.value);
      phrase_captions_.push_back({caption, row.phrase});
    }
    grid->setColumnStretch(2, 1);
    // An empty stretching row below the last one keeps the rows at the top of the page.
    grid->setRowStretch(r, 1);
    panels_->addWidget(panel);
  }
}

void CalculatorWindow::BuildButtons(QWidget* column) {
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  // buttons_ is indexed by the Button value, which button() reads back without a check.
  const auto add = [&](Button which, const char* name) {
    auto* b = new QPushButton(column);
    b->setObjectName(name);
    layout->addWidget(b);
    buttons_[static_cast<int>(which)] = b;
    return b;
  };
  auto* calculate = add(Button::kCalculate, "BtnBerechnung");
  calculate->setDefault(true);
  auto* tables = add(Button::kTables, "BtnTabellen");
  auto* print = add(Button::kPrint, "BtnDrucken");
  auto* eot_graph = add(Button::kEotGraph, "BtnZglGraph");
  auto* path_graph = add(Button::kSunPath, "BtnSonnenbahn");
  // The stretch pushes Close to the bottom of the column.
  layout->addStretch();
  auto* close_button = add(Button::kClose, "BtnSchliessen");
  connect(calculate, &QPushButton::clicked, this, &CalculatorWindow::Calculate);
  connect(tables, &QPushButton::clicked, this, &CalculatorWindow::ShowTables);
  connect(print, &QPushButton::clicked, this, &CalculatorWindow::Print);
  connect(eot_graph, &QPushButton::clicked, this,
          &CalculatorWindow::EotGraphRequested);
  connect(path_graph, &QPushButton::clicked, this,
          &CalculatorWindow::SunPathRequested);
  // Close goes through QWidget::close, so the window receives a close event just as it does from
  // the title bar's close box.
  connect(close_button, &QPushButton::clicked, this, &QWidget::close);
}

QLineEdit* CalculatorWindow::field(Field f) const {
  const auto it = fields_.find(f);
  // Returns nullptr for a field that has no edit.
  return it != fields_.end() ? it->second : nullptr;
}

QPushButton* CalculatorWindow::button(Button which) const {
  // which must be one of the six values registered in BuildButtons; there is no range check.
  return buttons_[static_cast<int>(which)];
}

QLabel* CalculatorWindow::label(std::string_view name) const {
  const auto it = values_.find(name);
  return it != values_.end() ? it->second : nullptr;
}

QRadioButton* CalculatorWindow::time_kind_button(int index) const {
  // qobject_cast gives nullptr when no button has that id.
  return qobject_cast<QRadioButton*>(time_kinds_->button(index));
}

QRadioButton* CalculatorWindow::twilight_button(int index) const {
  return qobject_cast<QRadioButton*>(twilights_->button(index));
}

int CalculatorWindow::HelpContext() const { return calc_.view().help_context; }

void CalculatorWindow::SetMode(int calc_mode) {
  // The mode is stored before calc_.Open and ApplyView run. Retranslate follows because the window
  // title and the tables button text depend on the mode.
  state_->CalcMode = calc_mode;
  calc_.Open();
  ApplyView();
  Retranslate();
}

void CalculatorWindow::SetSkylineProfile(
    std::optional<terrain::HorizonProfile> profile) {
  // has_profile_ is set before ShowSkylineOption reads it.
  has_profile_ = profile.has_value();
  if (profile) {
    // The refusal callback holds its own copy of the profile but refers to model_, so each call
    // checks the profile against the model's current values.
    calc_.SetSkyline(app::SkylineSource(*profile, model_),
                     [profile = *profile, &model = model_] {
                       return app::ProfileSiteRefusal(profile, model);
                     });
  } else {
    calc_.SetSkyline({});
  }
  // Without a profile the option is off (and stays off for the next one).
  if (!has_profile_) state_->IncludeSkyline = false;
  ShowSkylineOption();
  // A result on the screen follows the skyline it now has.
  if (state_->CalcMode == tables::kCalcRiseSet && !calc_.ResultList().empty() &&
      !model_.ZoneWarningPending)
    Calculate();
}

void CalculatorWindow::ShowSkylineOption() {
  // Visible only in the rise and set mode with a profile; without a profile it shows unchecked
  // whatever the state holds.
  skyline_->setVisible(state_->CalcMode == tables::kCalcRiseSet &&
                       has_profile_);
  skyline_->setChecked(has_profile_ && state_->IncludeSkyline);
}

void CalculatorWindow::ApplyView() {
  const tables::Calculator::View& v = calc_.view();
  const int mode = state_->CalcMode;
  // Each mode shows only its own input row and panel page.
  panels_->setCurrentIndex(PanelOf(mode));
  time_row_->setVisible(mode == tables::kCalcPosition);
  azimuth_row_->setVisible(mode == tables::kCalcAzimuthTime);
  twilight_box_->setVisible(mode == tables::kCalcRiseSet);
  ShowSkylineOption();
  button(Button::kTables)->setVisible(v.tables_button);
  button(Button::kEotGraph)->setVisible(v.eot_graph_button);
  button(Button::kSunPath)->setVisible(v.altitude_graph_button);
  more_menu_->menuAction()->setVisible(v.more_tables_menu);
  // The three print actions are enabled or disabled together, following calc_.print_enabled.
  for (QAction* a : {print_ff_action_, print_noff_action_, print_page_action_})
    a->setEnabled(calc_.print_enabled());
  // A TwilightKind above 2 is shown as 2, so 5 checks the third button; a negative kind finds no
  // button and leaves the check as it was.
  if (QAbstractButton* t = twilights_->button(
          model_.TwilightKind <= 2 ? model_.TwilightKind : 2))
    t->setChecked(true);
  // There is no null check here, so calc_.time_kind must be 0, 1 or 2, the ids of the three
  // buttons.
  time_kinds_->button(static_cast<int>(calc_.time_kind))->setChecked(true);
  FromModel();
  ShowResult();
  // Maximising is only ever added here, never undone, so the window stays maximised even when a
  // later view does not ask for it.
  if (v.maximised) setWindowState(windowState() | Qt::WindowMaximized);
}

void CalculatorWindow::Retranslate() {
  const texts::Language lang = model_.Language;
  // remove('&') strips the menu's mnemonic markers, which a window title would show as plain
  // characters.
  setWindowTitle(MenuText(TitleMenuItem(state_->CalcMode), lang).remove('&'));
  // Each caption registered during building gets its text again from its id.
  for (const auto& [label, id] : text_captions_) label->setText(Text(id, lang));
  for (const auto& [label, entry] : phrase_captions_)
    label->setText(Q(texts::PhraseText(entry, lang)).trimmed());
  site_box_->setTitle(MenuText(texts::kMenuSite, lang).remove('&'));
  time_kind_box_->setTitle(Text(texts::kKindOfTimeBox, lang));
  for (int i = 0; i < 3; ++i) {
    // The three time kinds and the three twilights use consecutive text ids counted from their
    // first entry.
    time_kinds_->button(i)->setText(
        Text(texts::kFirstCalculatorTimeKind + i, lang));
    twilights_->button(i)->setText(Text(texts::kFirstTwilightKind + i, lang));
  }
  twilight_box_->setTitle(Text(texts::kTwilightBox, lang));
  skyline_->setText(Q(tables::SkylineNote(lang)));
  result_caption_->setText(Text(texts::kResultListBox, lang));
  button(Button::kCalculate)->setText(Text(texts::kCalculateButton, lang));
  // The button's text of the opening mode, in the current language.
  button(Button::kTables)
      ->setText(Text(state_->CalcMode == tables::kCalcRiseSet
                         ? texts::kTableButton
                         : texts::kShowTablesButton,
                     lang)
                    .trimmed());
  button(Button::kPrint)->setText(Text(texts::kPrintButton, lang));
  button(Button::kEotGraph)->setText(Text(texts::kEotDiagramMenu, lang));
  button(Button::kSunPath)->setText(Text(texts::kSunPathDiagramMenu, lang));
  button(Button::kClose)
      ->setText(Text(texts::kCloseWindowButton, lang).trimmed());
  file_menu_->setTitle(MenuText(texts::kMenuFiles, lang));
  save_settings_action_->setText(MenuText(texts::kMenuSaveIni, lang));
  load_data_action_->setText(MenuText(texts::kMenuLoadSundialData, lang));
  more_menu_->setTitle(Text(texts::kMoreTablesMenu, lang));
  const texts::TextId more_ids[] = {
      texts::kMoreRiseSet, texts::kMoreEquationOfTime, texts::kMoreDeclination,
      texts::kMoreMeridianPassage};
  // Same order as the entries connected in BuildMenus.
  for (int i = 0; i < 4; ++i)
    more_actions_[i]->setText(Text(more_ids[i], lang));
  print_menu_->setTitle(Text(texts::kPrintButton, lang));
  print_ff_action_->setText(Text(texts::kPrintWithLineFeed, lang));
  print_noff_action_->setText(Text(texts::kPrintWithoutLineFeed, lang));
  print_page_action_->setText(Text(texts::kPrintPage, lang));
  // A result list is in the language of its calculation; a new one follows
  // (not when that would ask the zone question in the middle of a switch).
  if (!calc_.ResultList().empty() && !model_.ZoneWarningPending) Calculate();
}

}  // namespace lumtar::gui

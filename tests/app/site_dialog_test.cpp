/*
 * Tests SiteDialogModel, the site dialog's state, against a model::Model and a ScriptedUi that
 * records each message shown and replays queued answers. Each test builds a fresh model whose
 * site, as asserted, starts at latitude 47.251315, longitude -9.590825 and year 2020. It opens the
 * dialog, edits fields as text, then leaves a field, closes or cancels. It checks the model's
 * parameters, the dialog's text fields, focus and the shown messages. Close returns false when it
 * refuses, and Cancel restores what Open captured.
 */
#include "app/site_dialog.h"

#include <gtest/gtest.h>

#include "platform/scripted_ui.h"

namespace lumtar::app {
namespace {

using Field = SiteDialogModel::Field;
using platform::Answer;
using platform::Caption;
using platform::ScriptedUi;

// Worked case 47.251315: 0.251315*60 = 15.0789 minutes, and 0.0789*60 = 4.73 seconds, which rounds
// to 5.
TEST(ToSexagesimal, ExamplesAndCarry) {
  // Degrees are expected as a magnitude, so -9.590825 gives 9 35 27 and the sign is not part of
  // the result.
  struct {
    double x;
    int d, m, s;
  } const cases[] = {
      {47.251315, 47, 15, 5}, {-9.590825, 9, 35, 27},
      {10.99999, 11, 0, 0},  // 59.964 s round to 60 and carry twice
      {0.0166666, 0, 1, 0},  // 59.99976 s carry into the minute
      {0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const Sexagesimal s = ToSexagesimal(c.x);
    EXPECT_EQ(s.degrees, c.d) << c.x;
    EXPECT_EQ(s.minutes, c.m) << c.x;
    EXPECT_EQ(s.seconds, c.s) << c.x;
  }
}

// The decimal texts are fixed width: ten characters for latitude and eleven for longitude, with
// six decimals. The longitude is negative here, so hemisphere 0 stands for east.
TEST(SiteDialog, OpensWithBothFormsAndHemispheres) {
  model::Model m;
  ScriptedUi ui;
  SiteDialogModel d(m, ui);
  d.Open();
  EXPECT_EQ(d.latitude, " 47.251315");
  EXPECT_EQ(d.longitude, "  -9.590825");
  EXPECT_EQ(d.lat.degrees + " " + d.lat.minutes + " " + d.lat.seconds,
            "47 15 5");
  EXPECT_EQ(d.lat.hemisphere, 0);  // Nord
  EXPECT_EQ(d.lon.degrees + " " + d.lon.minutes + " " + d.lon.seconds,
            "9 35 27");
  EXPECT_EQ(d.lon.hemisphere, 0);  // Ost: east is negative
}

// Rebuilding from the rounded fields would store 47 + 15/60 + 5/3600 = 47.2513889, so an unedited
// sexagesimal Close must keep the stored decimal value.
TEST(SiteDialog, SexagesimalOpenAndCloseChangesNothing) {
  model::Model m;
  m.DecimalSiteInput = false;
  ScriptedUi ui;
  SiteDialogModel d(m, ui);
  d.Open();
  ASSERT_TRUE(d.Close());
  EXPECT_EQ(m.parameters.Latitude, 47.251315);  // not 47 15' 5''
  EXPECT_EQ(m.parameters.Longitude, -9.590825);
  EXPECT_TRUE(ui.shown.empty());
}

// Longitude 1.0 against zone meridian -15, the question answered No, then
// Cancel: the site is back where it was and no warning is left pending for
// the calculator.
TEST(SiteDialog, CancelLeavesNoZoneWarningPending) {
  model::Model m;
  ScriptedUi ui;
  SiteDialogModel d(m, ui);
  d.Open();
  d.Edit(Field::kLongitude, "1.0");
  // Longitude 1.0 against zone meridian -15 is 16 degrees apart, so leaving the field only marks
  // the warning pending.
  d.LeaveField(Field::kLongitude);
  EXPECT_TRUE(m.ZoneWarningPending);
  ui.answers.push_back(Answer::kNo);
  EXPECT_FALSE(d.Close());
  // Cancel clears only the warning raised since Open.
  d.Cancel();
  EXPECT_EQ(m.parameters.Longitude, -9.590825);
  EXPECT_FALSE(m.ZoneWarningPending);

  // A warning that was pending when the dialog opened stays pending.
  m.ZoneWarningPending = true;
  d.Open();
  d.Cancel();
  EXPECT_TRUE(m.ZoneWarningPending);
}

// Zero has no sign, so a zero latitude is stored as plus or minus 0.000001 to keep the chosen
// hemisphere.
TEST(SiteDialog, SexagesimalZeroLatitudeKeepsItsSide) {
  for (int hemisphere : {0, 1}) {
    model::Model m;
    m.DecimalSiteInput = false;
    ScriptedUi ui;
    SiteDialogModel d(m, ui);
    d.Open();
    d.Edit(Field::kLatDegrees, "0");
    d.Edit(Field::kLatMinutes, "0");
    d.Edit(Field::kLatSeconds, "0");
    d.SetHemisphere(Field::kLatDegrees, hemisphere);
    ASSERT_TRUE(d.Close());
    EXPECT_EQ(m.parameters.Latitude, hemisphere == 0 ? 0.000001 : -0.000001);
  }
}

// The edits give 74 + 0/60 + 36/3600 = 74.01, with west counted positive for both longitude and
// zone meridian.
TEST(SiteDialog, SexagesimalEditsSetSignsByHemisphere) {
  model::Model m;
  m.DecimalSiteInput = false;
  ScriptedUi ui;
  SiteDialogModel d(m, ui);
  d.Open();
  d.Edit(Field::kLonDegrees, "74");
  d.Edit(Field::kLonMinutes, "0");
  d.Edit(Field::kLonSeconds, "36");
  d.SetHemisphere(Field::kLonDegrees, 1);  // West: positive
  d.Edit(Field::kZoneDegrees, "75");
  d.SetHemisphere(Field::kZoneDegrees, 1);
  // On failure, the first shown message is printed.
  ASSERT_TRUE(d.Close()) << (ui.shown.empty() ? "" : ui.shown[0].text);
  EXPECT_DOUBLE_EQ(m.parameters.Longitude, 74.01);
  EXPECT_DOUBLE_EQ(m.parameters.ZoneMeridian, 75);
  EXPECT_EQ(d.longitude, "  74.010000");  // decimal fields rewritten
}

// The zone question is deferred to Close. No keeps the dialog open with focus on the zone meridian
// and DialogsValid false, while Yes accepts the site.
TEST(SiteDialog, ZoneQuestionOnlyWhenClosing) {
  model::Model m;
  ScriptedUi ui;
  SiteDialogModel d(m, ui);
  d.Open();
  d.Edit(Field::kLongitude, "1.0");  // zone meridian -15: 16 degrees apart
  EXPECT_TRUE(d.LeaveField(Field::kLongitude));
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_TRUE(m.ZoneWarningPending);

  ui.answers = {Answer::kNo};
  EXPECT_FALSE(d.Close());
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].caption, Caption::kWarning);
  EXPECT_EQ(d.focus, Field::kZoneMeridian);
  EXPECT_FALSE(m.DialogsValid);

  ui.answers = {Answer::kYes};
  EXPECT_TRUE(d.Close());
  EXPECT_TRUE(m.DialogsValid);
  EXPECT_EQ(m.parameters.Longitude, 1.0);
}

TEST(SiteDialog, YearOutsideTheRangeIsRefused) {
  // 1299 and 2501 lie one step outside the accepted 1300..2500.
  for (const char* year : {"1299", "2501"}) {
    model::Model m;
    ScriptedUi ui;
    SiteDialogModel d(m, ui);
    d.Open();
    d.Edit(Field::kYear, year);
    EXPECT_FALSE(d.Close());
    EXPECT_EQ(m.parameters.Year, 2020);
    EXPECT_EQ(d.focus, Field::kYear);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.find("[1300..2500]"), std::string::npos);
  }
}

TEST(SiteDialog, BadDecimalLatitudeKeepsTheValue) {
  model::Model m;
  ScriptedUi ui;
  SiteDialogModel d(m, ui);
  d.Open();
  // 91 is refused on Close, and the stored latitude is left untouched.
  d.Edit(Field::kLatitude, "91");
  EXPECT_FALSE(d.Close());
  EXPECT_EQ(m.parameters.Latitude, 47.251315);
  EXPECT_EQ(d.focus, Field::kLatitude);
}

// "Empty field + <ENTER> shows previous value !": the value as stored,
// not rounded; and the degree/minute/second fields follow every decimal
// value read.
TEST(SiteDialog, EmptyFieldShowsThePreviousValueAndSexagesimalFollows) {
  model::Model m;
  m.parameters.Latitude = 47.251315;
  ScriptedUi ui;
  SiteDialogModel d(m, ui);
  d.Open();
  d.Edit(Field::kLatitude, "");
  EXPECT_TRUE(d.LeaveField(Field::kLatitude));
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(d.latitude, " 47.251315");
  EXPECT_EQ(m.parameters.Latitude, 47.251315);
  // A comma is read as the decimal point. For 33.9, 0.9*60 = 54 minutes and 0 seconds, and the
  // minus sign becomes hemisphere 1.
  d.Edit(Field::kLatitude, "-33,9");
  EXPECT_TRUE(d.LeaveField(Field::kLatitude));
  EXPECT_EQ(m.parameters.Latitude, -33.9);
  EXPECT_EQ(d.lat.degrees, "33");
  EXPECT_EQ(d.lat.minutes, "54");
  EXPECT_EQ(d.lat.seconds, "0");
  EXPECT_EQ(d.lat.hemisphere, 1);  // south
  EXPECT_TRUE(d.Close());
  EXPECT_EQ(m.parameters.Latitude, -33.9);
}

// Decimal fields take digits, a minus sign, a point and a comma, while second and year fields take
// digits only. Only decimal fields have an Enter target.
TEST(SiteDialog, KeysAndEnterByField) {
  struct {
    Field field;
    const char* taken;
    const char* refused;
    bool enter_to_year;
  } const cases[] = {
      {Field::kLatitude, "0123456789-.,", "+e ", true},
      {Field::kZoneMeridian, "-.7,", "e", true},
      {Field::kLatSeconds, "0123456789", "-.,", false},
      {Field::kYear, "2020", "-.", false},
  };
  for (const auto& c : cases) {
    for (const char* k = c.taken; *k; ++k)
      EXPECT_TRUE(SiteDialogModel::AcceptsCharacter(c.field, *k)) << *k;
    for (const char* k = c.refused; *k; ++k)
      EXPECT_FALSE(SiteDialogModel::AcceptsCharacter(c.field, *k)) << *k;
    EXPECT_EQ(SiteDialogModel::EnterTarget(c.field).has_value(),
              c.enter_to_year);
  }
}

TEST(SiteDialog, MessagesNameTheFieldByItsLabel) {
  model::Model m;
  m.Language = texts::Language::kEnglish;
  ScriptedUi ui;
  SiteDialogModel d(m, ui);
  d.Open();
  EXPECT_EQ(d.FieldName(Field::kZoneMeridian), "Zone meridian");
  EXPECT_EQ(d.FieldName(Field::kLonMinutes), "Minutes");
  // FieldName reads the language at each call, so switching after Open takes effect at once.
  m.Language = texts::Language::kGerman;
  EXPECT_EQ(d.FieldName(Field::kLatitude), "Breite");
  EXPECT_EQ(d.FieldName(Field::kZoneSeconds), "Winkelsekunden");
  d.Edit(Field::kLongitude, "200");
  EXPECT_FALSE(d.Close());
  // The refusal message starts with the field's German label followed by "=".
  EXPECT_EQ(ui.shown.back().text.substr(0, 7), "L\xC3\xA4nge=");
}

TEST(SiteDialog, CancelRestoresTheOpenedSite) {
  model::Model m;
  ScriptedUi ui;
  SiteDialogModel d(m, ui);
  d.Open();
  d.Edit(Field::kLatitude, "12");
  d.Edit(Field::kYear, "1800");
  // Leaving the year field has already put the edited latitude into the model, as the next
  // assertion requires.
  ASSERT_TRUE(d.LeaveField(Field::kYear));
  ASSERT_EQ(m.parameters.Latitude, 12);
  d.SetDecimalMode(false);
  // Cancel restores both the site values and the input mode that were in place at Open.
  d.Cancel();
  EXPECT_EQ(m.parameters.Latitude, 47.251315);
  EXPECT_EQ(m.parameters.Year, 2020);
  EXPECT_TRUE(m.DecimalSiteInput);
}

}  // namespace
}  // namespace lumtar::app

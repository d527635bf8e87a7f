/*
 * Takes the real sun at a moment and, when the model's dial family has both a simulator and a
 * placer, asks that family where the mark falls on the instrument and then on the drawing. The
 * sun's altitude, azimuth and apparent time are filled in even when no mark results.
 * ShadowStatusText turns the mark into a status line.
 */
#include "app/shadow_mark.h"

#include "app/dial_families.h"
#include "astro/format.h"
#include "texts/text_table.h"

namespace lumtar::app {

namespace {

std::string Degrees(double v) {
  std::string s = astro::FormatFixed(1, 1, v);
  return s.substr(s.find_first_not_of(' ')) + "\xC2\xB0";
}

}  // namespace

bool HasPlacedShadow(const model::Model& model) {
  const DialFamily* f = FindFamily(model);
  return f != nullptr && f->simulate != nullptr && f->place_mark != nullptr;
}

ShadowMark ComputeShadowMark(const model::Model& model,
                             const dials::DrawTarget& target,
                             const dials::ShadowMoment& moment) {
  ShadowMark r;
  const dials::RealSun real = dials::RealSunAt(model, moment);
  r.altitude_deg = real.sun.altitude_deg;
  r.azimuth_deg = real.sun.azimuth_deg;
  r.apparent_time = real.apparent_time;
  // Returning here still keeps the sun's data for the status line.
  if (!HasPlacedShadow(model)) return r;
  // Not null: HasPlacedShadow has just checked it.
  const DialFamily& f = *FindFamily(model);
  const dials::SimulatedMark mark = f.simulate(model, real.sun);
  if (!mark.cast) return r;
  r.cast = true;
  r.mm = mark.mm;
  // When the placer gives no point, placed stays false and the status line reports the shadow as
  // beyond the drawing.
  if (const auto d = f.place_mark(model, target, mark.mm)) {
    r.placed = true;
    r.device = *d;
  }
  return r;
}

std::string ShadowStatusText(const ShadowMark& mark, texts::Language language) {
  std::string s =
      std::string(texts::RawText(texts::kSunAltitudePrefix, language)) +
      Degrees(mark.altitude_deg) +
      std::string(texts::RawText(texts::kAzimuthPrefix, language)) +
      Degrees(mark.azimuth_deg);
  // Cast is tested first because a mark that is not cast is never placed either.
  if (!mark.cast)
    s += " - " + std::string(texts::RawText(texts::kNoShadowOnDial, language));
  else if (!mark.placed)
    s += " - " +
         std::string(texts::RawText(texts::kShadowBeyondDrawing, language));
  return s;
}

}  // namespace lumtar::app

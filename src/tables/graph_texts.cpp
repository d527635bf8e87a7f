#include "tables/graph_texts.h"

#include <array>

#include "astro/format.h"

namespace lumtar::tables {

namespace {

// German, English, French, Italian, Spanish (UTF-8).
using Texts = std::array<const char*, texts::kLanguageCount>;

constexpr Texts kTexts[] = {
    {"Zeitgleichung ", "Equation of time ", "Équation du temps ",
     "Equazione del tempo ", "Ecuación del tiempo "},
    {"Sonnenstandsdiagramm ", "Sun path diagram ",
     "Diagramme de la course du soleil ", "Diagramma del percorso solare ",
     "Diagrama de la trayectoria solar "},
    {"Breite ", "Latitude ", "Latitude ", "Latitudine ", "Latitud "},
    {"Länge ", "Longitude ", "Longitude ", "Longitudine ", "Longitud "},
    {"Zonenmeridian ", "Zone meridian ", "Méridien du fuseau ",
     "Meridiano del fuso ", "Meridiano del huso "},
    {"Azimut", "Azimuth", "Azimut", "Azimut", "Acimut"},
    {"Sonnenhöhe", "Altitude", "Hauteur", "Altezza", "Altura"},
    {"Stundenlinien: wahre Ortszeit", "Hour lines: local apparent time",
     "Lignes horaires : temps solaire vrai local",
     "Linee orarie: tempo vero locale",
     "Líneas horarias: tiempo solar verdadero local"},
    {"Stundenschleifen: mittlere Ortszeit", "Hour loops: local mean time",
     "Boucles horaires : temps moyen local", "Lemniscate: tempo medio locale",
     "Lazos horarios: tiempo medio local"},
    {"Stundenschleifen: Zonenzeit (ohne Sommerzeit)",
     "Hour loops: zone time (no DST)",
     "Boucles horaires : heure du fuseau (sans heure d'été)",
     "Lemniscate: ora del fuso (senza ora legale)",
     "Lazos horarios: hora del huso (sin horario de verano)"},
    {"Besonnung der Ebene: Abweichung ", "Sunshine on the plane: declination ",
     "Ensoleillement du plan : déclinaison ",
     "Soleggiamento del piano: declinazione ",
     "Insolación del plano: declinación "},
    {", Neigung ", ", inclination ", ", inclinaison ", ", inclinazione ",
     ", inclinación "},
    {"Erstes und letztes Sonnenlicht (wahre Ortszeit):",
     "First and last sunlight (local apparent time):",
     "Premier et dernier soleil (temps solaire vrai local) :",
     "Primo e ultimo sole (tempo vero locale):",
     "Primer y último sol (tiempo solar verdadero local):"},
    {"Dasselbe in wahrer Zeit des Zonenmeridians:",
     "The same in apparent time of the zone meridian:",
     "Le même en temps vrai du méridien du fuseau :",
     "Lo stesso in tempo vero del meridiano del fuso:",
     "Lo mismo en tiempo verdadero del meridiano del huso:"},
    {"Höhenprofil", "Horizon profile", "Profil de l'horizon",
     "Profilo dell'orizzonte", "Perfil del horizonte"},
    {"min", "min", "min", "min", "min"},
};

}  // namespace

std::string_view GraphTextOf(GraphText text, texts::Language language) {
  return kTexts[static_cast<int>(text)][static_cast<int>(language)];
}

std::string_view CompassLetter(int azimuth, texts::Language language) {
  const bool german = language == texts::Language::kGerman;
  const bool english = language == texts::Language::kEnglish;
  switch (azimuth) {
    case 0:
      return "S";
    case 90:
      // Ouest, Ovest, Oeste: west is "O" in French, Italian and Spanish.
      return german || english ? "W" : "O";
    case 180:
    case -180:
      return "N";
    case -90:
      // Ost: east is "O" in German only.
      return german ? "O" : "E";
    default:
      return "";
  }
}

std::string Degrees(double value, int decimals) {
  std::string s = astro::FormatFixed(decimals, decimals, value);
  s.erase(0, s.find_first_not_of(' '));
  return s + "\xC2\xB0";
}

std::string SiteLine(double latitude, double longitude, double zone_meridian,
                     texts::Language language) {
  return std::string(GraphTextOf(GraphText::kLatitude, language)) +
         Degrees(latitude, 2) + "   " +
         std::string(GraphTextOf(GraphText::kLongitude, language)) +
         Degrees(longitude, 2) + "   " +
         std::string(GraphTextOf(GraphText::kZoneMeridian, language)) +
         Degrees(zone_meridian, 1);
}

}  // namespace lumtar::tables

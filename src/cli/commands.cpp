#include "cli/commands.h"

#include <unistd.h>

#include <iostream>

#include "cli/astro_commands.h"
#include "cli/console_ui.h"
#include "cli/draw_command.h"
#include "cli/dxf_command.h"
#include "cli/graph_command.h"
#include "cli/horizon_command.h"
#include "cli/map_command.h"
#include "cli/settings_command.h"
#include "cli/table_command.h"
#include "cli/verify_command.h"

namespace lumtar::cli {
namespace {

// The overview of the commands in German, English, French, Italian and
// Spanish (by language index); the commands and options keep their names.
const char* const kUsage[texts::kLanguageCount] = {
    // German
    "Aufruf: lumtar-cli BEFEHL [OPTIONEN]   (lumtar-cli BEFEHL --help)\n"
    "        lumtar-cli --version\n"
    "Befehle:\n"
    "  sun           Sonnenh\xC3\xB6he, Azimut, Deklination und Zeitgleichung\n"
    "  riseset       Auf- und Untergang von Sonne und Mond, D\xC3\xA4mmerung\n"
    "  azimuth-time  die Zeit, zu der die Sonne ein Azimut erreicht\n"
    "  dxf           eine HPGL-Plotdatei in eine DXF-Zeichnung umwandeln\n"
    "  draw          die aktuelle Sonnenuhr als SVG, PDF, PNG, HPGL, DXF\n"
    "                oder Koordinatenliste\n"
    "  settings      Standard-Einstellungsdatei, eine Einstellungsdatei\n"
    "                zeigen oder pr\xC3\xBC"
    "fen\n"
    "  table         Jahrestabellen: Zeitgleichung, Deklination, Mittag,\n"
    "                Auf- und Untergang je Monat und Halbjahr, symmetrische\n"
    "                Tabelle\n"
    "  graph         Diagramm der Zeitgleichung und Sonnenbahn-Diagramme als\n"
    "                SVG, HPGL oder DXF\n"
    "  map           die Weltkarte der K\xC3\xBCsten und Grenzen als SVG, "
    "HPGL\n"
    "                oder DXF\n"
    "  horizon       H\xC3\xB6henprofil eines Standorts aus "
    "H\xC3\xB6henrastern\n"
    "  verify        die Koordinatenliste einer Sonnenuhr an den Schatten\n"
    "                eines 3-D-Modells f\xC3\xBCr die wahre Sonne pr\xC3\xBC"
    "fen\n"
    "Winkel: L\xC3\xA4ngen und Zonenmeridiane West positiv, Ost negativ (oder\n"
    "mit E/W dahinter); Breite Nord positiv (oder N/S); Azimut 0 S\xC3\xBC"
    "d,\n"
    "West positiv.\n"
    "Jeder Befehl nimmt --lang en|de|fr|it|es (Vorgabe: aus LC_ALL,\n"
    "LC_MESSAGES oder LANG) und --verbose; ein erfolgreicher Befehl gibt\n"
    "ohne --verbose keine Meldung aus, Fehler stehen als \"lumtar-cli: ...\"\n"
    "auf stderr, der Exit-Code ist 0 erledigt, 1 fehlgeschlagen, 2 falsche\n"
    "Argumente. Die Hilfe der einzelnen Befehle ist englisch.\n",
    // English
    "usage: lumtar-cli COMMAND [OPTIONS]   (lumtar-cli COMMAND --help)\n"
    "       lumtar-cli --version\n"
    "commands:\n"
    "  sun           altitude, azimuth, declination and equation of time\n"
    "  riseset       rise and set of sun and moon, twilight\n"
    "  azimuth-time  the time at which the sun reaches an azimuth\n"
    "  dxf           convert an HPGL plot file into a DXF drawing\n"
    "  draw          the current dial, of any kind, as SVG, PDF, PNG, HPGL,\n"
    "                DXF or coordinates\n"
    "  settings      default settings file, show or check a settings file\n"
    "  table         yearly tables: equation of time, declination, noon,\n"
    "                rise and set by month and half-year, symmetric table\n"
    "  graph         equation-of-time graph and sun path diagrams as SVG,\n"
    "                HPGL or DXF\n"
    "  map           the world map of coastlines and borders as SVG, HPGL\n"
    "                or DXF\n"
    "  horizon       horizon profile of a site from elevation grids\n"
    "  verify        check a dial's coordinate list against the\n"
    "                shadows of a 3-D model of the dial for the real sun\n"
    "Angles: longitudes and zone meridians west positive, east negative\n"
    "(or a trailing E/W); latitude north positive (or N/S); azimuth 0 south,\n"
    "west positive.\n"
    "Every command takes --lang en|de|fr|it|es (default: from LC_ALL,\n"
    "LC_MESSAGES or LANG) and --verbose; a command that succeeds prints no\n"
    "message without --verbose, errors are \"lumtar-cli: ...\" on stderr,\n"
    "the exit code is 0 done, 1 failed, 2 bad arguments.\n",
    // French
    "usage : lumtar-cli COMMANDE [OPTIONS]   (lumtar-cli COMMANDE --help)\n"
    "        lumtar-cli --version\n"
    "commandes :\n"
    "  sun           hauteur, azimut, d\xC3\xA9"
    "clinaison et \xC3\xA9quation du "
    "temps\n"
    "  riseset       lever et coucher du soleil et de la lune, "
    "cr\xC3\xA9puscule\n"
    "  azimuth-time  l'heure \xC3\xA0 laquelle le soleil atteint un azimut\n"
    "  dxf           convertir un fichier de trac\xC3\xA9 HPGL en dessin DXF\n"
    "  draw          le cadran solaire courant en SVG, PDF, PNG, HPGL, DXF\n"
    "                ou liste de coordonn\xC3\xA9"
    "es\n"
    "  settings      fichier de r\xC3\xA9glages par d\xC3\xA9"
    "faut, afficher ou "
    "v\xC3\xA9rifier\n"
    "                un fichier de r\xC3\xA9glages\n"
    "  table         tableaux annuels : \xC3\xA9quation du temps, d\xC3\xA9"
    "clinaison,\n"
    "                midi, lever et coucher par mois et semestre, tableau\n"
    "                sym\xC3\xA9trique\n"
    "  graph         graphique de l'\xC3\xA9quation du temps et diagrammes de "
    "la\n"
    "                course du soleil en SVG, HPGL ou DXF\n"
    "  map           la carte du monde des c\xC3\xB4tes et fronti\xC3\xA8res "
    "en SVG,\n"
    "                HPGL ou DXF\n"
    "  horizon       profil de l'horizon d'un lieu \xC3\xA0 partir de grilles "
    "d'altitude\n"
    "  verify        v\xC3\xA9rifier la liste de coordonn\xC3\xA9"
    "es d'un cadran "
    "contre les\n"
    "                ombres d'un mod\xC3\xA8le 3D du cadran pour le vrai "
    "soleil\n"
    "Angles : longitudes et m\xC3\xA9ridiens de fuseau positifs \xC3\xA0 "
    "l'ouest,\n"
    "n\xC3\xA9gatifs \xC3\xA0 l'est (ou suivis de E/W) ; latitude positive au "
    "nord (ou N/S) ;\n"
    "azimut 0 au sud, positif vers l'ouest.\n"
    "Chaque commande accepte --lang en|de|fr|it|es (par d\xC3\xA9"
    "faut : "
    "LC_ALL,\n"
    "LC_MESSAGES ou LANG) et --verbose ; une commande r\xC3\xA9ussie "
    "n'affiche\n"
    "rien sans --verbose, les erreurs sont \"lumtar-cli: ...\" sur stderr, le\n"
    "code de sortie vaut 0 fait, 1 \xC3\xA9"
    "chec, 2 arguments erron\xC3\xA9s.\n"
    "L'aide de chaque commande est en anglais.\n",
    // Italian
    "uso: lumtar-cli COMANDO [OPZIONI]   (lumtar-cli COMANDO --help)\n"
    "     lumtar-cli --version\n"
    "comandi:\n"
    "  sun           altezza, azimut, declinazione ed equazione del tempo\n"
    "  riseset       sorgere e tramonto di sole e luna, crepuscolo\n"
    "  azimuth-time  l'ora in cui il sole raggiunge un azimut\n"
    "  dxf           convertire un file di plottaggio HPGL in un disegno DXF\n"
    "  draw          la meridiana attuale come SVG, PDF, PNG, HPGL, DXF o\n"
    "                elenco di coordinate\n"
    "  settings      file di impostazioni predefinito, mostrare o "
    "controllare\n"
    "                un file di impostazioni\n"
    "  table         tabelle annuali: equazione del tempo, declinazione,\n"
    "                mezzogiorno, sorgere e tramonto per mese e semestre,\n"
    "                tabella simmetrica\n"
    "  graph         grafico dell'equazione del tempo e diagrammi del "
    "percorso\n"
    "                solare come SVG, HPGL o DXF\n"
    "  map           la carta del mondo di coste e confini come SVG, HPGL o "
    "DXF\n"
    "  horizon       profilo dell'orizzonte di un luogo da griglie di "
    "altitudine\n"
    "  verify        controllare l'elenco di coordinate di una meridiana con "
    "le\n"
    "                ombre di un modello 3D della meridiana per il sole vero\n"
    "Angoli: longitudini e meridiani del fuso positivi a ovest, negativi a\n"
    "est (o seguiti da E/W); latitudine positiva a nord (o N/S); azimut 0 a\n"
    "sud, positivo verso ovest.\n"
    "Ogni comando accetta --lang en|de|fr|it|es (predefinito: da LC_ALL,\n"
    "LC_MESSAGES o LANG) e --verbose; un comando riuscito non stampa nulla\n"
    "senza --verbose, gli errori sono \"lumtar-cli: ...\" su stderr, il "
    "codice\n"
    "di uscita \xC3\xA8 0 fatto, 1 fallito, 2 argomenti errati.\n"
    "L'aiuto dei singoli comandi \xC3\xA8 in inglese.\n",
    // Spanish
    "uso: lumtar-cli ORDEN [OPCIONES]   (lumtar-cli ORDEN --help)\n"
    "     lumtar-cli --version\n"
    "\xC3\xB3rdenes:\n"
    "  sun           altura, acimut, declinaci\xC3\xB3n y ecuaci\xC3\xB3n del "
    "tiempo\n"
    "  riseset       orto y ocaso del sol y de la luna, crep\xC3\xBAsculo\n"
    "  azimuth-time  la hora a la que el sol alcanza un acimut\n"
    "  dxf           convertir un archivo de trazado HPGL en un dibujo DXF\n"
    "  draw          el reloj de sol actual como SVG, PDF, PNG, HPGL, DXF o\n"
    "                lista de coordenadas\n"
    "  settings      archivo de ajustes por defecto, mostrar o comprobar un\n"
    "                archivo de ajustes\n"
    "  table         tablas anuales: ecuaci\xC3\xB3n del tiempo, "
    "declinaci\xC3\xB3n,\n"
    "                mediod\xC3\xAD"
    "a, orto y ocaso por mes y semestre, "
    "tabla\n"
    "                sim\xC3\xA9trica\n"
    "  graph         gr\xC3\xA1"
    "fico de la ecuaci\xC3\xB3n del tiempo y "
    "diagramas de la\n"
    "                trayectoria solar como SVG, HPGL o DXF\n"
    "  map           el mapa del mundo de costas y fronteras como SVG, HPGL "
    "o DXF\n"
    "  horizon       perfil del horizonte de un lugar a partir de ret\xC3\xAD"
    "culas de\n"
    "                altitud\n"
    "  verify        comprobar la lista de coordenadas de un reloj contra "
    "las\n"
    "                sombras de un modelo 3D del reloj para el sol real\n"
    "\xC3\x81ngulos: longitudes y meridianos del huso positivos al oeste,\n"
    "negativos al este (o seguidos de E/W); latitud positiva al norte (o\n"
    "N/S); acimut 0 al sur, positivo hacia el oeste.\n"
    "Cada orden admite --lang en|de|fr|it|es (por defecto: de LC_ALL,\n"
    "LC_MESSAGES o LANG) y --verbose; una orden que termina bien no "
    "escribe\n"
    "nada sin --verbose, los errores son \"lumtar-cli: ...\" en stderr, el\n"
    "c\xC3\xB3"
    "digo de salida es 0 hecho, 1 fallido, 2 argumentos "
    "err\xC3\xB3neos.\n"
    "La ayuda de cada orden est\xC3\xA1 en ingl\xC3\xA9s.\n",
};

const char* Usage(texts::Language language) {
  return kUsage[static_cast<int>(language)];
}

}  // namespace

int RunCommand(const std::vector<std::string>& args, std::ostream& out,
               std::ostream& err) {
  if (args.empty()) {
    err << Usage(HelpLanguage(args));
    return 2;
  }
  const std::string& command = args[0];
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command == "--help" || command == "-h" || command == "help") {
    out << Usage(HelpLanguage(rest));
    return 0;
  }
  if (command == "--version") {
    out << "lumtar-cli " << LUMTAR_VERSION << "\n";
    return 0;
  }
  if (command == "sun") return RunSunCommand(rest, out, err);
  if (command == "riseset") return RunRiseSetCommand(rest, out, err);
  if (command == "azimuth-time") return RunAzimuthTimeCommand(rest, out, err);
  if (command == "dxf") return RunDxfCommand(rest, out, err);
  if (command == "draw") return RunDrawCommand(rest, out, err);
  if (command == "settings") return RunSettingsCommand(rest, out, err);
  if (command == "table") return RunTableCommand(rest, out, err);
  if (command == "graph") return RunGraphCommand(rest, out, err);
  if (command == "map") return RunMapCommand(rest, out, err);
  if (command == "verify") return RunVerifyCommand(rest, out, err);
  if (command == "horizon")
    return RunHorizonCommand(rest, out, err, &err == &std::cerr && isatty(2));
  err << "lumtar-cli: unknown command '" << command << "'\n"
      << Usage(HelpLanguage(rest));
  return 2;
}

int RunCli(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return RunCommand(args, std::cout, std::cerr);
}

}  // namespace lumtar::cli

/*
 * Holds the fixed table of kartei's subcommands, with the functions that declare each one's
 * options and those that check or rearrange a parsed call. ParseCommandLine looks a name up here
 * and builds the subcommand from its row, and the row's options function ties CLI11's options to
 * the fields of one Call. After the parse CheckCall counts the arguments first and calls the row's
 * finish function last, so a finish function can rely on the limits its row sets. What a finish
 * function refuses it throws as WrongCall, which the parser turns into a message, the usage line
 * and exit status 2.
 */
#include "command_table.h"

#include "card/file_kinds.h"
#include "commands.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>

namespace {

// What a folder stands for where a command takes card files: what the
// viewer's file dialog offers. The four tools take what their windows offer.

void AddReplace(CLI::App& command, Call& call)
{
    // CLI11 keeps a reference to the field and sets it during the parse, so the Call must stay
    // where it is until then. ExistingOf later turns the flag into Replace or Keep.
    command.add_flag("--ersetzen", call.replace,
                     "Ersetzt eine vorhandene Ausgabedatei; ohne diese Option bleibt sie stehen, "
                     "und die Datei wird übergangen");
}

void ShowOptions(CLI::App& command, Call& call)
{
    command.add_flag("--json", call.json, "Gibt ein JSON-Dokument mit allen Karten aus");
}

void ExportOptions(CLI::App& command, Call& call)
{
    // CLI11 takes any text here; FinishExport refuses a format it does not know, with a German
    // message. Without the option the field keeps the "csv" that Call starts with.
    command
        .add_option("--format", call.format,
                    "csv (CSV nach RFC 4180, Vorgabe), anki (Textdatei zum Import in Anki) oder apkg "
                    "(Anki-Paket, nur mit -o); der Stapel heißt wie die Datei. Karten mit leerer "
                    "Vorderseite nimmt Anki nicht: sie werden genannt und fehlen im Export")
        ->type_name("FORMAT");
    command.add_flag("--tabelle", call.tabelle,
                     "CSV für Tabellenprogramme: UTF-8 mit Byte Order Mark, Felder durch Semikolons "
                     "getrennt. Excel auf einem deutschen System öffnet die Datei per Doppelklick ohne "
                     "Importdialog, LibreOffice Calc zeigt seinen Importdialog schon richtig eingestellt. "
                     "Eine Seite wie 007, 1.2. oder -ung steht als Formel, die nur ihren Text ergibt "
                     "(=\"007\"); import liest sie als Text");
    command.add_flag("--beide-richtungen", call.beideRichtungen,
                     "Für Anki: jede Notiz auch mit der umgekehrten Karte (Rückseite gefragt), in einem "
                     "Notiztyp für sich, \"Kartei (beide Richtungen)\"");
    command.add_option("-o", call.output, "Die Ausgabedatei; ohne sie oder mit - die Standardausgabe")
        ->type_name("AUSGABE");
    AddReplace(command, call);
}

// Checks export's options against each other, once the format is known to be one of the three. The
// order matters: the later tests compare with single formats and count on that.
void FinishExport(Call& call)
{
    // "-" is standard output, as it is standard input for import.
    if (call.output == "-")
        call.output.clear();
    // The comparison is exact, so "CSV" or "Anki" in other letter case is refused too.
    if (call.format != "csv" && call.format != "anki" && call.format != "apkg")
        throw WrongCall("Das Format „" + call.format + "“ gibt es nicht; es gibt csv, anki und apkg");
    // Counts the arguments as typed, where a folder is still one argument. ExportCommand therefore
    // tests the number again once folders have become their files.
    if (call.format == "csv" && call.files.size() > 1)
        throw WrongCall("Mehrere Karteien nimmt export nur für Anki (--format anki oder apkg)");
    if (call.tabelle && call.format != "csv")
        throw WrongCall("--tabelle gibt es nur für CSV (--format csv)");
    // As csv is the default, --beide-richtungen without --format ends here as well.
    if (call.beideRichtungen && call.format == "csv")
        throw WrongCall("--beide-richtungen gibt es nur für Anki (--format anki oder apkg)");
    // Catches "-o -" too, because the dash was turned into an empty name above.
    if (call.format == "apkg" && call.output.empty())
        throw WrongCall("Es fehlt -o AUSGABE: ein Anki-Paket wird in eine Datei geschrieben");
}

// Declares both ways to a header card, a template or two languages; CLI11 is not told that they
// exclude each other, which FinishImport checks.
void ImportOptions(CLI::App& command, Call& call)
{
    command.add_option("--kopfkarte", call.kopfkarte, "Die Kartei, deren Kopfkarte die neue bekommt")
        ->type_name("VORLAGE");
    command
        .add_option("--vorn", call.vorn,
                    "Statt einer Vorlage: die Sprache der Vorderseiten, für die Kopfkarte")
        ->type_name("SPRACHE");
    command
        .add_option("--hinten", call.hinten,
                    "Statt einer Vorlage: die Sprache der Rückseiten, für die Kopfkarte")
        ->type_name("SPRACHE");
    command.add_option("-o", call.output, "Die neue Kartei")->type_name("NEU");
    command
        .add_option(
            "--zeichensatz", call.zeichensatz,
            "utf-8 oder windows-1252; ohne diese Option gilt UTF-8, wenn die Datei mit dem Byte Order "
            "Mark beginnt oder ihre Kopfzeile UTF-8 ist, sonst Windows-1252 (wie Excel unter Windows "
            "speichert)")
        ->type_name("NAME");
    AddReplace(command, call);
}

// Makes sure that exactly one source of the header card is given, and the output's name. An option
// given with an empty value counts as not given, since only the text is looked at.
void FinishImport(Call& call)
{
    // True as soon as one language is there, so that half a pair is told apart from none. With
    // --vorn Deutsch alone the first two tests pass and the third asks for --hinten.
    const bool languages = !call.vorn.empty() || !call.hinten.empty();
    if (call.kopfkarte.empty() && !languages)
        throw WrongCall("Es fehlt --kopfkarte VORLAGE, die Kartei, deren Kopfkarte die neue Kartei bekommt, "
                        "oder --vorn SPRACHE und --hinten SPRACHE, die Sprachen ihrer Kopfkarte");
    if (!call.kopfkarte.empty() && languages)
        throw WrongCall("Die Kopfkarte kommt aus --kopfkarte oder aus --vorn und --hinten, nicht aus beiden");
    if (languages && (call.vorn.empty() || call.hinten.empty()))
        throw WrongCall(call.vorn.empty() ? "Es fehlt --vorn SPRACHE: die Sprache der Vorderseiten"
                                          : "Es fehlt --hinten SPRACHE: die Sprache der Rückseiten");
    if (call.output.empty())
        throw WrongCall("Es fehlt -o NEU: der Name der neuen Kartei");
    // ImportCommand takes every name but these two as a wish to detect the encoding, so a misspelt
    // one has to stop here or it would be passed over in silence.
    if (!call.zeichensatz.empty() && call.zeichensatz != "utf-8" && call.zeichensatz != "windows-1252")
        throw WrongCall("Den Zeichensatz „" + call.zeichensatz
                        + "“ gibt es nicht; es gibt utf-8 und windows-1252");
}

void NewOptions(CLI::App& command, Call& call)
{
    command.add_option("--vorn", call.vorn, "Die Sprache der Vorderseiten, auf der Kopfkarte vorn")
        ->type_name("SPRACHE");
    command.add_option("--hinten", call.hinten, "Die Sprache der Rückseiten, auf der Kopfkarte hinten")
        ->type_name("SPRACHE");
    AddReplace(command, call);
}

// One message serves whether one language is missing or both.
void FinishNew(Call& call)
{
    if (call.vorn.empty() || call.hinten.empty())
        throw WrongCall("Es fehlen --vorn SPRACHE und --hinten SPRACHE: die Sprachen der beiden Seiten");
}

// The four tools' options: where the outputs go, and whether they replace a file.
void ToolOptions(CLI::App& command, Call& call)
{
    command
        .add_option("-C,--ziel", call.folder,
                    "Schreibt die neuen Dateien in diesen Ordner statt neben die Quelle")
        ->type_name("ORDNER");
    AddReplace(command, call);
}

void UpgradeOptions(CLI::App& command, Call& call)
{
    // The doubled backslash puts the four characters \x81 into the help; a single one would put
    // the raw byte there, which is no UTF-8.
    command.add_flag(
        "--utf8-namen", call.utf8Names,
        "Benennt die neuen Dateien in UTF-8, so dass sie überall aufgehen: ein Name, der kein "
        "UTF-8 ist, wird als DOS-Name in der Codepage 437 gelesen, in der die alten DOS-Programme "
        "ihre Dateien benannten (\\x81 ist ü)");
    // Added after the command's own flag, so the help lists the shared options last.
    ToolOptions(command, call);
}

// The number is the last argument.
void FinishDivide(Call& call)
{
    // The row asks for exactly two arguments and CheckCall has counted them, so back() is there
    // and one file remains: "a.vk 20" becomes number "20" and files {"a.vk"}. The number stays
    // text here.
    call.number = call.files.back();
    call.files.pop_back();
}

// A field left out of a row keeps Command's default: one argument or more, no folder, no options,
// no finish. A row that narrows the count needs its own wrongCount, as the default text is empty.
// Designated initializers have to follow the order of Command's fields. The first word of
// arguments, up to a space or dot, also becomes the name CLI11 knows the list by.
const std::array kCommands = {
    Command{
        .name = "zeigen",
        .help = "Zeigt jede Karte einer Kartei als Text",
        .usage = "zeigen [--json] DATEI",
        .arguments = "DATEI",
        .argumentsHelp = "Die Kartei",
        .most = 1,
        .wrongCount = "Der Befehl zeigen nimmt genau eine Datei",
        .options = ShowOptions,
        .run = ShowCommand,
    },
    Command{
        .name = "pruefen",
        .alias = "prüfen",
        .help = "Prüft Karteien: Reststück, zu viele Karten, Nummern, die nicht zur Stelle passen, doppelte "
                "Nummern, Zeilen über 60 Zeichen, „Gedreht“ außer 0 und 1",
        .usage = "pruefen DATEI...",
        .arguments = "DATEI...",
        .argumentsHelp = "Die Karteien",
        .folderFiles = kCardFilePatterns,
        .run = CheckCommand,
    },
    Command{
        .name = "export",
        .help = "Schreibt die Karten (ohne Kopfkarte) als UTF-8-Text oder als Anki-Paket",
        .usage = "export DATEI... [--format csv|anki|apkg] [--tabelle] [--beide-richtungen] [-o AUSGABE] "
                 "[--ersetzen]",
        .arguments = "DATEI...",
        .argumentsHelp = "Die Kartei; für Anki auch mehrere, ein Stapel je Kartei",
        .folderFiles = kCardFilePatterns,
        .options = ExportOptions,
        .finish = FinishExport,
        .run = ExportCommand,
    },
    Command{
        .name = "import",
        .help
        = "Baut eine neue Kartei aus einer CSV-Datei, wie export sie schreibt oder ein Tabellenprogramm "
          "sie speichert: getrennt durch Kommas oder Semikolons, in UTF-8 oder Windows-1252",
        .usage = "import TEXT (--kopfkarte VORLAGE | --vorn SPRACHE --hinten SPRACHE) -o NEU "
                 "[--zeichensatz utf-8|windows-1252] [--ersetzen]",
        .arguments = "TEXT",
        .argumentsHelp = "Die CSV-Datei; - liest die Standardeingabe",
        .most = 1,
        .missing = "Es fehlt die CSV-Datei (TEXT, oder - für die Standardeingabe)",
        .wrongCount = "Der Befehl import nimmt genau eine Datei",
        .options = ImportOptions,
        .finish = FinishImport,
        .run = ImportCommand,
    },
    Command{
        .name = "neu",
        .help = "Legt eine neue Kartei an, die nur ihre Kopfkarte mit den Sprachen der beiden Seiten hat",
        .usage = "neu DATEI --vorn SPRACHE --hinten SPRACHE [--ersetzen]",
        .arguments = "DATEI",
        .argumentsHelp = "Die neue Kartei",
        .most = 1,
        .wrongCount = "Der Befehl neu nimmt genau eine Datei",
        .options = NewOptions,
        .finish = FinishNew,
        .run = NewCommand,
    },
    Command{
        .name = "wenden",
        .help = "Dreht alle Karten jeder Kartei um, wie kt_wenden (.vkx)",
        .usage = "wenden DATEI... [-C ORDNER] [--ersetzen]",
        .arguments = "DATEI...",
        .argumentsHelp = "Die Karteien",
        .folderFiles = "*.vk",
        .options = ToolOptions,
        .run = TurnCommand,
    },
    Command{
        .name = "teilen",
        .help = "Teilt eine Kartei an einer Kartennummer, wie kt_teilen (.vs1 und .vs2)",
        .usage = "teilen DATEI NUMMER [-C ORDNER] [--ersetzen]",
        .arguments = "DATEI NUMMER",
        .argumentsHelp = "Die Kartei und die Nummer der ersten Karte von .vs2",
        .least = 2,
        .most = 2,
        .wrongCount = "Der Befehl teilen nimmt eine Datei und eine Nummer",
        .options = ToolOptions,
        .finish = FinishDivide,
        .run = DivideCommand,
    },
    Command{
        .name = "ketten",
        .help = "Verbindet Karteien zu einer neuen, wie kt_ketten (.vkc)",
        .usage = "ketten ERSTE WEITERE... [-C ORDNER] [--ersetzen]",
        .arguments = "ERSTE WEITERE...",
        .argumentsHelp = "Die erste Kartei, dann die weiteren",
        .least = 2,
        .wrongCount = "Der Befehl ketten nimmt die erste Datei und mindestens eine weitere",
        .options = ToolOptions,
        .run = JoinCommand,
    },
    Command{
        .name = "wandeln",
        .help = "Wandelt alte Vokabel-Dateien und UserListen um, wie kt_wandeln (.vk, .vl)",
        .usage = "wandeln ALT... [--utf8-namen] [-C ORDNER] [--ersetzen]",
        .arguments = "ALT...",
        .argumentsHelp = "Die alten Dateien",
        .folderFiles = kOldFilePatterns,
        .options = UpgradeOptions,
        .run = UpgradeCommand,
    },
};

} // namespace

std::span<const Command> Commands()
{
    // The span views the static array, so it stays valid while the program runs, and its rows are
    // the very ones FindCommand points to; ParseCommandLine compares their addresses.
    return kCommands;
}

// Compares whole names, letter case included; an option such as "--help" or an empty name finds
// nothing and gives null, on which UsageLine falls back to the program's own line.
const Command* FindCommand(std::string_view name)
{
    // The alias is tested for null first, because comparing a null pointer with a string_view
    // would read through it.
    const auto found = std::ranges::find_if(kCommands, [&](const Command& command) {
        return command.name == name || (command.alias && command.alias == name);
    });
    return found == kCommands.end() ? nullptr : &*found;
}

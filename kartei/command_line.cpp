#include "command_line.h"

#include "outcome.h"
#include "standard_output.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <map>

namespace {

const std::map<std::string, std::string> kUsage = {
    {"", "kartei BEFEHL [OPTIONEN] DATEI...   (Befehle: zeigen, pruefen, export, import, wenden, teilen, "
         "ketten, wandeln)"},
    {"zeigen", "kartei zeigen [--json] DATEI"},
    {"pruefen", "kartei pruefen DATEI..."},
    {"export", "kartei export DATEI... [--format csv|anki|apkg] [--tabelle] [-o AUSGABE] [--ersetzen]"},
    {"import", "kartei import TEXT --kopfkarte VORLAGE -o NEU [--zeichensatz utf-8|windows-1252] [--ersetzen]"},
    {"wenden", "kartei wenden DATEI... [--ersetzen]"},
    {"teilen", "kartei teilen DATEI NUMMER [--ersetzen]"},
    {"ketten", "kartei ketten ERSTE WEITERE... [--ersetzen]"},
    {"wandeln", "kartei wandeln ALT... [--ersetzen]"},
};

class WrongCall : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// CLI11's help in German.
void GermanLabels(CLI::App& app)
{
    const auto formatter = app.get_formatter();
    formatter->label("Usage", "Aufruf");
    formatter->label("OPTIONS", "OPTIONEN");
    formatter->label("SUBCOMMAND", "BEFEHL");
    formatter->label("SUBCOMMANDS", "BEFEHLE");
    formatter->label("Positionals", "Angaben");
    formatter->label("REQUIRED", "(nötig)");
    formatter->label("TEXT", "TEXT");
    formatter->column_width(24);
    app.option_defaults()->group("Optionen");
}

CLI::App* Subcommand(CLI::App& app, const std::string& name, const std::string& description)
{
    CLI::App* sub = app.add_subcommand(name, description);
    sub->group("Befehle");
    sub->set_help_flag("-h,--help", "Zeigt die Hilfe zu diesem Befehl");
    return sub;
}

void AddReplace(CLI::App& sub, Call& call)
{
    sub.add_flag("--ersetzen", call.replace,
                 "Ersetzt eine vorhandene Ausgabedatei; ohne diese Option bleibt sie stehen, "
                 "und die Datei wird übergangen");
}

// The parse error in German, from CLI11's kind of error.
std::string GermanError(const CLI::ParseError& error)
{
    const std::string text = error.what();
    const auto after = [&](const std::string& lead) {
        const std::size_t colon = text.find(": ");
        return lead + (colon == std::string::npos ? text : text.substr(colon + 2));
    };
    if (dynamic_cast<const CLI::ExtrasError*>(&error))
        return after("Unerwartete Angabe: ");
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error))
        return "Die Option " + text.substr(0, text.find(':')) + " braucht einen Wert";
    if (dynamic_cast<const CLI::RequiredError*>(&error))
        return "Es fehlt der Befehl";
    if (dynamic_cast<const CLI::OptionNotFound*>(&error))
        return "Unbekannte Option: " + text;
    return "Falscher Aufruf: " + text;
}

// What CLI11 leaves to the program: how many files, which format.
void CheckCall(const Call& call)
{
    const std::size_t n = call.files.size();
    const std::string& c = call.command;
    if (n == 0)
        throw WrongCall(c == "import" ? "Es fehlt die CSV-Datei (TEXT, oder - für die Standardeingabe)"
                                      : "Es fehlt die Datei");
    if ((c == "zeigen" || c == "import") && n > 1)
        throw WrongCall("Der Befehl " + c + " nimmt genau eine Datei");
    if (c == "teilen" && n != 2)
        throw WrongCall("Der Befehl teilen nimmt eine Datei und eine Nummer");
    if (c == "ketten" && n < 2)
        throw WrongCall("Der Befehl ketten nimmt die erste Datei und mindestens eine weitere");
    if (c == "export" && call.format != "csv" && call.format != "anki" && call.format != "apkg")
        throw WrongCall("Das Format „" + call.format + "“ gibt es nicht; es gibt csv, anki und apkg");
    if (c == "export" && call.format == "csv" && n > 1)
        throw WrongCall("Mehrere Karteien nimmt export nur für Anki (--format anki oder apkg)");
    if (c == "export" && call.tabelle && call.format != "csv")
        throw WrongCall("--tabelle gibt es nur für CSV (--format csv)");
    if (c == "export" && call.format == "apkg" && call.output.empty())
        throw WrongCall("Es fehlt -o AUSGABE: ein Anki-Paket wird in eine Datei geschrieben");
    if (c == "import" && call.kopfkarte.empty())
        throw WrongCall("Es fehlt --kopfkarte VORLAGE: die Kartei, deren Kopfkarte die neue Kartei bekommt");
    if (c == "import" && call.output.empty())
        throw WrongCall("Es fehlt -o NEU: der Name der neuen Kartei");
    if (c == "import" && !call.zeichensatz.empty() && call.zeichensatz != "utf-8"
        && call.zeichensatz != "windows-1252")
        throw WrongCall("Den Zeichensatz „" + call.zeichensatz + "“ gibt es nicht; es gibt utf-8 und windows-1252");
}

} // namespace

std::string UsageLine(const std::string& command)
{
    const auto usage = kUsage.find(command);
    return "Aufruf: " + (usage == kUsage.end() ? kUsage.at("") : usage->second);
}

Parsed ParseCommandLine(int argc, char** argv)
{
    Parsed parsed;
    Call& call = parsed.call;
    CLI::App app("Vokabel-Karteien ansehen, prüfen, exportieren, importieren und bearbeiten: auf derselben "
                 "Kartenlogik wie die Fenster kt_wenden, kt_teilen, kt_ketten und kt_wandeln, mit denselben "
                 "Ergebnissen Byte für Byte. Eine vorhandene Datei wird nie ersetzt, außer mit --ersetzen.",
                 "kartei");
    GermanLabels(app);
    app.set_help_flag("-h,--help", "Zeigt diese Hilfe; „kartei BEFEHL --help“ die zu einem Befehl");
    app.set_version_flag("--version", "kartei " KARTEI_VERSION, "Zeigt die Version");
    app.require_subcommand(1);
    app.footer("Rückgabewert: 0, wenn alles getan wurde; 1, wenn eine Datei abgewiesen wurde oder "
               "scheiterte (die anderen werden trotzdem bearbeitet); 2 bei einem falschen Aufruf.");

    CLI::App* zeigen = Subcommand(app, "zeigen", "Zeigt jede Karte einer Kartei als Text");
    zeigen->add_option("DATEI", call.files, "Die Kartei")->type_name("");
    zeigen->add_flag("--json", call.json, "Gibt ein JSON-Dokument mit allen Karten aus");

    CLI::App* pruefen
        = Subcommand(app, "pruefen",
                     "Prüft Karteien: Reststück, zu viele Karten, Nummern, die nicht zur Stelle "
                     "passen, doppelte Nummern, Zeilen über 60 Zeichen, „Gedreht“ außer 0 und 1");
    pruefen->add_option("DATEI", call.files, "Die Karteien")->type_name("");

    CLI::App* exportCommand = Subcommand(
        app, "export", "Schreibt die Karten (ohne Kopfkarte) als UTF-8-Text oder als Anki-Paket");
    exportCommand->add_option("DATEI", call.files, "Die Kartei; für Anki auch mehrere, ein Stapel je Kartei")
        ->type_name("");
    exportCommand
        ->add_option("--format", call.format,
                     "csv (CSV nach RFC 4180, Vorgabe), anki (Textdatei zum Import in Anki) oder apkg "
                     "(Anki-Paket, nur mit -o); der Stapel heißt wie die Datei. Karten mit leerer "
                     "Vorderseite nimmt Anki nicht: sie werden genannt und fehlen im Export")
        ->type_name("FORMAT");
    exportCommand->add_flag("--tabelle", call.tabelle,
                            "CSV für Tabellenprogramme: UTF-8 mit Byte Order Mark, Felder durch Semikolons "
                            "getrennt. Excel auf einem deutschen System öffnet die Datei per Doppelklick ohne "
                            "Importdialog, LibreOffice Calc zeigt seinen Importdialog schon richtig eingestellt");
    exportCommand->add_option("-o", call.output, "Die Ausgabedatei; ohne sie die Standardausgabe")
        ->type_name("AUSGABE");
    AddReplace(*exportCommand, call);

    CLI::App* importCommand = Subcommand(
        app, "import",
        "Baut eine neue Kartei aus einer CSV-Datei, wie export sie schreibt oder ein Tabellenprogramm sie "
        "speichert: getrennt durch Kommas oder Semikolons, in UTF-8 oder Windows-1252");
    importCommand->add_option("TEXT", call.files, "Die CSV-Datei; - liest die Standardeingabe")
        ->type_name("");
    importCommand->add_option("--kopfkarte", call.kopfkarte, "Die Kartei, deren Kopfkarte die neue bekommt")
        ->type_name("VORLAGE");
    importCommand->add_option("-o", call.output, "Die neue Kartei")->type_name("NEU");
    importCommand
        ->add_option("--zeichensatz", call.zeichensatz,
                     "utf-8 oder windows-1252; ohne diese Option gilt UTF-8, wenn die Datei mit dem Byte Order "
                     "Mark beginnt oder ihre Kopfzeile UTF-8 ist, sonst Windows-1252 (wie Excel unter Windows "
                     "speichert)")
        ->type_name("NAME");
    AddReplace(*importCommand, call);

    // The four tools' operations: files, and --ersetzen.
    const struct {
        const char* name;
        const char* description;
        const char* files;
        const char* filesHelp;
    } tools[] = {
        {"wenden", "Dreht alle Karten jeder Kartei um, wie kt_wenden (.vkx)", "DATEI", "Die Karteien"},
        {"teilen", "Teilt eine Kartei an einer Kartennummer, wie kt_teilen (.vs1 und .vs2)", "DATEI",
         "Die Kartei, dann die Nummer der ersten Karte von .vs2"},
        {"ketten", "Verbindet Karteien zu einer neuen, wie kt_ketten (.vkc)", "DATEI",
         "Die erste Kartei, dann die weiteren"},
        {"wandeln", "Wandelt alte Vokabel-Dateien und UserListen um, wie kt_wandeln (.vk, .vl)", "ALT",
         "Die alten Dateien"},
    };
    for (const auto& tool : tools) {
        CLI::App* sub = Subcommand(app, tool.name, tool.description);
        sub->add_option(tool.files, call.files, tool.filesHelp)->type_name("");
        AddReplace(*sub, call);
    }

    // The subcommand parsed so far, for the messages.
    const auto asked = [&]() -> CLI::App* {
        for (CLI::App* sub : app.get_subcommands())
            return sub;
        return nullptr;
    };
    try {
        // CLI11 would only miss the command; the name typed says more.
        if (argc > 1 && argv[1][0] != '-' && !kUsage.contains(argv[1]))
            throw WrongCall(std::string("Unbekannter Befehl „") + argv[1] + "“");
        app.parse(argc, argv);
        call.command = asked()->get_name();
        CheckCall(call);
        if (call.command == "teilen")
            call.number = call.files.back(), call.files.pop_back();
    } catch (const CLI::CallForHelp&) {
        Out() << (asked() ? asked()->help("kartei") : app.help());
        parsed.exitStatus = 0;
    } catch (const CLI::CallForVersion&) {
        Out() << "kartei " KARTEI_VERSION "\n";
        parsed.exitStatus = 0;
    } catch (const CLI::ParseError& error) {
        if (asked())
            call.command = asked()->get_name();
        TellError("", GermanError(error));
        std::cerr << UsageLine(call.command) << "\n";
        parsed.exitStatus = 2;
    } catch (const WrongCall& wrong) {
        TellError(call.command, wrong.what());
        std::cerr << UsageLine(call.command) << "\n";
        parsed.exitStatus = 2;
    }
    return parsed;
}

#include "command_line.h"

#include "command_table.h"
#include "outcome.h"
#include "standard_output.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <sstream>

namespace {

// CLI11's help in German.
void GermanLabels(CLI::FormatterBase& formatter)
{
    formatter.label("Usage", "Aufruf");
    formatter.label("OPTIONS", "OPTIONEN");
    formatter.label("SUBCOMMAND", "BEFEHL");
    formatter.label("SUBCOMMANDS", "BEFEHLE");
    formatter.label("Positionals", "Angaben");
    formatter.label("REQUIRED", "(nötig)");
    formatter.label("TEXT", "TEXT");
    formatter.column_width(24);
}

// A subcommand's help as its row of the table has it: the usage line, and
// its arguments as "DATEI", "DATEI..." or "DATEI NUMMER", whatever CLI11
// makes of the list that takes them all.
class CommandFormatter : public CLI::Formatter {
public:
    explicit CommandFormatter(const Command& command) : command_(command) { GermanLabels(*this); }

    std::string make_usage(const CLI::App*, std::string) const override
    {
        return UsageLine(command_.name) + "\n";
    }
    std::string make_option_name(const CLI::Option* option, bool positional) const override
    {
        return positional ? command_.arguments : CLI::Formatter::make_option_name(option, positional);
    }
    std::string make_option_opts(const CLI::Option* option) const override
    {
        return option->get_positional() ? "" : CLI::Formatter::make_option_opts(option);
    }

private:
    const Command& command_;
};

// The program's help: each command by its name alone, as CLI11 counts
// bytes where it lines the descriptions up, and the alias "prüfen" would
// shift one of them.
class ProgramFormatter : public CLI::Formatter {
public:
    ProgramFormatter() { GermanLabels(*this); }

    std::string make_subcommand(const CLI::App* sub) const override
    {
        std::stringstream out;
        CLI::detail::format_help(out, sub->get_name(), sub->get_description(), column_width_);
        return out.str();
    }
};

// The first word of "DATEI NUMMER" or "DATEI...": the name CLI11 knows the arguments by.
std::string ArgumentsName(const Command& command)
{
    const std::string shown = command.arguments;
    return shown.substr(0, shown.find_first_of(" ."));
}

// A subcommand from its row of the table: its arguments, all in one list
// so that a wrong number of them gets the command's own message, then its
// options.
void AddCommand(CLI::App& app, const Command& command, Call& call)
{
    CLI::App* sub = app.add_subcommand(command.name, command.help);
    sub->formatter(std::make_shared<CommandFormatter>(command));
    sub->group("Befehle");
    if (command.alias)
        sub->alias(command.alias);
    sub->set_help_flag("-h,--help", "Zeigt die Hilfe zu diesem Befehl");
    sub->add_option(ArgumentsName(command), call.files, command.argumentsHelp);
    if (command.options)
        command.options(*sub, call);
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

// What CLI11 leaves to the program: how many arguments, and what the
// command checks itself.
void CheckCall(const Command& command, Call& call)
{
    const std::size_t n = call.files.size();
    if (n == 0)
        throw WrongCall(command.missing);
    if (n < command.least || n > command.most)
        throw WrongCall(command.wrongCount);
    if (command.finish)
        command.finish(call);
}

} // namespace

std::string UsageLine(const std::string& name)
{
    if (const Command* command = FindCommand(name))
        return std::string("Aufruf: kartei ") + command->usage;
    std::string names;
    for (const Command& command : Commands())
        names += (names.empty() ? "" : ", ") + std::string(command.name);
    return "Aufruf: kartei BEFEHL [OPTIONEN] DATEI...   (Befehle: " + names + ")";
}

Parsed ParseCommandLine(int argc, char** argv)
{
    Parsed parsed;
    Call& call = parsed.call;
    CLI::App app("Vokabel-Karteien ansehen, prüfen, exportieren, importieren und bearbeiten: auf derselben "
                 "Kartenlogik wie die Fenster kt_wenden, kt_teilen, kt_ketten und kt_wandeln, mit denselben "
                 "Ergebnissen Byte für Byte. Eine vorhandene Datei wird nie ersetzt, außer mit --ersetzen.",
                 "kartei");
    app.formatter(std::make_shared<ProgramFormatter>());
    app.option_defaults()->group("Optionen");
    app.set_help_flag("-h,--help", "Zeigt diese Hilfe; „kartei BEFEHL --help“ die zu einem Befehl");
    app.set_version_flag("--version", "kartei " KARTEI_VERSION, "Zeigt die Version");
    app.require_subcommand(1);
    app.footer("Rückgabewert: 0, wenn alles getan wurde; 1, wenn eine Datei abgewiesen wurde oder "
               "scheiterte (die anderen werden trotzdem bearbeitet); 2 bei einem falschen Aufruf.");

    // A call that names its command needs that command alone: the others'
    // options would only be built to be thrown away. The program's help and
    // a call that names none have them all.
    const Command* named = argc > 1 ? FindCommand(argv[1]) : nullptr;
    for (const Command& command : Commands())
        if (!named || &command == named)
            AddCommand(app, command, call);

    // The subcommand parsed so far, for the messages.
    const auto asked = [&]() -> CLI::App* {
        for (CLI::App* sub : app.get_subcommands())
            return sub;
        return nullptr;
    };
    try {
        // CLI11 would only miss the command; the name typed says more.
        if (argc > 1 && argv[1][0] != '-' && !FindCommand(argv[1]))
            throw WrongCall(std::string("Unbekannter Befehl „") + argv[1] + "“");
        app.parse(argc, argv);
        call.command = asked()->get_name();
        CheckCall(*FindCommand(call.command), call);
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

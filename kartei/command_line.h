#pragma once

#include <stdexcept>
#include <string>
#include <vector>

// What the command line asks for.
struct Call {
    std::string command; // the subcommand: zeigen, pruefen, export, ... (see command_table.h)
    std::vector<std::string> files;
    bool json = false;
    std::string format = "csv";
    std::string output;           // -o, empty for standard output
    bool tabelle = false;         // --tabelle: CSV for spreadsheet programs
    bool beideRichtungen = false; // --beide-richtungen: Anki notes with a reverse card
    std::string kopfkarte;        // --kopfkarte
    std::string vorn;             // --vorn: the front's language, for a header card made anew (import, neu)
    std::string hinten;           // --hinten: the back's language
    std::string zeichensatz;      // --zeichensatz, empty: found from the table
    std::string number;           // the division number of teilen, as typed
    bool replace = false;         // --ersetzen
    std::string folder;           // --ziel, -C: the folder for the tools' outputs; empty: beside each source
    bool utf8Names = false;       // --utf8-namen: wandeln's outputs named in UTF-8 from DOS names
};

// How the command line ended: a call to run, or an exit status when the
// parse itself answered (help, version: 0; a wrong call: 2, with a German
// message and a short usage line on standard error).
struct Parsed {
    Call call;
    int exitStatus = -1; // -1: run the call

    bool Run() const { return exitStatus < 0; }
};

Parsed ParseCommandLine(int argc, char** argv);

// A call that the command cannot take; the text says why.
class WrongCall : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The short usage line of a subcommand, or of the program for "".
std::string UsageLine(const std::string& command);

#pragma once

#include "command_line.h"
#include "rtl/file_layer.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace CLI {
class App;
}

// One subcommand of kartei: everything that the parser, the help, the usage
// lines and the dispatcher know of it. A new subcommand is one row of the
// table in command_table.cpp.
struct Command {
    const char* name;
    const char* alias = nullptr; // another name it is called by ("prüfen" beside "pruefen")
    const char* help;            // its line in the program's help, and the head of its own
    const char* usage;           // its usage line, after "kartei "

    // Its arguments as the help shows them ("DATEI", "DATEI...", "DATEI
    // NUMMER"), their help, how many it takes, and what a call with none
    // and a call with a wrong number say.
    const char* arguments;
    const char* argumentsHelp;
    std::size_t least = 1;
    std::size_t most = SIZE_MAX;
    const char* missing = "Es fehlt die Datei";
    const char* wrongCount = "";
    // The files that a folder named as an argument stands for, as patterns
    // separated by ";" ("*.v0;V-LISTE"), matched in any letter case; null
    // when the command takes no folder.
    const char* folderFiles = nullptr;

    // Its options besides -h and --help, added after its arguments; none when null.
    void (*options)(CLI::App& command, Call& call) = nullptr;
    // What CLI11 leaves to the command: its options checked together, its
    // arguments taken apart; a call it cannot take raises WrongCall. None
    // when null.
    void (*finish)(Call& call) = nullptr;

    int (*run)(FileLayer& files, const Call& call) = nullptr;
};

// Every subcommand, in the order the help lists them.
std::span<const Command> Commands();

// The subcommand of that name or alias; none when there is none.
const Command* FindCommand(std::string_view name);

#include "text/header_card.h"

#include "text/windows_1252.h"

#include <stdexcept>
#include <string>

namespace {

void SetLanguage(TSeite& side, std::string_view name, const char* which)
{
    const std::optional<std::string> bytes = EncodeWindows1252(name);
    const std::string quoted = "„" + std::string(name) + "“";
    if (name.empty())
        throw std::invalid_argument(std::string("Es fehlt die Sprache der ") + which);
    if (!bytes)
        throw std::invalid_argument("Die Sprache " + quoted
                                    + " hat ein Zeichen, das eine Kartei nicht kennt");
    if (bytes->find_first_of("\r\n") != std::string::npos)
        throw std::invalid_argument("Die Sprache " + quoted + " muss in einer Zeile stehen");
    if (bytes->size() > 60)
        throw std::invalid_argument("Die Sprache " + quoted + " ist länger als eine Zeile (60 Zeichen)");
    side.Zeile[0].SetText(*bytes);
}

} // namespace

TKarte HeaderCard(std::string_view vorn, std::string_view hinten)
{
    TKarte header{};
    SetLanguage(header.Vorn, vorn, "Vorderseite");
    SetLanguage(header.Hinten, hinten, "Rückseite");
    header.SetNummer(0);
    return header;
}

#include "drehe_karte.h"

#include "card/karte.h"

#include <utility>

void DreheKarte(TKarte& karte)
{
    std::swap(karte.Vorn, karte.Hinten);
    karte.Gedreht = static_cast<std::uint8_t>(1 - karte.Gedreht);
}

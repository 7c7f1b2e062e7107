#pragma once

#include "alte_karte.h"
#include "card/karte.h"

#include <cstdint>

// Makes karte the blank card: every line empty, both Marke bytes, Nummer and
// Gedreht 0. The bytes that carry no meaning are 0 too.
void LeereKarte(TKarte& karte);

// Builds in karte the card of one old record: the blank card with the given
// number, each of the twelve lines converted to Windows-1252 and cut to 60
// characters.
void UpgradeCard(const TAlteKarte& alt, std::uint16_t nummer, TKarte& karte);

#pragma once

struct TKarte;

// Turns a card over: the sides change places, each with its Marke, and the
// turn flag becomes 1 - Gedreht in 8 bits. Turning twice restores every byte.
void DreheKarte(TKarte& karte);

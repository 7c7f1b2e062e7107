#include "upgrade_card.h"

#include "umkodieren.h"

void LeereKarte(TKarte& karte)
{
    karte = TKarte{};
}

void UpgradeCard(const TAlteKarte& alt, std::uint16_t nummer, TKarte& karte)
{
    LeereKarte(karte);
    karte.SetNummer(nummer);
    for (std::size_t i = 0; i < alt.Vorn.size(); ++i) {
        karte.Vorn.Zeile[i].SetText(Umkodieren(alt.Vorn[i].Text()));
        karte.Hinten.Zeile[i].SetText(Umkodieren(alt.Hinten[i].Text()));
    }
}

#include "card/card_mover.h"

#include "rtl/in_out_error.h"

void CardMover::LiesKarte(CardSource& source, std::uint16_t n)
{
    if (source.Read(n, Karte))
        Nummer = Karte.Nummer();
}

void CardMover::SchreibKarte(CardOutput& target)
{
    Karte.SetNummer(Nummer);
    target.Put(Nummer, Karte);
}

void CardMover::HaengeKarteAn(CardOutput& target)
{
    const std::uint32_t position = target.Records();
    Karte.SetNummer(static_cast<std::uint16_t>(position));
    target.Put(position, Karte);
    Nummer = static_cast<std::uint16_t>(position);
}

void CardMover::ReadCardByPosition(CardSource& source, std::uint16_t n)
{
    LiesKarte(source, n);
    // A card counted before the loop that is gone now (another program cut the
    // file meanwhile) must not pass the previous card off as this one.
    if (n > 0 && n >= source.Anzahl)
        throw EInOutError(EInOutError::kReadPastEnd, source.Name());
    if (n == 0 || Nummer == 0)
        Nummer = n;
}

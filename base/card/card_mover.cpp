#include "card/card_mover.h"

#include "rtl/file_layer.h"
#include "rtl/in_out_error.h"

#include <cstddef>
#include <span>

namespace {

std::span<std::byte> Bytes(TKarte& karte)
{
    return std::as_writable_bytes(std::span(&karte, 1));
}

std::uint16_t RecordCount(FileLayer& files, OpenFile& file)
{
    return static_cast<std::uint16_t>(files.Size(file) / kCardSize);
}

} // namespace

CardMover::CardMover(FileLayer& files) : files_(files) {}

void CardMover::LiesKarte(CardSource& source, std::uint16_t n)
{
    ScopedFile file(files_, files_.Open(source.name, Access::Read));
    source.Anzahl = RecordCount(files_, *file);
    if (n >= source.Anzahl) {
        file.Close();
        return;
    }
    files_.Seek(*file, n * kCardSize);
    files_.Read(*file, Bytes(Karte));
    file.Close();
    Nummer = Karte.Nummer();
}

// The header card, number 0, creates the target anew as its record 0.
void CardMover::CreateWithHeaderCard(const std::string& target)
{
    ScopedFile file(files_, files_.Create(target));
    files_.Write(*file, Bytes(Karte));
    file.Close();
}

void CardMover::SchreibKarte(const std::string& target)
{
    Karte.SetNummer(Nummer);
    if (Nummer == 0) {
        CreateWithHeaderCard(target);
        return;
    }
    ScopedFile file(files_, files_.Open(target, Access::ReadWrite));
    files_.Seek(*file, Nummer * kCardSize);
    files_.Write(*file, Bytes(Karte));
    file.Close();
}

void CardMover::HaengeKarteAn(const std::string& target)
{
    Karte.SetNummer(Nummer);
    if (Nummer == 0) {
        CreateWithHeaderCard(target);
        return;
    }
    ScopedFile file(files_, files_.Open(target, Access::ReadWrite));
    Nummer = RecordCount(files_, *file);
    Karte.SetNummer(Nummer);
    files_.Seek(*file, Nummer * kCardSize);
    files_.Write(*file, Bytes(Karte));
    file.Close();
}

void CardMover::ReadCardByPosition(CardSource& source, std::uint16_t n)
{
    LiesKarte(source, n);
    // A card counted before the loop that is gone now (another program cut the
    // file meanwhile) must not pass the previous card off as this one.
    if (n > 0 && n >= source.Anzahl)
        throw EInOutError(EInOutError::kReadPastEnd, source.name);
    if (n == 0 || Nummer == 0)
        Nummer = n;
}

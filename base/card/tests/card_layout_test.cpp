// The card file's bytes on disk, field by field, as written by the card routines.
#include "card/card_mover.h"
#include "rtl/file_layer.h"
#include "testing/card_files.h"

#include <gtest/gtest.h>

namespace {

unsigned char At(const std::string& bytes, std::size_t offset)
{
    return static_cast<unsigned char>(bytes.at(offset));
}

} // namespace

TEST(CardLayout, FieldsStandAtTheirOffsetsOnDisk)
{
    TempDir dir;
    CardMover mover;
    CardOutput output(SystemFiles(), "a.vk", ExistingOutput::Replace);
    mover.Karte = MakeCard(0, 1);
    mover.Karte.Vorn.Zeile[0].SetText("Haus");
    mover.Karte.Vorn.Zeile[1].SetText("Tür");
    mover.Karte.Vorn.Marke = 0x11;
    mover.Karte.Hinten.Zeile[0].SetText("house");
    mover.Karte.Hinten.Zeile[5].SetText("z");
    mover.Karte.Hinten.Marke = 0x22;
    mover.Karte.Gedreht = 0x33;
    mover.Karte.fill = 0x44;
    mover.Nummer = 0;
    mover.SchreibKarte(output);
    mover.Nummer = 0x1234;
    mover.SchreibKarte(output);
    output.Publish();
    output.Close();

    const std::string file = ReadBytes("a.vk");
    ASSERT_EQ(file.size(), 0x1235u * 738);
    const std::string card = RecordOf(file, 0x1234);
    EXPECT_EQ(At(card, 0), 4);
    EXPECT_EQ(card.substr(1, 4), "Haus");
    EXPECT_EQ(At(card, 61), 4); // "Tür" in UTF-8 is four bytes
    EXPECT_EQ(card.substr(62, 4), "Tür");
    EXPECT_EQ(At(card, 366), 0x11);
    EXPECT_EQ(At(card, 367), 5);
    EXPECT_EQ(card.substr(368, 5), "house");
    EXPECT_EQ(At(card, 367 + 5 * 61), 1);
    EXPECT_EQ(card.substr(367 + 5 * 61 + 1, 1), "z");
    EXPECT_EQ(At(card, 733), 0x22);
    EXPECT_EQ(At(card, 734), 0x34); // little-endian number
    EXPECT_EQ(At(card, 735), 0x12);
    EXPECT_EQ(At(card, 736), 0x33);
    EXPECT_EQ(At(card, 737), 0x44);
}

TEST(CardLayout, LongLineKeepsItsFirstSixtyCharacters)
{
    CardLine line{};
    line.SetText(std::string(70, 'x'));
    EXPECT_EQ(line.length, 60);
    EXPECT_EQ(line.Text(), std::string(60, 'x'));
}

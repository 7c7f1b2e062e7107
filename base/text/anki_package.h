#pragma once

#include "text/anki_note.h"

#include <cstdint>
#include <string>
#include <vector>

// The decks as an Anki package (.apkg), the bytes of a zip file built in
// memory: the collection database (see AnkiCollection) under the name
// "collection.anki2", which every Anki and the mobile apps import, and an
// empty list of media files.
std::string AnkiPackage(const std::vector<AnkiDeck>& decks, std::int64_t nowMs);

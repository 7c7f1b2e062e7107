#pragma once

#include "text/anki_note.h"

#include <string>
#include <vector>

// The notes of the decks in Anki's text file format (Anki 2.1.55 and later):
// file headers for the tab as separator and HTML in the fields, then one line
// per note with the front and the back, the deck, the GUID and the tag
// "kartei". The headers name the deck, GUID and tags columns, so that Anki
// creates a deck that is missing and updates a note it has; no column is
// named, so that Anki maps the front and the back by position to the first
// two fields of any note type, whatever its field names and language.
std::string ExportAnki(const std::vector<AnkiDeck>& decks);

// The same for one card file, read from cardFileName.
std::string ExportAnki(const CardFile& file, const std::string& cardFileName);

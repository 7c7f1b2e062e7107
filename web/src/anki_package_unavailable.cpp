// The browser's build has no Anki package: SQLite and libzip, which its
// writer takes, are not built for the browser. The page offers none; a call
// says why.
#include "text/anki_package.h"

#include <stdexcept>

std::string AnkiPackage(const CardFile&, const std::string&, std::int64_t, AnkiDirections)
{
    throw std::runtime_error("Ein Anki-Paket (.apkg) kann die Seite im Browser nicht schreiben: SQLite und "
                             "libzip, die es braucht, gibt es hier nicht. Der Anki-Text geht");
}

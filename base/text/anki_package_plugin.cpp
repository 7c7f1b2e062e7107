#include "text/anki_package_plugin.h"

#include "text/anki_package.h"

extern "C" __attribute__((visibility("default"))) void
KtWriteAnkiPackage(const std::vector<AnkiDeck>& decks, std::int64_t nowMs, std::string& package)
{
    package = AnkiPackage(decks, nowMs);
}

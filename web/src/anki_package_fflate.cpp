// The page's Anki package: the collection from the same C++ as kartei's
// (AnkiCollection), in a zip that the page's fflate writes, as libzip is
// not built for the browser. The page hands the module its zip function
// (Module.zipAnkiPackage) as it starts it.
#include "text/anki_collection.h"
#include "text/anki_package.h"

#include <emscripten/val.h>

std::string AnkiPackage(const std::vector<AnkiDeck>& decks, std::int64_t nowMs)
{
    using emscripten::val;
    const std::string collection = AnkiCollection(decks, nowMs);
    const val zipped = val::module_property("zipAnkiPackage")(
        val(emscripten::typed_memory_view(collection.size(),
                                          reinterpret_cast<const std::uint8_t*>(collection.data()))),
        static_cast<double>(nowMs));
    std::string bytes(zipped["length"].as<std::size_t>(), '\0');
    val(emscripten::typed_memory_view(bytes.size(), reinterpret_cast<std::uint8_t*>(bytes.data())))
        .call<void>("set", zipped);
    return bytes;
}

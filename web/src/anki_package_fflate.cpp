// The page's Anki package: the collection from the same writer as kartei's
// (AnkiPackageWriter, its SQLite file in the module's /tmp), in a zip that
// the page's fflate writes, as libzip is not built for the browser. The page
// hands the module its zip function (Module.zipAnkiPackage) as it starts it.
#include "text/anki_package.h"

#include <emscripten/val.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

void ZipAnkiPackage(const std::string& folder, std::int64_t nowMs, const AnkiSink& sink)
{
    using emscripten::val;
    std::ifstream file(folder + "/collection.anki2", std::ios::binary);
    const std::string collection((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!file.eof() && file.fail())
        throw std::runtime_error("Das Anki-Paket lässt sich nicht bauen: " + folder + "/collection.anki2");
    const val zipped = val::module_property("zipAnkiPackage")(
        val(emscripten::typed_memory_view(collection.size(),
                                          reinterpret_cast<const std::uint8_t*>(collection.data()))),
        static_cast<double>(nowMs));
    std::string bytes(zipped["length"].as<std::size_t>(), '\0');
    val(emscripten::typed_memory_view(bytes.size(), reinterpret_cast<std::uint8_t*>(bytes.data())))
        .call<void>("set", zipped);
    sink(bytes);
}

#include "text/csv_library.h"
#include "text/loaded_library.h"

namespace {

constexpr const char* kFailing = "Die Tabelle lässt sich nicht lesen";

CsvLibrary Load()
{
    void* library = LoadLibrary(KT_LIBCSV_SONAME, kFailing);
    return {LoadedCall<decltype(&csv_init)>(library, "csv_init", kFailing),
            LoadedCall<decltype(&csv_free)>(library, "csv_free", kFailing),
            LoadedCall<decltype(&csv_set_space_func)>(library, "csv_set_space_func", kFailing),
            LoadedCall<decltype(&csv_set_delim)>(library, "csv_set_delim", kFailing),
            LoadedCall<decltype(&csv_parse)>(library, "csv_parse", kFailing),
            LoadedCall<decltype(&csv_fini)>(library, "csv_fini", kFailing),
            LoadedCall<decltype(&csv_error)>(library, "csv_error", kFailing)};
}

} // namespace

const CsvLibrary& Libcsv()
{
    static const CsvLibrary loaded = Load();
    return loaded;
}

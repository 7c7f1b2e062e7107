#include "text/csv_library.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace {

constexpr const char* kFailing = "Die Tabelle lässt sich nicht lesen: ";

// Every symbol bound at once, as in the programs themselves (-z now); kept
// local. Loaded once for the process's life.
void* Library()
{
    void* library = dlopen(KT_LIBCSV_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw std::runtime_error(kFailing + std::string(dlerror()));
    return library;
}

template <typename Call>
Call Symbol(void* library, const char* name)
{
    auto* call = reinterpret_cast<Call>(dlsym(library, name));
    if (!call)
        throw std::runtime_error(kFailing + std::string(dlerror()));
    return call;
}

CsvLibrary Load()
{
    void* library = Library();
    return {Symbol<decltype(&csv_init)>(library, "csv_init"),
            Symbol<decltype(&csv_free)>(library, "csv_free"),
            Symbol<decltype(&csv_set_space_func)>(library, "csv_set_space_func"),
            Symbol<decltype(&csv_set_delim)>(library, "csv_set_delim"),
            Symbol<decltype(&csv_parse)>(library, "csv_parse"),
            Symbol<decltype(&csv_fini)>(library, "csv_fini"),
            Symbol<decltype(&csv_error)>(library, "csv_error")};
}

} // namespace

const CsvLibrary& Libcsv()
{
    static const CsvLibrary loaded = Load();
    return loaded;
}

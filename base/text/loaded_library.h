#pragma once

#include <dlfcn.h>

#include <stdexcept>
#include <string>

// A library that a program loads for work it may never do, so that a run
// without it neither loads it nor binds its symbols at the start. Every
// symbol is bound now, as in the programs themselves (-z now); kept local,
// so that the library's own copies of anything stay its own. Loaded for the
// process's life: a second dlopen only counts, and dlclose would gain
// nothing for a program that ends soon after. failing begins the text of a
// failure, which the loader's own text follows.
inline void* LoadLibrary(const std::string& file, const std::string& failing)
{
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw std::runtime_error(failing + ": " + dlerror());
    return library;
}

// The call of that name in a library that LoadLibrary gave.
template <typename Call>
Call LoadedCall(void* library, const char* name, const std::string& failing)
{
    auto* call = reinterpret_cast<Call>(dlsym(library, name));
    if (!call)
        throw std::runtime_error(failing + ": " + dlerror());
    return call;
}

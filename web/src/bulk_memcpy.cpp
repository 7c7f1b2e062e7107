// memcpy as one instruction of WebAssembly's bulk memory (memory.copy).
// This Emscripten's own hands every copy of 512 bytes or more to JavaScript
// (131,071 calls for one Wenden of 65,535 cards), and linking with
// -mbulk-memory, which would choose its bulk-memory memcpy, fails here with
// LLVM 14 ("'atomics' feature must be used in order to use thread-local
// storage"); so only this file is compiled with bulk memory, and its memcpy
// stands before the C library's.
#include <cstddef>

extern "C" void* memcpy(void* __restrict dest, const void* __restrict src, std::size_t count)
{
    __builtin_memcpy(dest, src, count);
    return dest;
}

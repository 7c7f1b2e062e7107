#pragma once

#include <csv.h>

// The calls of libcsv that the CSV import makes. The programs load libcsv
// when they first read a table (csv_library_loaded.cpp), so that a program
// that reads none does not load it at its start; the browser's and the fuzz
// build link it (csv_library_linked.cpp).
struct CsvLibrary {
    decltype(&csv_init) init;
    decltype(&csv_free) free;
    decltype(&csv_set_space_func) set_space_func;
    decltype(&csv_set_delim) set_delim;
    decltype(&csv_parse) parse;
    decltype(&csv_fini) fini;
    decltype(&csv_error) error;
};

// The calls, loaded on the first use; a library that cannot be loaded
// fails with std::runtime_error, naming it.
const CsvLibrary& Libcsv();

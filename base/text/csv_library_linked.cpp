#include "text/csv_library.h"

const CsvLibrary& Libcsv()
{
    static const CsvLibrary linked{&csv_init,  &csv_free, &csv_set_space_func, &csv_set_delim,
                                   &csv_parse, &csv_fini, &csv_error};
    return linked;
}

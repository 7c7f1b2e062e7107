#include "rtl/abort.h"

void Abort()
{
    throw EAbort();
}

#pragma once

#include "card/card_file_refused.h"
#include "rtl/abort.h"
#include "rtl/in_out_error.h"

#include <string>

// How a tool's operation ended: done, refused with a message (a
// CardFileRefused), or failed otherwise with a message (EInOutError or a
// tool's own failure) or silently (EAbort).
enum class Ending { Done, Refused, Failed };

template <typename Operation>
Ending RunTool(Operation operation)
{
    try {
        operation();
        return Ending::Done;
    } catch (const CardFileRefused&) {
        return Ending::Refused;
    } catch (const EInOutError&) {
        return Ending::Failed;
    } catch (const EAbort&) {
        return Ending::Failed;
    }
}

#include "text/anki_clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

std::int64_t NowMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t lastSecond = 0; // of this program's last export

} // namespace

std::int64_t AnkiExportMilliseconds()
{
    const std::int64_t now = std::max(NowMilliseconds(), (lastSecond + 1) * 1000);
    lastSecond = now / 1000;
    return now;
}

void WaitPastLastExport()
{
    const std::int64_t next = (lastSecond + 1) * 1000;
    for (std::int64_t now = NowMilliseconds(); now < next; now = NowMilliseconds())
        std::this_thread::sleep_for(std::chrono::milliseconds(next - now));
}

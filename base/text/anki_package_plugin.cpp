#include "text/anki_package_plugin.h"

#include "text/anki_package.h"

extern "C" __attribute__((visibility("default"))) void
KtWriteAnkiPackage(const CardFile& file, const std::string& cardFileName, std::int64_t nowMs,
                   AnkiDirections directions, std::string& package)
{
    package = AnkiPackage(file, cardFileName, nowMs, directions);
}

#pragma once

#include <cstdint>

// The time of an Anki package export, in milliseconds since 1970. Anki takes
// a package's note over the one it has only when the package's note time, a
// second, is later; so no two exports may share a second. Within a program,
// an export in the second of the one before is given the next second; and a
// program that exits after an export waits first until that second has
// passed (WaitPastLastExport), so that the next program's export is later still.
std::int64_t AnkiExportMilliseconds();

// Returns once the clock has left the second of this program's last export:
// at most a second later, usually sooner or at once.
void WaitPastLastExport();

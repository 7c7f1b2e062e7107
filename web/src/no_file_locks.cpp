// Emscripten's flock pretends to lock and answers 0 while locking nothing,
// so that the file layer's cleaner, which removes a hidden output only when
// it can lock it (as nobody can while its writer holds it), would remove
// the hidden output of a run still writing. The browser's in-memory files
// have no locks, and flock says so, as on a file system without them: the
// cleaner then leaves every file alone.
#include <cerrno>
#include <sys/file.h>

extern "C" int flock(int, int)
{
    errno = ENOLCK;
    return -1;
}

#pragma once

// The permission bits that an output asked to take `asked` (its source's)
// gets before the umask: what the source keeps from its group and from
// others stays kept, its owner may always read and write it (card files
// from a CD or a FAT stick come read-only, and the learning program writes
// its marks into them), and no output is executable, whatever the source was.
constexpr unsigned OutputPermissions(unsigned asked)
{
    return 0600u | (asked & 0066u);
}

// Emscripten's in-memory files grow by an eighth once they pass 1 MiB,
// copying the whole file each time: a new file of 48 MB written in blocks
// is copied some thirty times, and every copy left behind stays in memory
// until the garbage collector comes by. Here a file that grows past 1 MiB
// gets room at once for the largest card file, 65,535 records of 738
// bytes: the browser maps that room without touching it, so only the pages
// written take memory, and a tool's output is never copied while it is
// written past that. Below it, and beyond that room, the room doubles.
const ROOM_OF_LARGEST_CARD_FILE = 65535 * 738;

// web/CMakeLists.txt stops the build when MEMFS is another than the one this
// was written against; here the page stops when the function is missing.
if (typeof MEMFS.expandFileStorage !== 'function' || MEMFS.expandFileStorage.length !== 2)
  throw new Error('MEMFS.expandFileStorage(node, newCapacity) is missing: web/src/memfs_growth.js needs revising');
MEMFS.expandFileStorage = function (node, newCapacity) {
  const previous = node.contents ? node.contents.length : 0;
  if (previous >= newCapacity) return;
  let capacity = Math.max(newCapacity, previous * 2, 256);
  if (newCapacity > 1 << 20) capacity = Math.max(capacity, ROOM_OF_LARGEST_CARD_FILE);
  const contents = new Uint8Array(capacity);
  if (node.usedBytes > 0) contents.set(node.contents.subarray(0, node.usedBytes), 0);
  node.contents = contents;
};

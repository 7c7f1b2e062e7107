// Emscripten's in-memory files grow by an eighth once they pass 1 MiB,
// copying the whole file each time: a new file of 48 MB written in blocks
// is copied some thirty times. Here they grow by doubling, as its small
// files do, so that writing a file costs about one copy of it.
// web/CMakeLists.txt stops the build when MEMFS is another than the one this
// was written against; here the page stops when the function is missing.
if (typeof MEMFS.expandFileStorage !== 'function' || MEMFS.expandFileStorage.length !== 2)
  throw new Error('MEMFS.expandFileStorage(node, newCapacity) is missing: web/src/memfs_growth.js needs revising');
MEMFS.expandFileStorage = function (node, newCapacity) {
  const previous = node.contents ? node.contents.length : 0;
  if (previous >= newCapacity) return;
  const capacity = Math.max(newCapacity, previous * 2, 256);
  const contents = new Uint8Array(capacity);
  if (node.usedBytes > 0) contents.set(node.contents.subarray(0, node.usedBytes), 0);
  node.contents = contents;
};

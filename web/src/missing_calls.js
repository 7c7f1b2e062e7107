// System calls that Emscripten's C library declares but does not provide:
// each fails with ENOSYS, as on a kernel without it, so that the file layer
// takes the fallback it has for such a kernel.
mergeInto(LibraryManager.library, {
  copy_file_range__deps: ['$setErrNo'],
  copy_file_range: function () {
    setErrNo({{{ cDefine('ENOSYS') }}});
    return -1;
  },
});

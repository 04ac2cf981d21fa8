// The user's folder (/user) lives in the browser's storage (IndexedDB), read
// back before the program starts.
Module['preRun'] = (Module['preRun'] || []).concat([() => {
  FS.mkdir('/user');
  FS.mount(IDBFS, {}, '/user');
  addRunDependency('user-files');
  FS.syncfs(true, (error) => {
    if (error) console.warn('anatomy: the saved settings could not be read', error);
    removeRunDependency('user-files');
  });
}]);

// Whether any file may have changed since the page last wrote them back: it
// writes them back only then. Opening for writing, writing, and every change
// of a folder's entries or a file's size or times count.
Module['preRun'].push(() => {
  let changed = false;
  const mark = (name) => {
    const call = FS[name];
    FS[name] = function() {
      changed = true;
      return call.apply(this, arguments);
    };
  };
  ['write', 'mknod', 'unlink', 'rename', 'rmdir', 'truncate', 'ftruncate', 'utime', 'chmod', 'symlink'].forEach(mark);
  const open = FS.open;
  FS.open = function(path, flags) {
    const bits = typeof flags === 'string' ? FS.modeStringToFlags(flags) : flags;
    if (bits & 3) changed = true;  // write only or read and write
    return open.apply(this, arguments);
  };
  Module['takeFilesChanged'] = () => {
    const was = changed;
    changed = false;
    return was;
  };
});

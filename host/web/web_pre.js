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

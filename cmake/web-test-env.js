// Test programs of the web build run under node: they read the test run's environment
// (BINGO_TEST_TMP and the like) as a desktop test program does.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  if (typeof process === 'object' && process.env) {
    Object.assign(ENV, process.env);
  }
});

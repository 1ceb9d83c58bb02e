// The page's side of the web device's imports (web_imports.hpp), linked into the program's
// glue. Each forwards to the bridge that the Worker passes in as Module.webBridge; the waits
// return promises that the Worker turns into suspensions of the program, or block in the Worker
// through shared memory, as the Worker's bridge chooses.
mergeInto(LibraryManager.library, {
  web_in_browser: function () {
    return Module['webBridge'] ? 1 : 0;
  },
  web_show: function (cells, size, column, row, textAttribute, beeps, elapsedMs, scrollCount,
                     lineColumn, lineRow) {
    Module['webBridge'].show(HEAPU8.slice(cells, cells + size), column, row, textAttribute,
                             beeps >>> 0, elapsedMs, scrollCount,
                             lineRow > 0 ? [lineColumn, lineRow] : null);
  },
  web_finish: function (exitCode) {
    Module['webBridge'].finish(exitCode);
  },
  web_take_input: function (buffer, size) {
    return Module['webBridge'].takeInput(HEAPU8.subarray(buffer, buffer + size));
  },
  web_wait_for_input: function (timeoutMs, settled) {
    return Module['webBridge'].waitForInput(timeoutMs, settled !== 0);
  },
  web_sleep: function (milliseconds) {
    return Module['webBridge'].sleep(milliseconds);
  },
  web_yield: function () {
    return Module['webBridge'].yieldToPage();
  },
  web_now_ms: function () {
    return performance.now();
  },
  // Standard input under node, read straight into memory: the bytes as they are, a pipe that
  // has nothing yet waited for, 0 at its end.
  node_read_input: function (buffer, size) {
    var fs = require('fs');
    for (;;) {
      try {
        return fs.readSync(0, HEAPU8, buffer, size, null);
      } catch (e) {
        if (e.code === 'EAGAIN') {
          Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 2);
          continue;
        }
        return 0;
      }
    }
  },
});

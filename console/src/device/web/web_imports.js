// The page's side of the web device's imports (web_imports.hpp), linked into the program's
// glue. Each forwards to the bridge that the Worker passes in as Module.web_bridge; the waits
// return promises that the Worker turns into suspensions of the program, or block in the Worker
// through shared memory, as the Worker's bridge chooses.
mergeInto(LibraryManager.library, {
  web_in_browser: function () {
    return Module['web_bridge'] ? 1 : 0;
  },
  web_show: function (cells, size, column, row, text_attribute, beeps, elapsed_ms, scroll_count,
                     line_column, line_row, scrolled, scrolled_size) {
    Module['web_bridge'].show(HEAPU8.slice(cells, cells + size), column, row, text_attribute,
                              beeps >>> 0, elapsed_ms, scroll_count,
                              line_row > 0 ? [line_column, line_row] : null,
                              HEAPU8.slice(scrolled, scrolled + scrolled_size));
  },
  web_finish: function (exit_code) {
    Module['web_bridge'].finish(exit_code);
  },
  web_refused_setting: function (variable, size) {
    Module['web_bridge'].refused_setting(UTF8ToString(variable, size));
  },
  web_take_input: function (buffer, size) {
    return Module['web_bridge'].take_input(HEAPU8.subarray(buffer, buffer + size));
  },
  web_wait_for_input: function (timeout_ms, settled) {
    return Module['web_bridge'].wait_for_input(timeout_ms, settled !== 0);
  },
  web_sleep: function (milliseconds) {
    return Module['web_bridge'].sleep(milliseconds);
  },
  web_yield: function () {
    return Module['web_bridge'].yield_to_page();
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

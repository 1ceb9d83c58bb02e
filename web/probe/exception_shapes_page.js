// Runs each probe of exception_shapes.cpp; window.exception_shapes tells for each whether its
// catch took the exception (an exception that escaped arrives here).
import load from './exception_shapes.mjs';

const probe = await load();
const caught = (run) => {
  try {
    return run() === 1;
  } catch {
    return false;
  }
};
window.exception_shapes = {
  direct_call: caught(probe._probe_direct_call),
  pointer_call_before: caught(probe._probe_pointer_call_before),
  caught_below_pointer: caught(probe._probe_caught_below_pointer),
  through_pointer: caught(probe._probe_pointer_call),
  through_pointer_below: caught(probe._probe_pointer_call_below),
};

// Probes how a browser's WebAssembly engine catches a C++ exception by the shape of the code
// between the throw and the catch: each probe returns 1 when its catch took the exception.
// WebKitGTK 2.50 lets it escape when the try calls through a function pointer.

namespace {

struct stop {
  int code;
};

[[gnu::noinline]] void throw_stop() {
  throw stop{7};
}

// Keeps the compiler from seeing which function a pointer holds.
void (*volatile thrower)() = throw_stop;

[[gnu::noinline]] void call_through(void (*function)()) {
  function();
}

void do_nothing() {}
void (*volatile nothing)() = do_nothing;

}  // namespace

extern "C" {

// A direct call inside the try.
int probe_direct_call() {
  try {
    throw_stop();
  } catch (const stop& s) {
    return s.code == 7 ? 1 : 0;
  }
  return 0;
}

// A call through a function pointer that returns, before the throwing direct call.
int probe_pointer_call_before() {
  try {
    nothing();
    throw_stop();
  } catch (const stop& s) {
    return s.code == 7 ? 1 : 0;
  }
  return 0;
}

// A call through a function pointer inside the try.
int probe_pointer_call() {
  try {
    thrower();
  } catch (const stop& s) {
    return s.code == 7 ? 1 : 0;
  }
  return 0;
}

// A direct call inside the try to a function that calls through the pointer.
int probe_pointer_call_below() {
  try {
    call_through(thrower);
  } catch (const stop& s) {
    return s.code == 7 ? 1 : 0;
  }
  return 0;
}

}  // extern "C"

namespace {
// The direct call's probe, reached through a function pointer.
int (*volatile catcher)() = probe_direct_call;
}  // namespace

extern "C" {
// Throw and catch below a call through a function pointer.
int probe_caught_below_pointer() {
  return catcher();
}
}

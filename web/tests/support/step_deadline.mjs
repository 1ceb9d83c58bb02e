// A deadline for each step a test takes on the run page. Through shared memory a lost wake hangs
// the page: the step then fails here, naming itself, rather than at the test run's own timeout,
// and the session's later steps fail at once without being started, since the wake is lost for
// every program.

// The longest a step may take (the deepest recursions take a few seconds).
export const step_deadline_ms = 20_000;

// The step's outcome, or a failure once the deadline has passed; `state.hung` keeps the first.
export function in_time(state, what, step) {
  if (state.hung) {
    return Promise.reject(new Error(`${what}: not tried, since ${state.hung}`));
  }
  let timer;
  const deadline = new Promise((resolve, reject) => {
    timer = setTimeout(() => {
      state.hung = `${what} did not end within ${step_deadline_ms / 1000} s`;
      reject(new Error(state.hung));
    }, step_deadline_ms);
  });
  return Promise.race([step(), deadline]).finally(() => clearTimeout(timer));
}

// The session with a deadline on opening a page and on each wait for the program or look at it.
export function with_step_deadlines(session) {
  const state = { hung: null };
  const open = session.open;
  session.open = async (program, settings) => {
    const page = await in_time(state, `opening ${program}`, () => open.call(session, program, settings));
    for (const step of ['settled', 'look']) {
      const untimed = page[step];
      page[step] = (...steps) => in_time(state, `${step} of ${program}`, () => untimed(...steps));
    }
    return page;
  };
  return session;
}

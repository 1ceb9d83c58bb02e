// Key scripts for the browser tests: each program's main dialogue, typed step by step. The
// page is compared with the native scripted run of the keys so far after every step.
// Programs that draw random numbers get a fixed clock.
const clock = '13:45:30.25';

export const dialogues = [
  { program: 'fibonacci_terms', steps: ['10\r', '\r'] },
  // Line editing: Backspace, Esc alone (decided by its wait), an arrow key, Ctrl-D.
  { program: 'fibonacci_terms', label: 'line editing', steps: ['19\x08', '2\x1b', '1\x1b[A2\r', '\x04\r'] },
  { program: 'square_numbers', steps: ['3\r', '\r'] },
  { program: 'alternating_sum', steps: ['6\r', '\r'] },
  { program: 'alternating_sum', label: 'unreadable number', steps: ['abc\r', '\r'] },
  { program: 'factorial', steps: ['10\r', 'ok\r'] },
  { program: 'binomial_coefficient', steps: ['5\r', '2\r', '\r'] },
  { program: 'quadratic_equation', steps: ['1\r', '-3\r', '2\r', '\r'] },
  { program: 'fraction_adder', steps: ['1\r', '2\r', '1\r', '3\r', '\r'] },
  { program: 'prime_count', steps: ['100\r', 'x'] },
  { program: 'divisor_list', steps: ['45360\r', 'x'] },
  { program: 'gcd_recursive', steps: ['12\r', '18\r', '\r'] },
  { program: 'digit_sum', steps: ['12345\r', '\r'] },
  { program: 'digit_sum_table', settings: { clock }, steps: ['12\r', '\r', '\r'] },
  { program: 'base_conversion', steps: ['10\r', '2\r', '\r'] },
  { program: 'base_conversion', label: 'blinking warning', steps: ['10\r', '11\r', '\r'] },
  { program: 'guessing_game', settings: { clock }, steps: ['0\r', '101\r', '42\r', '42\r', '\r'] },
  { program: 'recursive_sort', settings: { clock }, steps: ['20\r', '\r'] },
  { program: 'digit_sum', label: 'umlaut and start colours', settings: { attribute: '0x1e' }, steps: ['1ä2\r', '\r'] },
];

// The deepest recursion that computes, and one level deeper, which stops with 202.
export const deepest_recursions = [
  { program: 'factorial', deepest: '881\r\r', stopping: '882\r\r' },
  { program: 'fibonacci_terms', deepest: '662\r\r', stopping: '663\r\r' },
  { program: 'binomial_coefficient', deepest: '1586\r0\r\r', stopping: '1587\r0\r\r' },
  { program: 'binomial_coefficient', deepest: '-63949\r-32768\r\r', stopping: '-63948\r-32768\r\r' },
];

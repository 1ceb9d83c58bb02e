// Every program in Chromium through shared memory, as a browser without JavaScript Promise
// Integration runs them.
import { shared_memory_tests } from './support/shared_memory_checks.mjs';
import { dialogues } from './cases.mjs';

shared_memory_tests('chromium', dialogues);

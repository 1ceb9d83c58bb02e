// The suite's programs, in the menu's order, each with its German line from the catalogue.
import { catalogue } from './catalogue.js';

export const programs = catalogue;

export function program_named(name) {
  return programs.find((program) => program.name === name) ?? null;
}

// The fifteen programs of the suite, in the menu's order, each with its short German
// description.
export const programs = [
  { name: 'fibonacci_terms', description: 'Ein beliebiges Glied der Fibonacci-Folge und die Zahl der rekursiven Aufrufe' },
  { name: 'square_numbers', description: 'Die Quadratzahlen von 1 bis n, nach einem Fortschrittsbalken' },
  { name: 'alternating_sum', description: 'Die alternierende Summe 1 − 2 + 3 − … ± n' },
  { name: 'factorial', description: 'Die Fakultät n!, rekursiv berechnet, auch für Brüche' },
  { name: 'binomial_coefficient', description: 'Der Binomialkoeffizient „n über k“ als Bruch von Fakultäten und sein Wert' },
  { name: 'quadratic_equation', description: 'Die reellen Lösungen der Gleichung a·x² + b·x + c = 0' },
  { name: 'fraction_adder', description: 'Die Summe zweier Brüche, Schritt für Schritt' },
  { name: 'prime_count', description: 'Die Primzahlen bis zu einer Schranke, mit dem Sieb des Eratosthenes' },
  { name: 'divisor_list', description: 'Alle Teiler einer Zahl, und ob sie eine Primzahl ist' },
  { name: 'gcd_recursive', description: 'Der größte gemeinsame Teiler zweier Zahlen, rekursiv' },
  { name: 'digit_sum', description: 'Die Quersumme einer eingegebenen Zahl' },
  { name: 'digit_sum_table', description: 'Zufällige vierstellige Zahlen und ihre Quersummen' },
  { name: 'base_conversion', description: 'Eine Zahl in einem anderen Stellenwertsystem geschrieben' },
  { name: 'guessing_game', description: 'Ein Zahlenratespiel für zwei Spieler' },
  { name: 'recursive_sort', description: 'Zufallszahlen, sortiert durch rekursives Einfügen' },
];

export function program_named(name) {
  return programs.find((program) => program.name === name) ?? null;
}

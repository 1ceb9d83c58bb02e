// The yardstick for start-up: a minimal C++ program that reads its standard input and prints
// 25 lines, as a scripted run does.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

int main() {
  const std::string input((std::istreambuf_iterator<char>(std::cin)),
                          std::istreambuf_iterator<char>());
  for (int row = 1; row <= 25; ++row) {
    std::printf("%s\n", row == 1 ? input.substr(0, 2).c_str() : "");
  }
  return 0;
}

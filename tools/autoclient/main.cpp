/*
 * Passes the words after the program name to run and returns its status.
 */
#include <iostream>

#include "tools/autoclient/autoclient.h"

int main(int argc, char** argv) {
  return tools::autoclient::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cin);
}

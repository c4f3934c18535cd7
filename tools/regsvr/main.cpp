/*
 * Passes the arguments after the program name to the registration tool and exits with the status
 * it returns.
 */
#include <iostream>

#include "tools/regsvr/regsvr.h"

int main(int argc, char** argv) {
  return tools::regsvr::run(std::vector<std::string>(argv + 1, argv + argc), std::cout);
}

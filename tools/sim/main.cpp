/*
 * Hands runSimulation the arguments after the program name and exits with its result.
 */
#include "src/sim/SimRunner.h"

#include <iostream>

int main(int argc, char** argv)
{
    return runSimulation(argc - 1, argv + 1, std::cout, std::cerr);
}

/*
 * Hands the command line to runProgram and returns its status.
 */
#include "window/runProgram.h"

int main(int argc, char** argv) { return window::runProgram(argc, argv); }

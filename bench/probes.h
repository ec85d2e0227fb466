// Measurements that need a fresh process: the start of the program (or of an empty window) to
// its first shown window, and the memory of the program before and after loading a list. The
// benchmark runs this same binary with one of these arguments and reads what it prints.
#pragma once

#include <string>

std::string probeArgument(int argc, char** argv);  // "" when this run is no probe
int runProbe(const std::string& probe, int& argc, char** argv);

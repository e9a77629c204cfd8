// Runs the registered benchmarks and, after the usual console table, prints
// one line per pair "<name>_Halvex" / "<name>_<other>": the ratio of our time
// to the other's.
#pragma once

int runBenchmarksWithRatios(int argc, char** argv);

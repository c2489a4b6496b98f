// Refused for: batch/BatchWithoutLines\.cpp\.o \(one unit of tests/filewrites/batch/parts/Reads\.cpp, tests/filewrites/batch/parts/Writes\.cpp, tests/filewrites/batch/parts/Sums\.cpp\): fopen\n
// The same unit without line tables, as a release build has it: the unit and its sources are named.
#include "tests/filewrites/batch/parts/Reads.cpp"
#include "tests/filewrites/batch/parts/Writes.cpp"
#include "tests/filewrites/batch/parts/Sums.cpp"

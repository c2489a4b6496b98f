// Refused for: tests/filewrites/batch/parts/Writes\.cpp:[0-9]+: fopen\n
// Not naming: Reads\.cpp|Sums\.cpp|Batch\.cpp
// Three sources compiled as one unit, as the program's are (cmake/Unity.cmake): the line tables
// name the one that writes.
#include "tests/filewrites/batch/parts/Reads.cpp"
#include "tests/filewrites/batch/parts/Writes.cpp"
#include "tests/filewrites/batch/parts/Sums.cpp"

// Trov: element tables or a surface-data series from a result database and a command file.
#include "front/trov.h"

int main(int argc, char** argv) { return front::trovMain(argc, argv); }

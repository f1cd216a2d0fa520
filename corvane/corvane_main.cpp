// corvane: writes the model and the results of chosen steps of a result database as a QEX
// interface file.
#include "corvane/corvane.h"

int main(int argc, char** argv) { return corvane::corvaneMain(argc, argv); }

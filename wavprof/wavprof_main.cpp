// wavprof: wave-kinematics or pressure profiles along a vertical line, one file per time step.
#include "wavprof/wavprof.h"

int main(int argc, char** argv) { return wavprof::wavprofMain(argc, argv); }

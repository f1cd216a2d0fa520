// K2V: converts a list of nodal displacements into prescribed-motion input records.
#include "k2v/k2v.h"

int main() { return k2v::k2vMain(); }

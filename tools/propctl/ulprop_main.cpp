// ulprop: propctl's universal-life shorthand, `propctl --family ul` under its own name (tools/README.md).
#include "Family.h"

int main(int argc, char** argv) { return propctl::Main(argc, argv, "ulprop", "ul"); }

// propctl: the proposals of every registered family without a display (tools/README.md).
#include "Family.h"

int main(int argc, char** argv) { return propctl::Main(argc, argv, "propctl", nullptr); }

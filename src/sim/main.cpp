// lumo-sim: serves a simulated device on a pseudo-terminal (work in progress).
#include <cstdio>

int main() {
    std::fprintf(stderr, "lumo-sim: not implemented yet\n");
    return 2;
}

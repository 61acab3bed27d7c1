// veltrano-cli [--game PATH] COMMAND [ARGS]
#include <cstdio>

int main(int argc, char** argv) {
    (void)argv;
    if (argc < 2) {
        std::fputs("usage: veltrano-cli [--game PATH] COMMAND [ARGS]\n", stderr);
        return 2;
    }
    return 2;
}

// Placeholder until the demo host lands: reports that it cannot run yet.
#include <cstdio>

int main()
{
    std::fputs("kovrel-host: not built yet\n", stderr);
    return 1;
}

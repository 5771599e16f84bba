// Every engine and system test runs headless: no X server, no sound card.

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // ctest runs many test programs at once: llvmpipe's own threads per program would only
    // fight over the same cores. The picture is the same with one.
    setenv("LP_NUM_THREADS", "1", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

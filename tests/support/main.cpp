// Where every test program starts.
#include <cstdio>

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    // A crash or a time-out must not swallow what was printed before it.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}

// Shared main of the unit tests: message boxes are answered by the tests
// (a box nobody answers would hang an unattended run).
#include <gtest/gtest.h>
#include "TestSupport.h"

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    TestBoxInstall();
    return RUN_ALL_TESTS();
}

#!#include "tests/fuzz/regressions/include_loop.gs"

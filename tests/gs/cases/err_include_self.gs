// A file that includes itself ends in an error, not in a crash.
#include "err_include_self.gs"

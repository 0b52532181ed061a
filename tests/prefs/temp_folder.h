#pragma once
// The temporary folder helper moved to testkit/, where benchmarks may use it too; this name is
// kept for tests that still include it from here.
#include "testkit/temp_folder.h"

#pragma once

#include <benchmark/benchmark.h>

#include "widgets/application.h"

namespace bench {

/// The main of a benchmark that opens windows: off screen, under the programs' own application object.
inline int RunWithWindows(int argc, char** argv, const char* name = "bench") {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    const widgets::Application application(argc, argv, name);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

}  // namespace bench

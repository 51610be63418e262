#pragma once

#include <benchmark/benchmark.h>

#include "widgets/application.h"

namespace bench {

/// The main of a benchmark that opens windows: off screen, under the programs' own application object, unless
/// QT_QPA_PLATFORM names another platform (xcb under xvfb-run, to watch the windows on a real X server).
inline int RunWithWindows(int argc, char** argv, const char* name = "bench") {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    benchmark::Initialize(&argc, argv);
    const widgets::Application application(argc, argv, name);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

}  // namespace bench

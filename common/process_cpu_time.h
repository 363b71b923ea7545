#pragma once

namespace kavenda {

// The processor time the whole process has spent since it started, user and
// system, all threads, in milliseconds: start-up from the program loader on
// is in it, so it times how long a window takes to appear.
double processCpuMilliseconds();

// Writes "first paint after N ms of CPU" with that time to standard error,
// for the start-up timings to read.
void reportFirstPaintTime();

}  // namespace kavenda

#pragma once

namespace kavenda {

// Clears the upper halves of the processor's wide (AVX) vector registers.
//
// Some of the toolkit's painting routines return with those halves still
// in use. Many x86-64 processors then run ordinary (SSE) floating-point
// code several times slower, since every instruction has to merge the
// stale upper half into its result: after a redraw the colour map took
// five times as long to compute. Calling this before a long run of
// arithmetic restores full speed. It does nothing on processors without
// AVX and on other architectures.
void clearUpperVectorRegisters();

}  // namespace kavenda

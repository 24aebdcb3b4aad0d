// The C library's allocator for the programs that print. A report run
// allocates and frees the buffers of every page and of its PDF; by default
// glibc serves the large ones with fresh mappings and hands freed memory
// back to the system at once, so the next page faults it in again. These
// settings keep the freed memory in the process for the next page (the
// peak stays that of the largest document).
#pragma once

namespace zorv {

// Raises the mmap threshold to its ceiling and the trim threshold far
// above it; call once at the start of a program, before its first report.
// Does nothing outside glibc.
void MantemMemoriaLiberadaNoProcesso();

}  // namespace zorv

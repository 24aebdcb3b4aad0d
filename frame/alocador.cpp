#include "alocador.h"

// __GLIBC__ comes from the C library's <features.h>: it must be read before
// the test below, or the settings are never built.
#if defined(__has_include)
#if __has_include(<features.h>)
#include <features.h>
#endif
#endif

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zorv {

void MantemMemoriaLiberadaNoProcesso() {
#if defined(__GLIBC__)
    // Blocks up to 32 MB (glibc's ceiling on 64 bits) come from the heap,
    // where a freed block is reused by the next page instead of unmapped.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    // The heap's free top is given back only past 1 GB.
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
#endif
}

}  // namespace zorv

/*
 * Raises glibc's trim, padding and mmap limits through mallopt, where malloc.h defines
 * M_TRIM_THRESHOLD.
 */
#include "platform/os/Memoria.h"

#include <malloc.h>

namespace qv::os {

void ajustaMemoria() {
#ifdef M_TRIM_THRESHOLD
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TOP_PAD, 64 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
#endif
}

}  // namespace qv::os

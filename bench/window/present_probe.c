/* Records the time of every SDL_RenderPresent of the program it is preloaded into, one
 * CLOCK_MONOTONIC reading in nanoseconds a line, in the file named by ZINTARO_PRESENT_LOG.
 * It lets the window benchmark see frames from outside, with no help from the program. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static FILE* out;

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    if (!out) {
        const char* path = getenv("ZINTARO_PRESENT_LOG");
        if (!path) return;
        out = fopen(path, "w");
        if (!out) return;
        setvbuf(out, NULL, _IOLBF, 0);
    }
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    fprintf(out, "%lld\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
}

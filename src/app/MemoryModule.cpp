// --report-memory T (repeatable): the process's own memory at game times, on standard output,
// so one run shows how its memory moves over game time (headless runs go through an hour in a
// second or two, so sampling from outside would miss the game's minutes):
//   memory t=T rss_kb=N heap_kb=M
// rss_kb is the resident set now (not the peak), heap_kb the bytes malloc has handed out and
// not had back (-1 where the C library cannot tell). Under the address sanitizer malloc is the
// sanitizer's, so the figure comes from its allocator instead of the C library's (which would
// report nothing).
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define TESSARY_ASAN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSARY_ASAN_HEAP 1
#endif
#endif
#ifdef TESSARY_ASAN_HEAP
// The sanitizer runtime's public allocator interface (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "AppModule.h"
#include "engine/Engine.h"
#include "engine/Time.h"

namespace {

std::vector<double> g_times;
std::size_t g_next = 0;

long long ResidentKb() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return -1;
  long long size = 0, resident = -1;
  if (std::fscanf(f, "%lld %lld", &size, &resident) != 2) resident = -1;
  std::fclose(f);
  return resident < 0 ? -1 : resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long long HeapInUseKb() {
#ifdef TESSARY_ASAN_HEAP
  return static_cast<long long>(__sanitizer_get_current_allocated_bytes() / 1024);
#elif defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  struct mallinfo2 m = mallinfo2();
  return static_cast<long long>((m.uordblks + m.hblkhd) / 1024);
#else
  return -1;
#endif
}

void Report() {
  const double now = engine::Time::timeAsDouble();
  // Several times may fall in one long frame; each gets its line.
  while (g_next < g_times.size() && now + 1e-9 >= g_times[g_next]) {
    std::printf("memory t=%g rss_kb=%lld heap_kb=%lld\n", g_times[g_next], ResidentKb(), HeapInUseKb());
    std::fflush(stdout);
    ++g_next;
  }
}

const bool registered = app::RegisterModule({
    "memory",
    16,  // beside the timings
    [](CLI::App& cli, app::Context&) {
      cli.add_option("--report-memory", g_times,
                     "Print the resident set and heap in use at this game time in seconds; repeatable")
          ->check(app::FiniteIn(0, 1e9));
    },
    [](app::Context&) {
      if (g_times.empty()) return true;
      std::sort(g_times.begin(), g_times.end());
      g_next = 0;
      engine::Engine::AddSystem(engine::Phase::Render, [] { Report(); });
      return true;
    },
    nullptr,
    nullptr,
});

}  // namespace

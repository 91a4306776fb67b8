// Loaded first (LD_PRELOAD), in place of the C++ library's own: `operator new` fails once
// `news_left` successes are used up, as it does when memory runs out; negative: never.
#include <cstdlib>
#include <new>

extern "C" {
__attribute__((visibility("default"))) long news_left = -1;
}

void* operator new(std::size_t n) {
    if (news_left == 0) throw std::bad_alloc();
    if (news_left > 0) --news_left;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

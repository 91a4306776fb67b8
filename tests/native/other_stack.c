/* Runs a function on a stack of its own, made with mmap and entered with swapcontext, as a fiber or
   coroutine library does: a stack that is not the thread's. Like such a library, it tells
   AddressSanitizer of each switch when that is loaded. */
#include <stddef.h>
#include <sys/mman.h>
#include <ucontext.h>

extern void __sanitizer_start_switch_fiber(void** fake_stack_save, const void* bottom, size_t size)
    __attribute__((weak));
extern void __sanitizer_finish_switch_fiber(void* fake_stack_save, const void** bottom_old, size_t* size_old)
    __attribute__((weak));

static ucontext_t caller, callee;
static void (*task)(void);
static const void* caller_bottom;
static size_t caller_size;

static void enter(void) {
    if (__sanitizer_finish_switch_fiber) __sanitizer_finish_switch_fiber(NULL, &caller_bottom, &caller_size);
    task();
    if (__sanitizer_start_switch_fiber) __sanitizer_start_switch_fiber(NULL, caller_bottom, caller_size);
}

/* 0 once `function` has run on a fresh stack of `size` bytes; -1 when none could be made. */
int run_on_other_stack(void (*function)(void), size_t size) {
    void* stack = mmap(NULL, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (stack == MAP_FAILED) return -1;
    int status = -1;
    if (getcontext(&callee) == 0) {
        callee.uc_stack.ss_sp = stack;
        callee.uc_stack.ss_size = size;
        callee.uc_link = &caller;
        task = function;
        makecontext(&callee, enter, 0);
        void* fake_stack = NULL;
        if (__sanitizer_start_switch_fiber) __sanitizer_start_switch_fiber(&fake_stack, stack, size);
        status = swapcontext(&caller, &callee);
        if (__sanitizer_finish_switch_fiber) __sanitizer_finish_switch_fiber(fake_stack, NULL, NULL);
    }
    munmap(stack, size);
    return status;
}

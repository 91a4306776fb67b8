/* Runs a function on a stack of its own, made with mmap and entered with swapcontext, as a fiber or
   coroutine library does: a stack that is not the thread's. */
#include <stddef.h>
#include <sys/mman.h>
#include <ucontext.h>

static ucontext_t caller, callee;
static void (*task)(void);

static void enter(void) { task(); }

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
        status = swapcontext(&caller, &callee);
    }
    munmap(stack, size);
    return status;
}


#pragma once
// Reference ownership and error travel for the whole package.
//
// The rule, once: a `Ref` owns exactly one strong reference and gives it back
// when it dies; a `Borrowed` owns nothing and must not outlive the owner it was
// taken from. A function that returns a new reference returns `Ref`; one that
// only looks at an object takes `Borrowed`.
//
// A Python error, once set, travels as the C++ exception `PyError` up to the
// entry point (a module function, a method, a module set-up), which returns
// NULL or -1 to the interpreter with the error still set.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <new>
#include <utility>

namespace vorn {

struct PyError {};

[[noreturn]] inline void throw_error() { throw PyError{}; }

// In `catch (...)` at a boundary no C++ exception may cross (the interpreter's C frames lie beyond
// it): sets the error the exception stands for. A `PyError` has set it already; a failed C++
// allocation is the MemoryError a failed Python allocation would be.
inline void set_caught_error() noexcept {
    try {
        throw;
    } catch (const PyError&) {
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
    }
}

// Clears the error set, for a step that changed nothing and leaves the work to a path that meets
// the same error again. A MemoryError is never cleared: it travels on as it is.
inline void drop_error() {
    if (PyErr_ExceptionMatches(PyExc_MemoryError)) throw_error();
    PyErr_Clear();
}

// Gives back the last reference to an instance of a class made in Python while an error may be
// on its way out. Freeing such an object can fail for want of memory, and CPython 3.13 then
// reports that failure as unraisable, which clears the error on its way: it is kept aside.
[[gnu::cold, gnu::noinline]] inline void give_back_last(PyObject* p) noexcept {
    PyObject* error = PyErr_GetRaisedException();
    Py_DECREF(p);
    if (error) PyErr_SetRaisedException(error);
}

class Ref {
public:
    Ref() noexcept = default;
    static Ref steal(PyObject* p) noexcept { return Ref(p); }
    static Ref borrow(PyObject* p) noexcept { return Ref(Py_XNewRef(p)); }

    Ref(const Ref& other) noexcept : p_(Py_XNewRef(other.p_)) {}
    Ref(Ref&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    Ref& operator=(Ref other) noexcept {
        std::swap(p_, other.p_);
        return *this;
    }
    // Inlined everywhere: a reference is given back at every step of a read.
    [[gnu::always_inline]] ~Ref() {
        if (p_ && Py_REFCNT(p_) == 1 && (Py_TYPE(p_)->tp_flags & Py_TPFLAGS_HEAPTYPE)) [[unlikely]]
            give_back_last(p_);
        else
            Py_XDECREF(p_);
    }

    PyObject* get() const noexcept { return p_; }
    PyObject* release() noexcept { return std::exchange(p_, nullptr); }
    explicit operator bool() const noexcept { return p_ != nullptr; }

private:
    explicit Ref(PyObject* p) noexcept : p_(p) {}
    PyObject* p_ = nullptr;
};

class Borrowed {
public:
    Borrowed(PyObject* p) noexcept : p_(p) {}
    Borrowed(const Ref& r) noexcept : p_(r.get()) {}
    PyObject* get() const noexcept { return p_; }
    operator PyObject*() const noexcept { return p_; }

private:
    PyObject* p_;
};

// Take over the result of a C API call that returns a new reference or NULL.
inline Ref own(PyObject* p) {
    if (!p) throw_error();
    return Ref::steal(p);
}

// Pass through the status of a C API call that returns -1 on error.
inline int ok(int status) {
    if (status < 0) throw_error();
    return status;
}

// `raise x`: an exception instance as it is, an exception class called without arguments,
// anything else refused with the interpreter's TypeError.
[[noreturn]] inline void raise_object(Borrowed x) {
    Ref error = Ref::borrow(x);
    if (PyExceptionClass_Check(x.get())) {
        error = own(PyObject_CallNoArgs(x));
        if (!PyExceptionInstance_Check(error.get())) {
            PyErr_Format(PyExc_TypeError, "calling %R should have returned an instance of BaseException, not %R",
                         x.get(), Py_TYPE(error.get()));
            throw_error();
        }
    } else if (!PyExceptionInstance_Check(x.get())) {
        PyErr_SetString(PyExc_TypeError, "exceptions must derive from BaseException");
        throw_error();
    }
    PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(error.get())), error.get());
    throw_error();
}

// The truth value of an object, as `if x:` takes it.
inline bool truth(Borrowed o) { return ok(PyObject_IsTrue(o)) != 0; }

}  // namespace vorn

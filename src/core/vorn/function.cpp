/*
 * Implements a def-like function type for C++ bodies. Its vectorcall binds positional and keyword
 * arguments into one slot per parameter, checks the recursion counters and the remaining C stack,
 * runs the body, and on failure adds a traceback entry built from an empty code object. Each
 * module's copy registers its type in a Handoff that the whole interpreter shares, kept as a
 * capsule in the interpreter state dict. Vectorcall clears the Handoff's `next` and `next_proof`
 * on every call and exposes them to the body as `current` and `proof`. `join_handoff` must run
 * before any call, because vectorcall, `handoff` and `is_engine_function` dereference
 * `shared_handoff` unchecked.
 */
#include "vorn/function.hpp"

#include "vorn/interpreter.hpp"

#include <frameobject.h>
#include <pthread.h>
#include <structmember.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace vorn {
namespace {

// This module copy's own function type, created once by `ensure_function_type` and listed in the
// shared Handoff by `join_handoff`.
PyTypeObject* function_type = nullptr;
Handoff* shared_handoff = nullptr;

// "%.200s() takes %.8s %zd positional argument%.1s (%zd given)"
[[noreturn]] void raise_count(const Signature& s, Py_ssize_t given, bool too_many) {
    // With no optional parameters the text says "exactly"; otherwise too many gives "at most
    // n_params" and too few gives "at least n_required". For example, n_params 3, n_required 1 and
    // 4 given reads "takes at most 3 positional arguments (4 given)".
    const bool exact = s.n_required == s.n_params;
    const Py_ssize_t bound = too_many ? s.n_params : s.n_required;
    const char* word = exact ? "exactly" : (too_many ? "at most" : "at least");
    PyErr_Format(PyExc_TypeError, "%.200s() takes %.8s %zd positional argument%.1s (%zd given)",
                 s.name, word, bound, bound == 1 ? "" : "s", given);
    throw_error();
}

int find_param(const Signature& s, PyObject* key) {
    // An identity pass comes first, since keyword names are usually the very string objects the
    // Names hold; the content comparison below is the fallback.
    for (int i = 0; i < s.n_params; ++i)
        if (s.params[i]->get() == key) return i;
    for (int i = 0; i < s.n_params; ++i) {
        int eq = PyUnicode_Compare(key, s.params[i]->get());
        if (eq == 0) return i;
        // PyUnicode_Compare also returns -1 on error, so only a pending exception tells an error
        // from "less than".
        if (eq == -1 && PyErr_Occurred()) throw_error();
    }
    return -1;
}

// One object per parameter into `slots`, by the argument rules, or their TypeError.
void bind_arguments(const Signature& s, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames,
                    PyObject** slots) {
    const Py_ssize_t nkw = kwnames ? PyTuple_GET_SIZE(kwnames) : 0;
    // Too many positionals is reported before any keyword is looked at.
    if (nargs > s.n_params) raise_count(s, nargs, true);
    // Too few positionals can only be reported here when there are no keywords, since keywords may
    // fill the gap; otherwise the loop at the end catches it.
    if (nkw == 0 && nargs < s.n_required) raise_count(s, nargs, false);

    // `slots` must arrive all null: a null slot is what marks a parameter as not yet given, which
    // the duplicate check and the defaults below rely on.
    for (Py_ssize_t i = 0; i < nargs; ++i) slots[i] = args[i];
    for (Py_ssize_t k = 0; k < nkw; ++k) {
        PyObject* key = PyTuple_GET_ITEM(kwnames, k);
        if (!PyUnicode_Check(key)) {
            PyErr_Format(PyExc_TypeError, "%.200s() keywords must be strings", s.name);
            throw_error();
        }
        const int i = find_param(s, key);
        if (i < 0) {
            PyErr_Format(PyExc_TypeError, "%s() got an unexpected keyword argument '%U'", s.name, key);
            throw_error();
        }
        // The slot was already filled by a positional argument or an earlier keyword.
        if (slots[i]) {
            PyErr_Format(PyExc_TypeError, "%s() got multiple values for keyword argument '%U'", s.name,
                         key);
            throw_error();
        }
        // By the vectorcall convention, keyword values follow the positional ones in `args`.
        slots[i] = args[nargs + k];
    }
    // Slots hold borrowed references: the arguments themselves, or None for an optional parameter
    // left out.
    for (int i = s.n_required; i < s.n_params; ++i)
        if (!slots[i]) slots[i] = Py_None;
    // The first unfilled required index is reported as the number given. For example, a
    // three-parameter signature with only `self` and a keyword for the third reports "exactly 3
    // ... (1 given)".
    for (int i = 0; i < s.n_required; ++i)
        if (!slots[i]) raise_count(s, i, false);
}

// The C stack a call of ours leaves below itself, at the least, for what it calls before the next
// call of ours looks again: the interpreter's own calls, a Python frame's evaluation, an error's
// traceback. A sanitizer's frames are several times larger.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::uintptr_t kStackReserve = 1024 * 1024;
#else
// On a stack smaller than four times this reserve, `measure` reserves a quarter of the stack
// instead.
constexpr std::uintptr_t kStackReserve = 256 * 1024;
#endif

// The thread's own stack, [low, high), and the lowest address in it that a call of ours may start
// at. A frame outside it runs on a stack that a library switched to (a fiber's, a coroutine's),
// whose ends nobody told us: there the interpreter's counters alone judge, as they judge its own
// frames. Where the thread's stack cannot be told, low = high = 0 and every frame is outside.
struct ThreadStack {
    bool measured = false;
    std::uintptr_t floor = 0, low = 0, high = 0;
};
// Measured lazily, once per thread, on the first check.
thread_local ThreadStack thread_stack;

void measure(ThreadStack& s) {
    // Set before measuring, so a thread whose stack cannot be read is never asked again and keeps
    // all zeros.
    s.measured = true;
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return;
    void* low = nullptr;
    std::size_t size = 0;
    const int got = pthread_attr_getstack(&attr, &low, &size);
    pthread_attr_destroy(&attr);
    if (got != 0 || !low || !size) return;
    s.low = reinterpret_cast<std::uintptr_t>(low);
    s.high = s.low + size;
    // For an 8 MiB stack the floor is 256 KiB above the low end; for a 512 KiB stack it is 128 KiB
    // above it.
    s.floor = s.low + std::min<std::uintptr_t>(kStackReserve, size / 4);
}

bool stack_left() {
    ThreadStack& s = thread_stack;
    if (!s.measured) [[unlikely]]
        measure(s);
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    // The stack grows downward, so a frame above the floor has room. A frame outside [low, high)
    // passes, and with all zeros every frame falls outside because `here >= 0`.
    return here > s.floor || here < s.low || here >= s.high;
}

// A call of one of our functions is a frame like a def's: it counts against the limit that
// `sys.setrecursionlimit` sets, as a def's frame does, and against the interpreter's limit of
// nested C calls, as `Py_EnterRecursiveCall` counts it. Unlike a def's frame it lives on the C
// stack, which no limit of the interpreter's measures: a call that finds too little of it left
// raises RecursionError too, whatever the limits. Both counters are kept here on the thread
// state, as the interpreter's own inline checks keep them: the exported enter and leave calls
// cost more than the rest of a call of an empty method.
bool enter_call(PyThreadState* ts) {
    // Any failing check raises before either counter changes, so the caller must not call
    // `leave_call` after a false return.
    if (interp::python_calls_left(ts) <= 0 || interp::c_calls_left(ts) <= 0 || !stack_left()) {
        PyErr_SetString(PyExc_RecursionError, "maximum recursion depth exceeded while calling a Python object");
        return false;
    }
    // Every true return is matched by exactly one `leave_call` in `function_vectorcall`, on both
    // its success and error paths.
    --interp::python_calls_left(ts);
    --interp::c_calls_left(ts);
    return true;
}

void leave_call(PyThreadState* ts) {
    ++interp::python_calls_left(ts);
    ++interp::c_calls_left(ts);
}

// Every exception that leaves the function, its argument errors included, gains its entry.
PyObject* function_vectorcall(PyObject* callable, PyObject* const* args, size_t nargsf,
                              PyObject* kwnames) {
    auto* f = reinterpret_cast<Function*>(callable);
    Handoff& h = *shared_handoff;
    // Taken and cleared before anything can fail, so a handed object applies only to this very
    // call, even one that fails on recursion or binding.
    PyObject* given_new = std::exchange(h.next, nullptr);
    StreamProof* given_proof = std::exchange(h.next_proof, nullptr);
    PyThreadState* ts = PyThreadState_Get();
    if (!enter_call(ts)) return nullptr;
    try {
        PyObject* slots[kMaxParams] = {};
        bind_arguments(f->sig, args, PyVectorcall_NARGS(nargsf), kwnames, slots);
        // `self` counts as new only when the body asks for it and the first bound argument is the
        // very object handed; the proof goes only with it.
        h.current = f->sig.receives_new && slots[0] == given_new ? given_new : nullptr;
        h.proof = h.current ? given_proof : nullptr;
        // The body's Ref is released, so its reference passes to the caller.
        PyObject* result = f->sig.body(*f, slots).release();
        leave_call(ts);
        return result;
    } catch (...) {
        set_caught_error();
    }
    leave_call(ts);
    // Makes sure a null return always carries an exception.
    if (!PyErr_Occurred()) PyErr_Format(PyExc_SystemError, "%R returned NULL without setting an exception", callable);
    // The traceback code is built once and cached. The pending exception is saved around it so
    // that a failure there is cleared rather than replacing it. If the name cannot be encoded, the
    // code stays null and creation is tried again on the next error.
    if (!f->traceback_code) {
        const char* tb_name = PyUnicode_AsUTF8(f->traceback_name);
        PyObject* exc = PyErr_GetRaisedException();
        f->traceback_code = tb_name ? reinterpret_cast<PyObject*>(PyCode_NewEmpty(f->source_file, tb_name, 1))
                                    : nullptr;
        PyErr_Clear();
        PyErr_SetRaisedException(exc);
    }
    if (f->traceback_code) {
        PyObject* exc = PyErr_GetRaisedException();
        PyFrameObject* frame = PyFrame_New(PyThreadState_Get(), reinterpret_cast<PyCodeObject*>(f->traceback_code),
                                           f->globals, nullptr);
        // Restoring replaces any error PyFrame_New set; without a frame the exception simply
        // leaves without this entry.
        PyErr_SetRaisedException(exc);
        if (frame) {
            PyTraceBack_Here(frame);
            Py_DECREF(frame);
        }
    }
    return nullptr;
}

PyObject* function_descr_get(PyObject* self, PyObject* obj, PyObject*) {
    // Like a def, class access or access through None gives the function itself, and instance
    // access gives a bound method.
    if (obj == nullptr || obj == Py_None) return Py_NewRef(self);
    return PyMethod_New(self, obj);
}

PyObject* function_repr(PyObject* self) {
    auto* f = reinterpret_cast<Function*>(self);
    return PyUnicode_FromFormat("<function %U at %p>", f->qualname, self);
}

int function_traverse(PyObject* self, visitproc visit, void* arg) {
    auto* f = reinterpret_cast<Function*>(self);
    // Instances of a heap type hold a reference to their type, released in `function_dealloc`.
    Py_VISIT(Py_TYPE(self));
    Py_VISIT(f->module);
    Py_VISIT(f->globals);
    Py_VISIT(f->defaults);
    Py_VISIT(f->annotations);
    Py_VISIT(f->dict);
    return 0;
}

int function_clear(PyObject* self) {
    auto* f = reinterpret_cast<Function*>(self);
    Py_CLEAR(f->name);
    Py_CLEAR(f->qualname);
    Py_CLEAR(f->module);
    Py_CLEAR(f->globals);
    Py_CLEAR(f->defaults);
    Py_CLEAR(f->annotations);
    Py_CLEAR(f->dict);
    Py_CLEAR(f->traceback_name);
    Py_CLEAR(f->traceback_code);
    return 0;
}

void function_dealloc(PyObject* self) {
    PyTypeObject* type = Py_TYPE(self);
    // The object is untracked first, so the collector never sees it half cleared; the type is
    // released only after the memory is freed.
    PyObject_GC_UnTrack(self);
    function_clear(self);
    type->tp_free(self);
    Py_DECREF(type);
}

int set_text(PyObject** slot, PyObject* value, const char* what) {
    // A null value (attribute deletion) is refused with the same TypeError as a non-string.
    if (!value || !PyUnicode_Check(value)) {
        PyErr_Format(PyExc_TypeError, "%s must be set to a string object", what);
        return -1;
    }
    Py_SETREF(*slot, Py_NewRef(value));
    return 0;
}

PyObject* get_name(PyObject* self, void*) { return Py_NewRef(reinterpret_cast<Function*>(self)->name); }
int set_name(PyObject* self, PyObject* v, void*) {
    return set_text(&reinterpret_cast<Function*>(self)->name, v, "__name__");
}
PyObject* get_qualname(PyObject* self, void*) {
    return Py_NewRef(reinterpret_cast<Function*>(self)->qualname);
}
int set_qualname(PyObject* self, PyObject* v, void*) {
    return set_text(&reinterpret_cast<Function*>(self)->qualname, v, "__qualname__");
}
PyObject* get_doc(PyObject*, void*) { Py_RETURN_NONE; }
PyObject* get_defaults(PyObject* self, void*) {
    PyObject* d = reinterpret_cast<Function*>(self)->defaults;
    return Py_NewRef(d ? d : Py_None);
}
PyObject* get_annotations(PyObject* self, void*) {
    auto* f = reinterpret_cast<Function*>(self);
    // The dict is built on first access from `sig.annotations`, stopping at the first entry with
    // no name. It is then kept, so later changes to it persist.
    if (!f->annotations) {
        PyObject* d = PyDict_New();
        if (!d) return nullptr;
        for (const Annotation& a : f->sig.annotations) {
            if (!a.name) break;
            PyObject* text = PyUnicode_FromString(a.text);
            if (!text || PyDict_SetItemString(d, a.name, text) < 0) {
                Py_XDECREF(text);
                Py_DECREF(d);
                return nullptr;
            }
            Py_DECREF(text);
        }
        f->annotations = d;
    }
    return Py_NewRef(f->annotations);
}

PyGetSetDef function_getset[] = {
    {"__name__", get_name, set_name, nullptr, nullptr},
    {"__qualname__", get_qualname, set_qualname, nullptr, nullptr},
    {"__doc__", get_doc, nullptr, nullptr, nullptr},
    {"__defaults__", get_defaults, nullptr, nullptr, nullptr},
    {"__annotations__", get_annotations, nullptr, nullptr, nullptr},
    {"__dict__", PyObject_GenericGetDict, PyObject_GenericSetDict, nullptr, nullptr},
    {},
};

// `__module__` is writable; Py_T_OBJECT_EX makes a cleared slot read as AttributeError. The two
// offsets tell the interpreter where the vectorcall pointer and the instance dict live.
PyMemberDef function_members[] = {
    {"__module__", Py_T_OBJECT_EX, offsetof(Function, module), 0, nullptr},
    {"__vectorcalloffset__", Py_T_PYSSIZET, offsetof(Function, vectorcall), Py_READONLY, nullptr},
    {"__dictoffset__", Py_T_PYSSIZET, offsetof(Function, dict), Py_READONLY, nullptr},
    {},
};

PyType_Slot function_slots[] = {
    {Py_tp_call, reinterpret_cast<void*>(PyVectorcall_Call)},
    {Py_tp_descr_get, reinterpret_cast<void*>(function_descr_get)},
    {Py_tp_repr, reinterpret_cast<void*>(function_repr)},
    {Py_tp_traverse, reinterpret_cast<void*>(function_traverse)},
    {Py_tp_clear, reinterpret_cast<void*>(function_clear)},
    {Py_tp_dealloc, reinterpret_cast<void*>(function_dealloc)},
    {Py_tp_getset, function_getset},
    {Py_tp_members, function_members},
    {0, nullptr},
};

PyType_Spec function_spec = {
    "vorn_frame_protocol.function",
    sizeof(Function),
    0,
    Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC | Py_TPFLAGS_HAVE_VECTORCALL | Py_TPFLAGS_METHOD_DESCRIPTOR |
        Py_TPFLAGS_IMMUTABLETYPE | Py_TPFLAGS_DISALLOW_INSTANTIATION,
    function_slots,
};

Ref none_tuple(Py_ssize_t n) {
    // One None tuple per length, built on first need and kept for the process.
    static PyObject* cache[kMaxParams + 1] = {};
    if (!cache[n]) {
        Ref t = own(PyTuple_New(n));
        for (Py_ssize_t i = 0; i < n; ++i) PyTuple_SET_ITEM(t.get(), i, Py_None);
        cache[n] = t.release();
    }
    return Ref::borrow(cache[n]);
}

void ensure_function_type() {
    if (!function_type)
        function_type = reinterpret_cast<PyTypeObject*>(own(PyType_FromSpec(&function_spec)).release());
}

}  // namespace

// `self` always comes first and `optional` counts from the end. For example, params {a, b} with
// optional 1 gives n_params 3 and n_required 2.
Signature method_signature(const char* name, Body body, std::initializer_list<const Name*> params,
                           int optional) {
    Signature s{name, body};
    s.params[0] = &names::self;
    s.n_params = 1;
    for (const Name* p : params) s.params[s.n_params++] = p;
    s.n_required = s.n_params - optional;
    return s;
}

Signature function_signature(const char* name, Body body, std::initializer_list<const Name*> params) {
    Signature s{name, body};
    for (const Name* p : params) s.params[s.n_params++] = p;
    s.n_required = s.n_params;
    return s;
}

Ref make_function(const Signature& sig, const char* qualname, const char* traceback_name,
                  const FunctionHome& home, const void* context) {
    ensure_function_type();
    // All four strings and the defaults are made before allocation, so a failure there leaves no
    // partly built object.
    Ref name = own(PyUnicode_FromString(sig.name));
    Ref qual = own(PyUnicode_FromString(qualname));
    Ref module = own(PyUnicode_FromString(home.module_name));
    Ref tb = own(PyUnicode_FromString(traceback_name));
    Ref defaults;
    if (sig.n_params > sig.n_required) defaults = none_tuple(sig.n_params - sig.n_required);

    auto* f = PyObject_GC_New(Function, function_type);
    if (!f) throw_error();
    f->vectorcall = function_vectorcall;
    // PyObject_GC_New does not construct C++ members, so the Signature is placement-constructed.
    new (&f->sig) Signature(sig);
    // Not owned: the function keeps only the pointer to what the body works on.
    f->context = context;
    f->name = name.release();
    f->qualname = qual.release();
    f->module = module.release();
    f->globals = Py_NewRef(home.globals.get());
    f->defaults = defaults.release();
    f->annotations = nullptr;
    f->dict = nullptr;
    f->traceback_name = tb.release();
    f->traceback_code = nullptr;
    f->source_file = home.source_file;
    // Tracked only once every field is set, since traversal reads them.
    PyObject_GC_Track(f);
    return Ref::steal(reinterpret_cast<PyObject*>(f));
}

Handoff& handoff() { return *shared_handoff; }

void join_handoff() {
    if (shared_handoff) return;
    // One Handoff per interpreter, held in a capsule without a destructor under this key. The
    // first module to join creates it and later ones find it.
    static constexpr const char* key = "vorn_frame_protocol.handoff";
    PyObject* state = PyInterpreterState_GetDict(PyInterpreterState_Get());
    if (!state) {
        PyErr_SetString(PyExc_RuntimeError, "no interpreter state to share");
        throw_error();
    }
    PyObject* found = nullptr;
    // A result of 0 means the key is absent.
    if (ok(PyDict_GetItemStringRef(state, key, &found)) == 0) {
        Ref made = own(PyCapsule_New(new Handoff{}, key, nullptr));
        ok(PyDict_SetItemString(state, key, made.get()));
        found = made.release();
    }
    Ref capsule = Ref::steal(found);
    auto* h = static_cast<Handoff*>(PyCapsule_GetPointer(capsule.get(), key));
    if (!h) throw_error();
    ensure_function_type();
    // At most 64 engine modules can register their function type.
    if (h->n_function_types == static_cast<int>(h->function_types.size())) {
        PyErr_SetString(PyExc_RuntimeError, "too many engine modules");
        throw_error();
    }
    h->function_types[h->n_function_types++] = function_type;
    // Set last, so a failure at any earlier step leaves this module unjoined and a later call
    // tries again.
    shared_handoff = h;
}

bool is_engine_function(PyObject* f) {
    const Handoff& h = *shared_handoff;
    // Compares exact types only, so a subclass of an engine function type does not count.
    for (int i = 0; i < h.n_function_types; ++i)
        if (Py_TYPE(f) == h.function_types[i]) return true;
    return false;
}

void add_traceback(const char* name, const char* source_file, Borrowed globals) {
    // The same entry that vectorcall adds, but with a fresh code object each time; the exception
    // is saved around its creation so a failure there is dropped rather than replacing it.
    PyObject* exc = PyErr_GetRaisedException();
    PyCodeObject* code = PyCode_NewEmpty(source_file, name, 1);
    PyFrameObject* frame =
        code ? PyFrame_New(PyThreadState_Get(), code, globals.get(), nullptr) : nullptr;
    Py_XDECREF(code);
    PyErr_Clear();
    PyErr_SetRaisedException(exc);
    if (frame) {
        PyTraceBack_Here(frame);
        Py_DECREF(frame);
    }
}

}  // namespace vorn

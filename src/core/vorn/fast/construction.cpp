// Building structures: a call of a structure class whose `__init__` is the engine's builds the
// instance as the type call would, without its argument tuple, and hands it to that `__init__` as
// new, holding no attribute yet.
#include "vorn/fast.hpp"
#include "vorn/fast/runtime.hpp"

namespace vorn::fast {
namespace {

constinit Name n_init{"__init__"};

constexpr std::size_t kMaxConstructArgs = 7;

// `cls(*args, **kwargs)` built without the argument tuple; init gets the keywords as they came.
bool construct_call(Borrowed cls, PyObject* const* args, std::size_t nargs, PyObject* kwnames, Ref& result) {
    const std::size_t n = nargs + (kwnames ? PyTuple_GET_SIZE(kwnames) : 0);
    if (!PyType_Check(cls.get()) || !Py_IS_TYPE(cls.get(), &PyType_Type) || n > kMaxConstructArgs || !runtime_ok())
        return false;
    auto* t = reinterpret_cast<PyTypeObject*>(cls.get());
    if (t->tp_new != PyBaseObject_Type.tp_new || t->tp_init != rt.rwks->tp_init ||
        (t->tp_flags & Py_TPFLAGS_IS_ABSTRACT) || !string_keyed(t))
        return false;
    PyObject* found = interp::type_lookup(t, n_init);
    if (!found || !(Py_TYPE(found)->tp_flags & Py_TPFLAGS_METHOD_DESCRIPTOR) || !PyVectorcall_Function(found))
        return false;
    Ref init = Ref::borrow(found);
    if (Py_EnterRecursiveCall(" while calling a Python object")) throw_error();
    struct Leave {
        ~Leave() { Py_LeaveRecursiveCall(); }
    } leave;
    Ref obj = own(t->tp_alloc(t, 0));
    PyObject* full[kMaxConstructArgs + 1] = {obj.get()};
    for (std::size_t i = 0; i < n; ++i) full[i + 1] = args[i];
    // The engine's own `__init__` gets the object new: it holds no attribute yet.
    Handoff& h = handoff();
    if (is_engine_function(init.get())) h.next = obj.get();
    Ref none = Ref::steal(PyObject_Vectorcall(init.get(), full, nargs + 1, kwnames));
    h.next = nullptr;
    if (!none) throw_error();
    if (none.get() != Py_None) {
        PyErr_Format(PyExc_TypeError, "__init__() should return None, not '%.200s'", Py_TYPE(none.get())->tp_name);
        throw_error();
    }
    result = std::move(obj);
    return true;
}

// What calling the class does, through the metaclass's own call with an argument tuple.
PyObject* metaclass_call(PyObject* cls, PyObject* const* args, std::size_t nargs, PyObject* kwnames) {
    ternaryfunc call = Py_TYPE(cls)->tp_call;
    Ref tuple = own(PyTuple_New(static_cast<Py_ssize_t>(nargs)));
    for (std::size_t i = 0; i < nargs; ++i) PyTuple_SET_ITEM(tuple.get(), i, Py_NewRef(args[i]));
    Ref kwargs;
    if (kwnames) {
        kwargs = own(PyDict_New());
        for (Py_ssize_t k = 0; k < PyTuple_GET_SIZE(kwnames); ++k)
            ok(PyDict_SetItem(kwargs.get(), PyTuple_GET_ITEM(kwnames, k), args[nargs + k]));
    }
    if (Py_EnterRecursiveCall(" while calling a Python object")) throw_error();
    PyObject* r = call(cls, tuple.get(), kwargs.get());
    Py_LeaveRecursiveCall();
    return r;
}

PyObject* class_vectorcall(PyObject* cls, PyObject* const* args, std::size_t nargsf, PyObject* kwnames) {
    const std::size_t nargs = PyVectorcall_NARGS(nargsf);
    try {
        if (Ref made; construct_call(cls, args, nargs, kwnames, made)) return made.release();
        return metaclass_call(cls, args, nargs, kwnames);
    } catch (...) {
        set_caught_error();
        return nullptr;
    }
}

}  // namespace

bool instantiate(Borrowed cls, PyObject* const* args, std::size_t n, Ref& result) {
    return construct_call(cls, args, n, nullptr, result);
}

void take_over_class_calls(PyTypeObject* t, Borrowed init) {
    if (t->tp_vectorcall || !Py_IS_TYPE(t, &PyType_Type) || !interp::class_keys_are_strings(t)) return;
    if (class_entry(t, "__init__").get() == init.get()) t->tp_vectorcall = class_vectorcall;
}

}  // namespace vorn::fast

#pragma once
// What the package reads of CPython's own layouts and private functions, all of it here and in
// `interpreter.cpp`: a port to another CPython redoes these two files and nothing else. Each is
// 3.13's, with the global interpreter lock; any other interpreter fails to compile rather than
// misread at run time.
#include <cstdint>

#include "vorn/ref.hpp"

static_assert(PY_VERSION_HEX >= 0x030D0000 && PY_VERSION_HEX < 0x030E0000,
              "the interpreter's layouts read here are CPython 3.13's");
#ifdef Py_GIL_DISABLED
#error "the fast paths take the global interpreter lock for granted: no free-threaded build"
#endif

// The look-up that `PyObject_VectorcallMethod` and the interpreter's own method calls make: an
// exported function of the interpreter, declared in its internal headers only.
extern "C" PyAPI_FUNC(int) _PyObject_GetMethod(PyObject* obj, PyObject* name, PyObject** method);

namespace vorn::interp {

// ---- Look-ups that run no Python code ------------------------------------------------------------

// A dict whose keys are all exact `str` compares a string key with strings only; one key of any
// other kind may run its `__eq__`. Whether every key of the dict `d` is an exact `str`.
bool keys_are_strings(PyObject* d);
// The same of the attributes an object holds itself, whether or not they are in a dict yet.
bool own_keys_are_strings(PyObject* o);
// The same of every class dict along the method resolution order of `t`.
bool class_keys_are_strings(PyTypeObject* t);

// What the classes along the method resolution order of `t` hold under `name`, borrowed, or
// null; through the type's method cache, with no error set.
inline PyObject* type_lookup(PyTypeObject* t, PyObject* name) { return _PyType_Lookup(t, name); }

// `o.<name>` as a method call looks it up: 1 with the plain function in `method` when the call
// is to bind `o` itself, 0 with what the attribute is otherwise, or with null and an error set.
inline int method_lookup(PyObject* o, PyObject* name, PyObject** method) {
    return _PyObject_GetMethod(o, name, method);
}

// Where an object keeps its instance dict when it has one at a fixed place, or null.
inline PyObject** instance_dict_slot(PyObject* o) { return _PyObject_GetDictPtr(o); }

// The hash of an exact `str`, as it keeps it once worked out: an interned name's is.
inline Py_hash_t str_hash(PyObject* s) {
    const Py_hash_t h = reinterpret_cast<PyASCIIObject*>(s)->hash;
    return h != -1 ? h : PyObject_Hash(s);
}

// ---- Versions that tell a change -----------------------------------------------------------------

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif
// Every change to a dict gives it a version never used before: what was proven of the dict holds
// while the version is the same.
inline std::uint64_t dict_version(PyObject* d) {
    return d ? reinterpret_cast<PyDictObject*>(d)->ma_version_tag : 0;
}
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

// A type's version tag: a change to the type's dict or bases (not its metaclass, nor the types of
// what it holds) gives it a new one, never used again; 0 while it has none.
inline unsigned type_version(PyTypeObject* t) { return t ? t->tp_version_tag : 0; }

// ---- Functions and code --------------------------------------------------------------------------

// The built-ins a Python function reads.
inline PyObject* function_builtins(PyObject* fn) { return reinterpret_cast<PyFunctionObject*>(fn)->func_builtins; }

// `staticmethod` and `classmethod` objects, laid out alike, which their module keeps to itself.
struct MethodWrapper {
    PyObject_HEAD
    PyObject* callable;
    PyObject* dict;
};

// Whether `o` is a `staticmethod` or a `classmethod`, laid out as above; its type cannot change.
inline bool is_method_wrapper(PyObject* o) {
    PyTypeObject* t = Py_TYPE(o);
    return (t == &PyStaticMethod_Type || t == &PyClassMethod_Type) && t->tp_basicsize == sizeof(MethodWrapper);
}

// Where such a wrapper holds its function: its `__init__` can point it at another in place, which
// no version tells.
inline PyObject* const* wrapped_function(PyObject* wrapper) {
    return &reinterpret_cast<MethodWrapper*>(wrapper)->callable;
}

// The name a built-in function was defined with.
inline const char* builtin_function_name(PyObject* f) { return reinterpret_cast<PyCFunctionObject*>(f)->m_ml->ml_name; }

// What a code object is made of, borrowed from it.
struct CodeParts {
    int argcount, posonlyargcount, kwonlyargcount, flags;
    PyObject *consts, *names, *localsplusnames, *localspluskinds, *exceptiontable, *qualname, *filename;
};
CodeParts code_parts(PyCodeObject* c);
// In the bytecode `PyCode_GetCode` gives (two bytes an instruction: operation, argument):
// whether the operation loads the constant its argument numbers, and whether it only extends the
// argument of the instruction after it by a byte.
bool loads_constant(int op);
bool extends_argument(int op);

// ---- The thread's recursion counters -------------------------------------------------------------

// The calls left before RecursionError: Python frames, as `sys.setrecursionlimit` sets them, and
// nested C calls, as `Py_EnterRecursiveCall` counts them.
inline int& python_calls_left(PyThreadState* ts) { return ts->py_recursion_remaining; }
inline int& c_calls_left(PyThreadState* ts) { return ts->c_recursion_remaining; }

// ---- `_struct` -----------------------------------------------------------------------------------

// Where a `struct.Struct` keeps the format it packs by: a bytes object that `Struct.__init__`
// replaces whenever it makes the packer over. Null where the layout is not 3.13's.
PyObject* const* struct_format(PyObject* packer);

}  // namespace vorn::interp

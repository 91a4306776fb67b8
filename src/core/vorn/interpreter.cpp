// The one file that reads the interpreter's internal structures; 3.13's layout.
#define Py_BUILD_CORE 1
#include "vorn/interpreter.hpp"

#include "internal/pycore_dict.h"
#include "internal/pycore_object.h"
#include "opcode_ids.h"

namespace vorn::interp {

bool keys_are_strings(PyObject* d) {
    return PyDict_Check(d) && DK_IS_UNICODE(reinterpret_cast<PyDictObject*>(d)->ma_keys);
}

bool own_keys_are_strings(PyObject* o) {
    PyTypeObject* t = Py_TYPE(o);
    if (t->tp_flags & Py_TPFLAGS_MANAGED_DICT) {
        // Attributes not yet in a dict are held by the class's shared keys, which are strings.
        PyDictObject* d = _PyObject_GetManagedDict(o);
        return !d || keys_are_strings(reinterpret_cast<PyObject*>(d));
    }
    if (t->tp_dictoffset == 0) return true;
    if (t->tp_dictoffset < 0) return false;  // past a variable-sized body: not worth finding
    PyObject* d = *reinterpret_cast<PyObject**>(reinterpret_cast<char*>(o) + t->tp_dictoffset);
    return !d || keys_are_strings(d);
}

bool class_keys_are_strings(PyTypeObject* t) {
    PyObject* mro = t->tp_mro;
    if (!mro) return false;
    for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(mro); ++i) {
        auto* base = reinterpret_cast<PyTypeObject*>(PyTuple_GET_ITEM(mro, i));
        // The interpreter's own static types hold their slots under string names alone.
        if (!(base->tp_flags & Py_TPFLAGS_HEAPTYPE)) continue;
        if (!base->tp_dict || !keys_are_strings(base->tp_dict)) return false;
    }
    return true;
}

CodeParts code_parts(PyCodeObject* c) {
    return {c->co_argcount,         c->co_posonlyargcount, c->co_kwonlyargcount, c->co_flags,
            c->co_consts,           c->co_names,           c->co_localsplusnames, c->co_localspluskinds,
            c->co_exceptiontable,   c->co_qualname,        c->co_filename};
}

bool loads_constant(int op) { return op == LOAD_CONST || op == RETURN_CONST; }

bool extends_argument(int op) { return op == EXTENDED_ARG; }

namespace {
// `_struct.Struct`'s instance, which its module keeps to itself.
struct StructObject {
    PyObject_HEAD
    Py_ssize_t s_size;
    Py_ssize_t s_len;
    void* s_codes;
    PyObject* s_format;
    PyObject* weakreflist;
};
}  // namespace

PyObject* const* struct_format(PyObject* packer) {
    if (Py_TYPE(packer)->tp_basicsize != sizeof(StructObject)) return nullptr;
    return &reinterpret_cast<StructObject*>(packer)->s_format;
}

}  // namespace vorn::interp

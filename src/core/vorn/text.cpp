#include "vorn/text.hpp"

namespace vorn {

Ref format_value(Borrowed value) {
    static PyObject* empty = own(PyUnicode_FromString("")).release();
    return own(PyObject_Format(value, empty));
}

Ref hex_of(Borrowed data) {
    static PyObject* hex = own(PyUnicode_InternFromString("hex")).release();
    PyObject* args[] = {data.get()};
    return own(PyObject_VectorcallMethod(hex, args, 1 | PY_VECTORCALL_ARGUMENTS_OFFSET, nullptr));
}

Ref str_or_none(Ref result) {
    if (PyUnicode_CheckExact(result.get()) || result.get() == Py_None) return result;
    PyErr_Format(PyExc_TypeError, "Expected %s, got %.200s", "str", Py_TYPE(result.get())->tp_name);
    throw_error();
}

}  // namespace vorn

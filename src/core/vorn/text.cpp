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

Ref concat(std::span<const Ref> pieces) {
    static PyObject* empty = own(PyUnicode_FromString("")).release();
    Ref tuple = own(PyTuple_New(static_cast<Py_ssize_t>(pieces.size())));
    for (std::size_t i = 0; i < pieces.size(); ++i)
        PyTuple_SET_ITEM(tuple.get(), static_cast<Py_ssize_t>(i), Ref(pieces[i]).release());
    return own(PyUnicode_Join(empty, tuple.get()));
}

Ref text_form_class(const Setup& setup, const char* name, const Name& base, Body str_body,
                    const char* self_annotation) {
    Signature sig = method_signature("__str__", str_body, {}, 0);
    if (self_annotation)
        sig.annotations = {Annotation{"self", self_annotation}, Annotation{"return", "str"}};
    else
        sig.annotations = {Annotation{"return", "str"}};
    ClassBuilder cls(setup, name, name, setup.global(base), nullptr);
    add_method(cls, sig);
    return cls.create();
}

}  // namespace vorn

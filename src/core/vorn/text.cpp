#include "vorn/text.hpp"

#include <algorithm>
#include <string>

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

Ref join_texts(std::span<PyObject* const> texts) {
    Py_ssize_t length = 0;
    Py_UCS4 widest = 0;
    for (PyObject* t : texts) {
        length += PyUnicode_GET_LENGTH(t);
        widest = std::max(widest, PyUnicode_MAX_CHAR_VALUE(t));
    }
    Ref joined = own(PyUnicode_New(length, widest));
    Py_ssize_t at = 0;
    for (PyObject* t : texts) {
        if (PyUnicode_CopyCharacters(joined.get(), at, t, 0, PyUnicode_GET_LENGTH(t)) < 0) throw_error();
        at += PyUnicode_GET_LENGTH(t);
    }
    return joined;
}

Ref text_form_class(const Setup& setup, const char* name, const Name& base, Body str_body,
                    const char* self_annotation) {
    Signature sig = method_signature("__str__", str_body, {}, 0);
    if (self_annotation)
        sig.annotations = {Annotation{"self", self_annotation}, Annotation{"return", "str"}};
    else
        sig.annotations = {Annotation{"return", "str"}};
    ClassBuilder cls(setup, name, name, setup.global(base), nullptr);
    const std::string qualname = std::string(name) + ".__str__";
    const std::string traceback = std::string(setup.full_name()) + "." + qualname;
    cls.set("__str__", make_function(sig, qualname.c_str(), traceback.c_str(), setup.home(), nullptr));
    return cls.create();
}

}  // namespace vorn

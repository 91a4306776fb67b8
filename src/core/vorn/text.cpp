#include "vorn/text.hpp"

#include <string>

namespace vorn {
namespace {

PyObject* empty_text() {
    static PyObject* empty = own(PyUnicode_FromString("")).release();
    return empty;
}

}  // namespace

// Exact bools and floats format with an empty specification as `str()` gives them; their
// types cannot be changed, so the look-up of `__format__` is left out.
Ref format_value(Borrowed value) {
    if (PyBool_Check(value.get()) || PyFloat_CheckExact(value.get())) return own(PyObject_Str(value));
    return own(PyObject_Format(value, empty_text()));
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
    Ref tuple = own(PyTuple_New(static_cast<Py_ssize_t>(pieces.size())));
    for (std::size_t i = 0; i < pieces.size(); ++i)
        PyTuple_SET_ITEM(tuple.get(), static_cast<Py_ssize_t>(i), Ref(pieces[i]).release());
    return own(PyUnicode_Join(empty_text(), tuple.get()));
}

namespace {

constinit Name rec{"rec"};

Ref str_body(const Function& fn, PyObject* const* a) {
    Ref pretty_print = lookup_global(fn.globals, fn.ctx<Name>());
    return str_or_none(own(PyObject_CallOneArg(pretty_print.get(), a[0])));
}

// A function of one parameter, annotated with texts.
Signature one_parameter(const char* name, Body body, const Name& param, std::initializer_list<Annotation> notes) {
    Signature s{name, body};
    s.params[0] = &param;
    s.n_params = s.n_required = 1;
    int i = 0;
    for (const Annotation& a : notes) s.annotations[i++] = a;
    return s;
}

}  // namespace

Ref concat(std::initializer_list<Borrowed> pieces) {
    Ref list = own(PyList_New(static_cast<Py_ssize_t>(pieces.size())));
    Py_ssize_t i = 0;
    for (Borrowed p : pieces) PyList_SET_ITEM(list.get(), i++, Py_NewRef(p.get()));
    return own(PyUnicode_Join(empty_text(), list.get()));
}

Ref render_fields(Borrowed rec, std::span<const Labelled> fields, const Name& closing) {
    Ref list = own(PyList_New(2 * static_cast<Py_ssize_t>(fields.size()) + 1));
    Py_ssize_t i = 0;
    for (const Labelled& f : fields) {
        PyList_SET_ITEM(list.get(), i++, Py_NewRef(f.label->get()));
        Ref value = own(PyObject_GetAttr(rec, *f.field));
        PyList_SET_ITEM(list.get(), i++, format_value(value).release());
    }
    PyList_SET_ITEM(list.get(), i, Py_NewRef(closing.get()));
    return own(PyUnicode_Join(empty_text(), list.get()));
}

void add_text_form(const Setup& setup, const TextForm& form) {
    const std::string str_qualname = std::string(form.class_name) + ".__str__";
    const std::string str_traceback = std::string(setup.full_name()) + "." + str_qualname;
    ClassBuilder cls(setup, form.class_name, form.class_name, setup.global(*form.base), nullptr);
    cls.set("__str__", make_function(one_parameter("__str__", str_body, names::self, {{"return", "str"}}),
                                     str_qualname.c_str(), str_traceback.c_str(), setup.home(), form.pretty_print));
    setup.bind(form.class_name, cls.create());

    const char* name = form.pretty_print->text();
    const std::string traceback = std::string(setup.full_name()) + "." + name;
    setup.bind(name, make_function(one_parameter(name, form.render, rec, {{"rec", form.base->text()}, {"return", "str"}}),
                                   name, traceback.c_str(), setup.home(), nullptr));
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

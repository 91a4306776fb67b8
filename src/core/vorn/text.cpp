/*
 * Makes Python str values through the C API. It can format a value as an f-string inserts it, give
 * the hex digits of bytes, join str pieces with no separator, check what a `__str__` returned, and
 * render a record as alternating labels and formatted fields. `add_text_form` builds a class whose
 * `__str__` either runs `form.render` directly or, when `form.pretty_print` names a function,
 * calls that module global on `self`. In the second case it also defines that module-level
 * function, which takes `rec` and runs `form.render`. The shared empty string is made on first use
 * and kept for the life of the process.
 */
#include "vorn/text.hpp"

#include "vorn/structure.hpp"

namespace vorn {
namespace {

constinit Name rec_parameter{"rec"};
constinit Name vorn_epoch_seconds_to_datetime{"vorn_epoch_seconds_to_datetime"};

// The static keeps one reference that is never given back, so callers get a borrowed pointer that
// stays valid.
PyObject* empty_text() {
    static PyObject* empty = own(PyUnicode_FromString("")).release();
    return empty;
}

// `PyUnicode_Join` with the empty string as separator requires every element of `pieces` to be a
// str.
Ref joined(Borrowed pieces) { return own(PyUnicode_Join(empty_text(), pieces)); }

// Looks up the global named by the function's context Name on every call, so rebinding that global
// changes what `__str__` returns. `add_text_form` passes `form.pretty_print` as that context.
Ref str_body(const Function& fn, PyObject* const* a) {
    Ref pretty_print = lookup_global(fn.globals, fn.ctx<Name>());
    return str_or_none(own(PyObject_CallOneArg(pretty_print.get(), a[0])));
}

}  // namespace

// Exact bools and floats format with an empty format string as `str()` gives them; their
// types cannot be changed, so the look-up of `__format__` is left out.
Ref format_value(Borrowed value) {
    if (PyBool_Check(value.get()) || PyFloat_CheckExact(value.get())) return own(PyObject_Str(value));
    return own(PyObject_Format(value, empty_text()));
}

Ref hex_of(Borrowed data) {
    // Interned once, so each call reuses the same method-name object.
    static PyObject* hex = own(PyUnicode_InternFromString("hex")).release();
    PyObject* args[] = {data.get()};
    return own(PyObject_VectorcallMethod(hex, args, 1 | PY_VECTORCALL_ARGUMENTS_OFFSET, nullptr));
}

Ref str_or_none(Ref result) {
    // `CheckExact` also rejects str subclasses. Returning 5, for example, raises "Expected str,
    // got int".
    if (PyUnicode_CheckExact(result.get()) || result.get() == Py_None) return result;
    PyErr_Format(PyExc_TypeError, "Expected %s, got %.200s", "str", Py_TYPE(result.get())->tp_name);
    throw_error();
}

Ref concat(std::span<const Ref> pieces) {
    // `PyTuple_SET_ITEM` steals a reference, so each slot gets one released from a Ref built from
    // the piece, leaving the caller's span as it was.
    Ref tuple = own(PyTuple_New(static_cast<Py_ssize_t>(pieces.size())));
    for (std::size_t i = 0; i < pieces.size(); ++i)
        PyTuple_SET_ITEM(tuple.get(), static_cast<Py_ssize_t>(i), Ref(pieces[i]).release());
    return joined(tuple);
}

// Reads `rec.<seconds>`, converts it with the module global `vorn_epoch_seconds_to_datetime`
// looked up at call time, and formats the result as an f-string would.
Ref date_time_text(const Function& fn, Borrowed rec, const Name& seconds) {
    Ref to_datetime = lookup_global(fn.globals, vorn_epoch_seconds_to_datetime);
    return format_value(own(PyObject_CallOneArg(to_datetime.get(), get(rec, seconds).get())));
}

Ref render_fields(Borrowed rec, std::span<const Labelled> fields, const Name& closing) {
    // Needs one slot per label, one per value and one for `closing`. Three fields give 7 slots,
    // and every slot is filled in order before the join.
    Ref list = own(PyList_New(2 * static_cast<Py_ssize_t>(fields.size()) + 1));
    Py_ssize_t i = 0;
    for (const Labelled& f : fields) {
        PyList_SET_ITEM(list.get(), i++, Py_NewRef(f.label.get()));
        PyList_SET_ITEM(list.get(), i++, format_value(get(rec, *f.field)).release());
    }
    PyList_SET_ITEM(list.get(), i, Py_NewRef(closing.get()));
    return joined(list);
}

void add_text_form(const Setup& setup, const TextForm& form) {
    ClassBuilder cls(setup, form.class_name, form.class_name, setup.global(*form.base), nullptr);
    // With a pretty-print name, `__str__` forwards to that global; otherwise it is the render body
    // itself.
    Signature str = method_signature("__str__", form.pretty_print ? str_body : form.render, {}, 0);
    if (form.self_annotation)
        str.annotations = {Annotation{"self", form.self_annotation}, Annotation{"return", "str"}};
    else
        str.annotations = {Annotation{"return", "str"}};
    add_method(cls, str, form.pretty_print);
    setup.bind(form.class_name, cls.create());
    // Without a pretty-print name, only the class is bound.
    if (!form.pretty_print) return;

    // The function has the single parameter `rec`, annotated with the base class's name and
    // returning str.
    Signature print = function_signature(form.pretty_print->text(), form.render, {&rec_parameter});
    print.annotations[0] = {"rec", form.base->text()};
    print.annotations[1] = {"return", "str"};
    define_function(setup, print);
}

}  // namespace vorn

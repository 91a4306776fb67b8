// The profile log 2 response as the meter sends it: its reader, which builds the
// package's records, its one-line text, and decoding from bytes in one call.
#include "profile_log_2_reading.hpp"
#include "vorn/text.hpp"

namespace {
using namespace vorn;
using profile_log_2::is_twin_element;
using profile_log_2::records;

// Extends the generated profile log 2 response class with a reader, a text form and a decode
// function. The reader passes the instance, the module globals and the record class name to
// profile_log_2::read_response, which fills the records. The text form joins each record's printed
// text between a fixed opening and closing. The decode function wraps bytes in a BytesIO and a
// KaitaiStream, builds the class with the twin flag and that stream, then calls _read.
constinit Name VornProfileLog2ResponseGenerated{"VornProfileLog2ResponseGenerated"};
constinit Name VornProfileLog2Response{"VornProfileLog2Response"};
constinit Name VornProfileLog2Record{"VornProfileLog2Record"};
constinit Name record_pretty_print{"vorn_profile_log_2_record_pretty_print"};
constinit Name decode_name{"vorn_decode_profile_log_2_response"};
constinit Name profile_log{"profile_log"};

Ref read_body(const Function& fn, PyObject* const* a) {
    profile_log_2::read_response(fn.globals, a[0], {&VornProfileLog2Record});
    return none();
}

// Every record is printed before the texts are joined.
Ref str_body(const Function& fn, PyObject* const* a) {
    // These strings are created once and never freed, so every later call reuses the same objects.
    static PyObject* opening = own(PyUnicode_FromString("VornProfileLog2Response(records=")).release();
    static PyObject* closing = own(PyUnicode_FromString(")")).release();
    static PyObject* separator = own(PyUnicode_FromString(", ")).release();
    Ref iterator = own(PyObject_GetIter(get(a[0], records).get()));
    Ref texts = own(PyList_New(0));
    // PyIter_Next returns null both at the end and on error, so the error check after the loop
    // tells the two apart. With two records whose texts are A and B, the result is
    // VornProfileLog2Response(records=A, B).
    while (PyObject* next = PyIter_Next(iterator.get())) {
        Ref record = Ref::steal(next);
        // The printing function is looked up in the module globals for each record, so a rebound
        // global takes effect at once.
        Ref print = lookup_global(fn.globals, record_pretty_print);
        ok(PyList_Append(texts.get(), own(PyObject_CallOneArg(print.get(), record.get())).get()));
    }
    if (PyErr_Occurred()) throw_error();
    const Ref pieces[] = {Ref::borrow(opening), own(PyUnicode_Join(separator, texts.get())), Ref::borrow(closing)};
    return concat(pieces);
}

Ref decode_body(const Function& fn, PyObject* const* a) {
    const bool twin = truth(a[0]);
    Borrowed data = a[1];
    // Only an exact bytes object passes. A bytes subclass gets the same TypeError plus a note
    // telling the caller to pass bytes(...).
    if (!PyBytes_CheckExact(data.get())) {
        PyErr_Format(PyExc_TypeError, "Argument '%.200s' has incorrect type (expected %.200s, got %.200s)",
                     "profile_log", "bytes", Py_TYPE(data.get())->tp_name);
        if (PyBytes_Check(data.get())) {
            Ref error = Ref::steal(PyErr_GetRaisedException());
            Ref note = own(PyUnicode_FromString("subclasses of built-in types are not accepted here: pass bytes(...)"));
            // If adding the note fails, that second error is dropped and the original TypeError is
            // restored.
            if (PyObject* added = PyObject_CallMethod(error.get(), "add_note", "O", note.get()))
                Py_DECREF(added);
            else
                Ref::steal(PyErr_GetRaisedException());
            PyErr_SetRaisedException(error.release());
        }
        throw_error();
    }
    Ref cls = lookup_global(fn.globals, VornProfileLog2Response);
    Ref stream_class = lookup_global(fn.globals, names::KaitaiStream);
    Ref buffer_class = lookup_global(fn.globals, names::BytesIO);
    Ref buffer = own(PyObject_CallOneArg(buffer_class.get(), data));
    Ref stream = own(PyObject_CallOneArg(stream_class.get(), buffer.get()));
    // This is a tuple holding one keyword name, built once, so the last argument below is passed
    // as _io=stream.
    static PyObject* io_keyword = own(Py_BuildValue("(O)", names::_io.get())).release();
    PyObject* args[] = {twin ? Py_True : Py_False, stream.get()};
    // With one positional argument, the call is cls(twin, _io=stream). _read then decodes the
    // records from the stream.
    Ref response = own(PyObject_Vectorcall(cls.get(), args, 1, io_keyword));
    call_method(response, names::_read);
    return response;
}

void setup(Setup& s) {
    s.import_as("generated.vorn_profile_log_2_response", 1, "VornProfileLog2Response",
                "VornProfileLog2ResponseGenerated");
    s.import_from("vorn_profile_log_2_record", 1, {"VornProfileLog2Record", "vorn_profile_log_2_record_pretty_print"});
    s.import_from("vendor.kaitaistruct", 1, {"BytesIO", "KaitaiStream"});

    ClassBuilder cls(s, "VornProfileLog2Response", "VornProfileLog2Response",
                     s.global(VornProfileLog2ResponseGenerated), nullptr);
    Signature read = method_signature("_read", read_body, {}, 0);
    read.annotations[0] = {"return", "None"};
    add_method(cls, read);
    Signature str = method_signature("__str__", str_body, {}, 0);
    str.annotations[0] = {"return", "str"};
    add_method(cls, str);
    s.bind("VornProfileLog2Response", cls.create());

    Signature decode = function_signature(decode_name.text(), decode_body, {&is_twin_element, &profile_log});
    decode.annotations[0] = {"is_twin_element", "bool"};
    decode.annotations[1] = {"profile_log", "bytes"};
    decode.annotations[2] = {"return", "VornProfileLog2Response"};
    define_function(s, decode);
}

}  // namespace

VORN_MODULE(vorn_profile_log_2_response, "vorn_frame_protocol.vorn_profile_log_2_response", setup)

// The text of a data envelope: its record format, then its message decoded by
// the payload class that the format (for the profile logs, with the envelope's
// length) selects, or the message in hex for a format it does not know.
#include "vorn/structure.hpp"
#include "vorn/text.hpp"

namespace {
using namespace vorn;

constinit Name VornDataGenerated{"VornDataGenerated"};
constinit Name RecordFormat{"RecordFormat"};
constinit Name format{"format"};
constinit Name len_data{"len_data"};
constinit Name message{"message"};
constinit Name len{"len"};
constinit Name str{"str"};
constinit Name _io{"_io"};

constinit Name default_format{"default"};
constinit Name event_log{"event_log"};
constinit Name profile_log_1{"profile_log_1"};
constinit Name profile_log_2{"profile_log_2"};
constinit Name three_phase_profile_intervals{"three_phase_profile_intervals"};

constinit Name VornDefaultRequestResponse{"VornDefaultRequestResponse"};
constinit Name VornEventLogResponse{"VornEventLogResponse"};
constinit Name VornProfileLog1Response{"VornProfileLog1Response"};
constinit Name VornProfileLog2Response{"VornProfileLog2Response"};
constinit Name VornProfileLogRequest{"VornProfileLogRequest"};
constinit Name VornProfileThreePhaseIntervalsResponseFrame{"VornProfileThreePhaseIntervalsResponseFrame"};

// The literal pieces of the texts.
constinit Name opening{"VornData(format="};
constinit Name separator{", "};
constinit Name closing{")"};
constinit Name raw_hex{"raw_hex="};

// What a payload class is called with; the stream is a new one over the message each time.
enum class Call : std::uint8_t {
    stream,             // (stream)
    length_and_stream,  // (len(self.message), stream)
    twin_element,       // (True, _io=stream)
};

struct Decoder {
    const Name* cls;
    const char* module;  // imported from this module of the package at every use; nullptr: a module global
    Call call;
};

struct Branch {
    const Name* format;  // the `RecordFormat` member tested
    Decoder decoder;
    Decoder request{};   // profile logs: the decoder of an envelope of 5 bytes or less
};

// Tested in this order; the first format equal to the envelope's decides.
constexpr Branch branches[] = {
    {&default_format, {&VornDefaultRequestResponse, nullptr, Call::length_and_stream}},
    {&event_log, {&VornEventLogResponse, nullptr, Call::stream}},
    {&profile_log_1, {&VornProfileLog1Response, "vorn_profile_log_1_response", Call::stream},
     {&VornProfileLogRequest, "vorn_profile_log_request", Call::stream}},
    {&profile_log_2, {&VornProfileLog2Response, "vorn_profile_log_2_response", Call::twin_element},
     {&VornProfileLogRequest, "vorn_profile_log_request", Call::stream}},
    {&three_phase_profile_intervals,
     {&VornProfileThreePhaseIntervalsResponseFrame, nullptr, Call::length_and_stream}},
};
constexpr long kLongestRequest = 5;

// `self.format == VornDataGenerated.RecordFormat.<member>`, as an `if` takes it.
bool has_format(Borrowed globals, Borrowed self, const Name& member) {
    Ref value = get(self, format);
    Ref formats = get(lookup_global(globals, VornDataGenerated), RecordFormat);
    Ref wanted = get(formats, member);
    return truth(own(PyObject_RichCompare(value.get(), wanted.get(), Py_EQ)));
}

bool longer_than_request(Borrowed self) {
    static PyObject* longest = own(PyLong_FromLong(kLongestRequest)).release();
    Ref length = get(self, len_data);
    return truth(own(PyObject_RichCompare(length.get(), longest, Py_GT)));
}

// `len(self.message)`, `len` looked up at the call like every other name.
Ref message_length(Borrowed globals, Borrowed self) {
    Ref len_function = lookup_global(globals, len);
    return own(PyObject_CallOneArg(len_function.get(), get(self, message).get()));
}

// `KaitaiStream(BytesIO(self.message))`.
Ref message_stream(Borrowed globals, Borrowed self) {
    Ref stream_class = lookup_global(globals, names::KaitaiStream);
    Ref buffer_class = lookup_global(globals, names::BytesIO);
    Ref buffer = own(PyObject_CallOneArg(buffer_class.get(), get(self, message).get()));
    return own(PyObject_CallOneArg(stream_class.get(), buffer.get()));
}

// The payload object, built on a new stream over the message and read.
Ref decode(Borrowed globals, Borrowed self, const Decoder& d) {
    Ref cls = d.module ? import_from(globals, d.module, 1, d.cls->get()) : lookup_global(globals, *d.cls);
    Ref payload;
    switch (d.call) {
        case Call::stream:
            payload = own(PyObject_CallOneArg(cls.get(), message_stream(globals, self).get()));
            break;
        case Call::length_and_stream: {
            Ref length = message_length(globals, self);
            Ref stream = message_stream(globals, self);
            PyObject* args[] = {length.get(), stream.get()};
            payload = own(PyObject_Vectorcall(cls.get(), args, 2, nullptr));
            break;
        }
        case Call::twin_element: {
            static PyObject* keywords = own(PyTuple_Pack(1, _io.get())).release();
            Ref stream = message_stream(globals, self);
            PyObject* args[] = {Py_True, stream.get()};
            payload = own(PyObject_Vectorcall(cls.get(), args, 1, keywords));
            break;
        }
    }
    call_method(payload, names::_read);
    return payload;
}

Ref envelope_text(const Function& fn, PyObject* const* a) {
    Borrowed self = a[0];
    Borrowed globals = fn.globals;
    const Branch* branch = nullptr;
    for (const Branch& b : branches) {
        if (has_format(globals, self, *b.format)) {
            branch = &b;
            break;
        }
    }
    Ref payload;  // kept, like the local it stands for, until the text is made
    Ref message_str;
    if (branch) {
        const bool request = branch->request.cls && !longer_than_request(self);
        payload = decode(globals, self, request ? branch->request : branch->decoder);
        Ref to_text = lookup_global(globals, str);
        message_str = own(PyObject_CallOneArg(to_text.get(), payload.get()));
    } else {
        const Ref pieces[] = {Ref::borrow(raw_hex), format_value(hex_of(get(self, message)))};
        message_str = concat(pieces);
    }
    Ref format_text = format_value(get(self, format));
    const Ref pieces[] = {Ref::borrow(opening), format_text, Ref::borrow(separator), format_value(message_str),
                          Ref::borrow(closing)};
    return concat(pieces);
}

void setup(Setup& s) {
    s.import_as("generated.vorn_data", 1, "VornData", "VornDataGenerated");
    s.import_from("vorn_profile_three_phase_intervals_response_frame", 1,
                  {"VornProfileThreePhaseIntervalsResponseFrame"});
    s.import_from("vorn_default_request_response", 1, {"VornDefaultRequestResponse"});
    s.import_from("vorn_event_log_response", 1, {"VornEventLogResponse"});
    s.import_from("vendor.kaitaistruct", 1, {"BytesIO", "KaitaiStream"});
    s.bind("VornData", text_form_class(s, "VornData", VornDataGenerated, envelope_text, "VornDataGenerated"));
}

}  // namespace

VORN_MODULE(vorn_data, "vorn_frame_protocol.vorn_data", setup)

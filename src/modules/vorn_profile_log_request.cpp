// The one-line text of a profile log request, its time stamp shown as a date-time.
#include "vorn/structure.hpp"
#include "vorn/text.hpp"

namespace {
using namespace vorn;

// Adds a text form to the generated profile log request class. The time stamp attribute is passed
// to the imported epoch-seconds conversion function, and the formatted result is placed between a
// fixed opening and a closing of ", )".
constinit Name VornProfileLogRequestGenerated{"VornProfileLogRequestGenerated"};
constinit Name to_datetime{"vorn_epoch_seconds_to_datetime"};
constinit Name timestamp{"timestamp"};

Ref str_body(const Function& fn, PyObject* const* a) {
    static PyObject* opening = own(PyUnicode_FromString("VornProfileLogRequest(timestamp=")).release();
    static PyObject* closing = own(PyUnicode_FromString(", )")).release();
    // The converter is fetched from the module globals on each call, and setup imports it from
    // util.
    Ref convert = lookup_global(fn.globals, to_datetime);
    Ref seconds = get(a[0], timestamp);
    const Ref pieces[] = {Ref::borrow(opening), format_value(own(PyObject_CallOneArg(convert.get(), seconds.get()))),
                          Ref::borrow(closing)};
    return concat(pieces);
}

void setup(Setup& s) {
    s.import_from("util", 1, {"vorn_epoch_seconds_to_datetime"});
    s.import_as("generated.vorn_profile_log_request", 1, "VornProfileLogRequest", "VornProfileLogRequestGenerated");
    ClassBuilder cls(s, "VornProfileLogRequest", "VornProfileLogRequest", s.global(VornProfileLogRequestGenerated),
                     nullptr);
    Signature str = method_signature("__str__", str_body, {}, 0);
    str.annotations[0] = {"return", "str"};
    add_method(cls, str);
    // The subclass is bound under the public class name, while the generated base keeps its alias.
    s.bind("VornProfileLogRequest", cls.create());
}

}  // namespace

VORN_MODULE(vorn_profile_log_request, "vorn_frame_protocol.vorn_profile_log_request", setup)

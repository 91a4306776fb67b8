// The one-line text of a half-hour record's status flags.
#include "vorn/structure.hpp"
#include "vorn/text.hpp"

namespace {
using namespace vorn;

// Adds a text form to the generated record status class, plus a module function that builds the
// same text. The text is a fixed run of labels, one per flag in the order of the shown table, each
// followed by that flag's formatted value and closed with a parenthesis. The class's __str__ looks
// up the module function when it is called and returns the function's result.
constinit Name VornProfileLogRecordStatusGenerated{"VornProfileLogRecordStatusGenerated"};
constinit Name pretty_print{"vorn_profile_log_record_status_pretty_print"};
constinit Name rec{"rec"};
constinit Name valid_data{"valid_data"};
constinit Name reset{"reset"};
constinit Name comms_error{"comms_error"};
constinit Name power_fail{"power_fail"};
constinit Name major_time_error{"major_time_error"};
constinit Name minor_time_error{"minor_time_error"};

struct Shown {
    const char* label;  // the text before the value
    // Names the attribute that is read from the record.
    const Name* flag;
};

constexpr Shown shown[] = {
    {"VornProfileLogRecordStatus(valid_data=", &valid_data},
    {", reset=", &reset},
    {", comms_error=", &comms_error},
    {", power_fail=", &power_fail},
    {", major_time_error=", &major_time_error},
    {", minor_time_error=", &minor_time_error},
};

constexpr std::size_t n_shown = std::size(shown);

// Each flag is fetched and rendered before the next one is fetched.
Ref text(Borrowed rec) {
    // The label objects are built on the first call and kept. The closing slot is filled last and
    // serves as the mark that all labels are ready.
    static PyObject* labels[n_shown + 1] = {};
    if (!labels[n_shown]) {
        for (std::size_t i = 0; i < n_shown; ++i) labels[i] = own(PyUnicode_FromString(shown[i].label)).release();
        labels[n_shown] = own(PyUnicode_FromString(")")).release();
    }
    // Labels and values alternate, followed by the closing parenthesis, which gives 2 x 6 + 1 = 13
    // pieces for the six flags.
    Ref pieces[2 * n_shown + 1];
    for (std::size_t i = 0; i < n_shown; ++i) {
        pieces[2 * i] = Ref::borrow(labels[i]);
        pieces[2 * i + 1] = format_value(get(rec, *shown[i].flag));
    }
    pieces[2 * n_shown] = Ref::borrow(labels[n_shown]);
    return concat(pieces);
}

Ref pretty_print_body(const Function&, PyObject* const* a) { return text(a[0]); }

Ref str_body(const Function& fn, PyObject* const* a) {
    // Because the function is looked up in globals on each call, __str__ follows any rebinding of
    // it.
    Ref print = lookup_global(fn.globals, pretty_print);
    return str_or_none(own(PyObject_CallOneArg(print.get(), a[0])));
}

void setup(Setup& s) {
    s.import_as("generated.vorn_profile_log_record_status", 1, "VornProfileLogRecordStatus",
                "VornProfileLogRecordStatusGenerated");
    ClassBuilder cls(s, "VornProfileLogRecordStatus", "VornProfileLogRecordStatus",
                     s.global(VornProfileLogRecordStatusGenerated), nullptr);
    Signature str = method_signature("__str__", str_body, {}, 0);
    str.annotations[0] = {"return", "str"};
    add_method(cls, str);
    s.bind("VornProfileLogRecordStatus", cls.create());
    Signature print = function_signature(pretty_print.text(), pretty_print_body, {&rec});
    print.annotations[0] = {"rec", "VornProfileLogRecordStatusGenerated"};
    print.annotations[1] = {"return", "str"};
    define_function(s, print);
}

}  // namespace

VORN_MODULE(vorn_profile_log_record_status, "vorn_frame_protocol.vorn_profile_log_record_status", setup)

// The one-line text of a profile log request, its time stamp shown as a date-time.
#include "vorn/text.hpp"

namespace {
using namespace vorn;

constinit Name VornProfileLogRequestGenerated{"VornProfileLogRequestGenerated"};
constinit Name timestamp{"timestamp"};
constinit Name opening{"VornProfileLogRequest(timestamp="};
constinit Name closing{", )"};

Ref render(const Function& fn, PyObject* const* a) {
    const Ref pieces[] = {Ref::borrow(opening), date_time_text(fn, a[0], timestamp), Ref::borrow(closing)};
    return concat(pieces);
}

// `__str__` renders the request itself: the module has no print function.
void setup(Setup& s) {
    s.import_from("util", 1, {"vorn_epoch_seconds_to_datetime"});
    s.import_as("generated.vorn_profile_log_request", 1, "VornProfileLogRequest", "VornProfileLogRequestGenerated");
    add_text_form(s, {"VornProfileLogRequest", &VornProfileLogRequestGenerated, nullptr, render});
}

}  // namespace

VORN_MODULE(vorn_profile_log_request, "vorn_frame_protocol.vorn_profile_log_request", setup)

// The one-line text of a half-hour record's status flags.
#include "vorn/text.hpp"

#include "profile_log_status_flags.hpp"

namespace {
using namespace vorn;
using namespace profile_log_status;

constinit Name VornProfileLogRecordStatusGenerated{"VornProfileLogRecordStatusGenerated"};
constinit Name pretty_print{"vorn_profile_log_record_status_pretty_print"};

constinit Labelled flags[] = {
    {"VornProfileLogRecordStatus(valid_data=", valid_data},
    {", reset=", reset},
    {", comms_error=", comms_error},
    {", power_fail=", power_fail},
    {", major_time_error=", major_time_error},
    {", minor_time_error=", minor_time_error},
};
constinit Name closing{")"};

Ref render(const Function&, PyObject* const* a) { return render_fields(a[0], flags, closing); }

void setup(Setup& s) {
    s.import_as("generated.vorn_profile_log_record_status", 1, "VornProfileLogRecordStatus",
                "VornProfileLogRecordStatusGenerated");
    add_text_form(s, {"VornProfileLogRecordStatus", &VornProfileLogRecordStatusGenerated, &pretty_print, render});
}

}  // namespace

VORN_MODULE(vorn_profile_log_record_status, "vorn_frame_protocol.vorn_profile_log_record_status", setup)

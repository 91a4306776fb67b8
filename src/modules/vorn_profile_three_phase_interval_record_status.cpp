// The one-line text of a three-phase interval record's status word.
#include "vorn/text.hpp"

#include "three_phase_status_flags.hpp"

namespace {
using namespace vorn;
using namespace three_phase_status;

constinit Name VornProfileThreePhaseIntervalRecordStatusGenerated{"VornProfileThreePhaseIntervalRecordStatusGenerated"};
constinit Name pretty_print{"vorn_profile_three_phase_interval_record_status_pretty_print"};

// render_fields writes each label and then that flag's value, in this order. The first label also
// opens the text with the class name and a parenthesis.
constinit Labelled flags[] = {
    {"VornProfileThreePhaseIntervalRecordStatus(valid_data=", valid_data},
    {", power_fail=", power_fail},
    {", phase_1_voltage_failure=", phase_1_voltage_failure},
    {", phase_2_voltage_failure=", phase_2_voltage_failure},
    {", phase_3_voltage_failure=", phase_3_voltage_failure},
    {", security_access=", security_access},
    {", md_reset=", md_reset},
    {", time_update=", time_update},
    {", log_reset=", log_reset},
};
// The text ends with ", )" after the last flag's value, so the output closes as
// "log_reset=<value>, )".
constinit Name closing{", )"};

// a[0] is the status object being printed.
Ref render(const Function&, PyObject* const* a) { return render_fields(a[0], flags, closing); }

void setup(Setup& s) {
    // The generated class is brought in under a second name, so the text form can be attached
    // while the public name stays in place.
    s.import_as("generated.vorn_profile_three_phase_interval_record_status", 1,
                "VornProfileThreePhaseIntervalRecordStatus", "VornProfileThreePhaseIntervalRecordStatusGenerated");
    // Registers render as the pretty-print function of the status class.
    add_text_form(s, {"VornProfileThreePhaseIntervalRecordStatus", &VornProfileThreePhaseIntervalRecordStatusGenerated,
                      &pretty_print, render});
}

}  // namespace

VORN_MODULE(vorn_profile_three_phase_interval_record_status,
            "vorn_frame_protocol.vorn_profile_three_phase_interval_record_status", setup)

// The one-line text of a three-phase interval record's status word.
#include "vorn/text.hpp"

#include "three_phase_status_flags.hpp"

namespace {
using namespace vorn;
using namespace three_phase_status;

constinit Name VornProfileThreePhaseIntervalRecordStatusGenerated{"VornProfileThreePhaseIntervalRecordStatusGenerated"};
constinit Name pretty_print{"vorn_profile_three_phase_interval_record_status_pretty_print"};

constinit Name valid_data_label{"VornProfileThreePhaseIntervalRecordStatus(valid_data="};
constinit Name power_fail_label{", power_fail="};
constinit Name phase_1_label{", phase_1_voltage_failure="};
constinit Name phase_2_label{", phase_2_voltage_failure="};
constinit Name phase_3_label{", phase_3_voltage_failure="};
constinit Name security_access_label{", security_access="};
constinit Name md_reset_label{", md_reset="};
constinit Name time_update_label{", time_update="};
constinit Name log_reset_label{", log_reset="};
constinit Name closing{", )"};

constexpr Labelled flags[] = {
    {&valid_data_label, &valid_data},
    {&power_fail_label, &power_fail},
    {&phase_1_label, &phase_1_voltage_failure},
    {&phase_2_label, &phase_2_voltage_failure},
    {&phase_3_label, &phase_3_voltage_failure},
    {&security_access_label, &security_access},
    {&md_reset_label, &md_reset},
    {&time_update_label, &time_update},
    {&log_reset_label, &log_reset},
};

Ref render(const Function&, PyObject* const* a) { return render_fields(a[0], flags, closing); }

void setup(Setup& s) {
    s.import_as("generated.vorn_profile_three_phase_interval_record_status", 1,
                "VornProfileThreePhaseIntervalRecordStatus", "VornProfileThreePhaseIntervalRecordStatusGenerated");
    add_text_form(s, {"VornProfileThreePhaseIntervalRecordStatus", &VornProfileThreePhaseIntervalRecordStatusGenerated,
                      &pretty_print, render});
}

}  // namespace

VORN_MODULE(vorn_profile_three_phase_interval_record_status,
            "vorn_frame_protocol.vorn_profile_three_phase_interval_record_status", setup)

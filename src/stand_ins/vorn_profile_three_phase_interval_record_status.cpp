// Stand-in for the generated status word of a three-phase interval record, which
// this package does not ship: nine single-bit flags, most significant bit first,
// then seven reserved bits; two bytes in all.
#include "vorn/structure.hpp"

#include "../modules/three_phase_status_flags.hpp"

namespace {
using namespace vorn;
using namespace three_phase_status;

constinit Name VornProfileThreePhaseIntervalRecordStatus{"VornProfileThreePhaseIntervalRecordStatus"};
constinit Name reserved{"reserved"};

constexpr Field status_fields[] = {
    field::flag(valid_data),
    field::flag(power_fail),
    field::flag(phase_1_voltage_failure),
    field::flag(phase_2_voltage_failure),
    field::flag(phase_3_voltage_failure),
    field::flag(security_access),
    field::flag(md_reset),
    field::flag(time_update),
    field::flag(log_reset),
    field::bits(reserved, 7),
};

constexpr Structure record_status{
    .name = "VornProfileThreePhaseIntervalRecordStatus",
    .doc = "Status of a three phase interval record: nine flags from the most\n"
           "    significant bit down, then seven reserved bits.\n"
           "    ",
    .self = {&VornProfileThreePhaseIntervalRecordStatus},
    .root = Root::self_when_false,
    .fields = status_fields,
};

void setup(Setup& s) {
    s.import_runtime();
    s.require_runtime_api();
    bind_structure_class(s, record_status);
}

}  // namespace

VORN_MODULE(vorn_profile_three_phase_interval_record_status,
            "vorn_frame_protocol.generated.vorn_profile_three_phase_interval_record_status", setup)

// Stand-in for the generated status of a half-hour profile log record, which the
// protocol's own generator supplies: six flags, most significant bit first, then
// ten reserved bits, two bytes in all.
#include "vorn/structure.hpp"

#include "../modules/profile_log_status_flags.hpp"

namespace {
using namespace vorn;
using namespace profile_log_status;

constinit Name VornProfileLogRecordStatus{"VornProfileLogRecordStatus"};
constinit Name reserved{"reserved"};

constexpr Field status_fields[] = {
    field::flag(valid_data),
    field::flag(reset),
    field::flag(comms_error),
    field::flag(power_fail),
    field::flag(major_time_error),
    field::flag(minor_time_error),
    field::bits(reserved, 10),
};

constexpr Structure record_status{
    .name = "VornProfileLogRecordStatus",
    .doc = "Status flags of one half-hour profile log record.\n    ",
    .self = {&VornProfileLogRecordStatus},
    .root = Root::self_when_false,
    .fields = status_fields,
};

void setup(Setup& s) {
    s.import_runtime();
    s.require_runtime_api();
    bind_structure_class(s, record_status);
}

}  // namespace

VORN_MODULE(vorn_profile_log_record_status, "vorn_frame_protocol.generated.vorn_profile_log_record_status", setup)

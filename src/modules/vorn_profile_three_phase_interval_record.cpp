// One interval record of a three-phase interval block: a status word, then one
// unsigned 32-bit little-endian value per channel.
#include "vorn/structure.hpp"

namespace {
using namespace vorn;

// Each Name below is one interned string; the field and structure tables refer to them by address.
constinit Name VornProfileThreePhaseIntervalRecord{"VornProfileThreePhaseIntervalRecord"};
constinit Name vorn_profile_three_phase_interval_record_status{"vorn_profile_three_phase_interval_record_status"};
constinit Name VornProfileThreePhaseIntervalRecordStatus{"VornProfileThreePhaseIntervalRecordStatus"};
constinit Name num_channel_data{"num_channel_data"};
constinit Name status{"status"};
constinit Name channel_data{"channel_data"};

// The status word is parsed as a child structure from the status module, two bytes. Then come
// num_channel_data little-endian u32 values, the count taken from the parameter of that name. With
// three channels a record is 2 + 3 * 4 = 14 bytes.
constexpr Field record_fields[] = {
    field::child(status, {&vorn_profile_three_phase_interval_record_status, &VornProfileThreePhaseIntervalRecordStatus}),
    field::values(channel_data, wire::u4le, param_count(num_channel_data)),
};

// Because params lists num_channel_data, a record cannot be read without its channel count. The
// response block passes block_header.num_channel_ids.
constexpr Structure interval_record{
    .name = "VornProfileThreePhaseIntervalRecord",
    .doc = "Three phase profile interval logs are a special type of message in the VORN.\n"
           "    Each response holds a number of records and this defines the shape of one record.\n"
           "    \n"
           "    A record consists of a status plus a number of 4 byte values.\n"
           "    How many values depends on the number of channels, which the block header gives.\n"
           "    \n"
           "    Section 1.1.2 of \"VORN Three Phase Meter Serial Protocol\".\n"
           "    See vorn_profile_three_phase_intervals_block_header.ksy\n"
           "    ",
    .self = {&VornProfileThreePhaseIntervalRecord},
    .root = Root::self_when_false,
    .params = {&num_channel_data},
    .fields = record_fields,
};

void setup(Setup& s) {
    s.import_runtime();
    s.require_runtime_api();
    // The status module must be imported before the class is bound, since the status field's path
    // names it.
    s.import_from("vorn_frame_protocol.generated", 0, {"vorn_profile_three_phase_interval_record_status"});
    bind_structure_class(s, interval_record);
}

}  // namespace

// Registers setup to run when the module is loaded under this dotted name.
VORN_MODULE(vorn_profile_three_phase_interval_record,
            "vorn_frame_protocol.generated.vorn_profile_three_phase_interval_record", setup)

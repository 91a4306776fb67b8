// Stand-in for the generated header of a three-phase interval block, which this
// package does not ship: the block's start time, the interval length, and the
// channel count followed by that many three-byte channel ids; 6 + 3n bytes.
#include "vorn/structure.hpp"

namespace {
using namespace vorn;

constinit Name VornProfileThreePhaseIntervalsBlockHeader{"VornProfileThreePhaseIntervalsBlockHeader"};
constinit Name block_start_time{"block_start_time"};
constinit Name interval_duration{"interval_duration"};
constinit Name num_channel_ids{"num_channel_ids"};
constinit Name channel_ids{"channel_ids"};

constexpr Field block_header_fields[] = {
    field::plain(block_start_time, wire::u4be),
    field::plain(interval_duration, wire::u1),
    field::plain(num_channel_ids, wire::u1),
    field::values(channel_ids, wire::bytes, param_count(num_channel_ids), {3}),
};

constexpr Structure block_header{
    .name = "VornProfileThreePhaseIntervalsBlockHeader",
    .doc = "Header of a three phase intervals block: start time, interval duration\n"
           "    and the ids of its channels.\n"
           "    ",
    .self = {&VornProfileThreePhaseIntervalsBlockHeader},
    .root = Root::self_when_false,
    .fields = block_header_fields,
};

void setup(Setup& s) {
    s.import_runtime();
    s.require_runtime_api();
    bind_structure_class(s, block_header);
}

}  // namespace

VORN_MODULE(vorn_profile_three_phase_intervals_block_header,
            "vorn_frame_protocol.generated.vorn_profile_three_phase_intervals_block_header", setup)

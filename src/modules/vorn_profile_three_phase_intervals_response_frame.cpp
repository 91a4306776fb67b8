// One frame of a meter's answer to a three-phase interval request: block and
// frame numbers with their last-flags, then a piece of block data.
#include "vorn/structure.hpp"

namespace {
using namespace vorn;

constinit Name VornProfileThreePhaseIntervalsResponseFrame{"VornProfileThreePhaseIntervalsResponseFrame"};
constinit Name len_data{"len_data"};
constinit Name block_is_last_flag{"block_is_last_flag"};
constinit Name block_number{"block_number"};
constinit Name frame_is_last_flag{"frame_is_last_flag"};
constinit Name frame_number{"frame_number"};
constinit Name frame_data{"frame_data"};

// Each of the first two bytes holds a one-bit last-flag and then a seven-bit number (0 to 127).
// The block's byte comes first, then the frame's. The rest is len_data - 2 bytes of raw block
// data, so len_data 50 gives 48 data bytes.
constexpr Field response_frame_fields[] = {
    field::flag(block_is_last_flag),
    field::bits(block_number, 7),
    field::flag(frame_is_last_flag),
    field::bits(frame_number, 7),
    field::bytes(frame_data, param_less(len_data, 2)),
};

// len_data is a parameter counting the two number bytes plus the frame data. The caller supplies
// it, and the format byte is not part of it.
constexpr Structure response_frame{
    .name = "VornProfileThreePhaseIntervalsResponseFrame",
    .doc = "Three phase intervals are requested from meters by a profile request.\n"
           "    Responses are returned over a number of frames (messages).\n"
           "    This file defines the shape of one of those frames and it will be\n"
           "    concatenated with others to make up a single block.\n"
           "    We don't include the format byte here as it is in the vorn_data record.\n"
           "    ",
    .self = {&VornProfileThreePhaseIntervalsResponseFrame},
    .root = Root::self_when_false,
    .params = {&len_data},
    .fields = response_frame_fields,
};

void setup(Setup& s) {
    s.import_runtime();
    s.require_runtime_api();
    // With no enum or imports needed, the class is built and bound in one call.
    bind_structure_class(s, response_frame);
}

}  // namespace

VORN_MODULE(vorn_profile_three_phase_intervals_response_frame,
            "vorn_frame_protocol.generated.vorn_profile_three_phase_intervals_response_frame", setup)

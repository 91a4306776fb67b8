// One block of a three-phase interval profile, joined from the data of its
// response frames: a block header, then as many interval records as its length
// allows.
#include "vorn/structure.hpp"

namespace {
using namespace vorn;

constinit Name VornProfileThreePhaseIntervalsResponseBlock{"VornProfileThreePhaseIntervalsResponseBlock"};
constinit Name vorn_profile_three_phase_interval_record{"vorn_profile_three_phase_interval_record"};
constinit Name VornProfileThreePhaseIntervalRecord{"VornProfileThreePhaseIntervalRecord"};
constinit Name vorn_profile_three_phase_intervals_block_header{"vorn_profile_three_phase_intervals_block_header"};
constinit Name VornProfileThreePhaseIntervalsBlockHeader{"VornProfileThreePhaseIntervalsBlockHeader"};
constinit Name len_data{"len_data"};
constinit Name block_header{"block_header"};
constinit Name num_channel_ids{"num_channel_ids"};
constinit Name intervals{"intervals"};
constinit Name num_channel_data{"num_channel_data"};

// Wraps a C long as a new Python int for the arithmetic below.
Ref number(long v) { return own(PyLong_FromLong(v)); }

// (len_data - 6 - n * 3) // (2 + n * 4), n read afresh for each use: the header takes
// 6 + 3n bytes, each record 2 + 4n. Negative when the header does not fit.
Ref record_count(Borrowed self) {
    Ref after_fixed = own(PyNumber_Subtract(get(self, len_data).get(), number(6).get()));
    Ref ids = own(PyNumber_Multiply(get(get(self, block_header), num_channel_ids).get(), number(3).get()));
    Ref after_header = own(PyNumber_Subtract(after_fixed.get(), ids.get()));
    Ref values = own(PyNumber_Multiply(get(get(self, block_header), num_channel_ids).get(), number(4).get()));
    Ref record = own(PyNumber_Add(number(2).get(), values.get()));
    // For example, with len_data 42 and two channels: the header leaves 42 - 6 - 6 = 30 bytes,
    // each record needs 2 + 8 = 10, and 30 // 10 = 3 records. Python floor division drops a
    // partial record, so 35 would also give 3.
    return own(PyNumber_FloorDivide(after_header.get(), record.get()));
}

// The header is read first, because both the record count and each record's num_channel_data come
// from block_header.num_channel_ids.
constexpr Field block_fields[] = {
    field::child(block_header, {&vorn_profile_three_phase_intervals_block_header, &VornProfileThreePhaseIntervalsBlockHeader}),
    field::child_list(intervals, {&vorn_profile_three_phase_interval_record, &VornProfileThreePhaseIntervalRecord},
                      computed_count(record_count), {&block_header, &num_channel_ids}, num_channel_data),
};

// len_data is a parameter: the caller gives the byte length of the joined frame data, and
// record_count reads it from the instance.
constexpr Structure response_block{
    .name = "VornProfileThreePhaseIntervalsResponseBlock",
    .doc = "Three phase intervals are requested from meters by a profile request.\n"
           "    Responses are returned over a number of frames (messages).\n"
           "    A block is made up of the data portion of multiple frames concatenated \n"
           "    together plus a block header.\n"
           "    This file defines the shape of a block.\n"
           "    ",
    .self = {&VornProfileThreePhaseIntervalsResponseBlock},
    .root = Root::self_when_false,
    .params = {&len_data},
    .fields = block_fields,
};

void setup(Setup& s) {
    s.import_runtime();
    s.require_runtime_api();
    // The record and header modules are imported before the class is bound, since the block's
    // field paths name both of them.
    s.import_from("vorn_frame_protocol.generated", 0, {"vorn_profile_three_phase_interval_record"});
    s.import_from("vorn_frame_protocol.generated", 0, {"vorn_profile_three_phase_intervals_block_header"});
    bind_structure_class(s, response_block);
}

}  // namespace

VORN_MODULE(vorn_profile_three_phase_intervals_response_block,
            "vorn_frame_protocol.generated.vorn_profile_three_phase_intervals_response_block", setup)

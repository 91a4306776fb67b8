// Stand-in for the generated data envelope, which this package does not own:
// a length byte, then that many bytes: the record format and the message.
#include "vorn/structure.hpp"

namespace {
using namespace vorn;

constinit Name VornData{"VornData"};
constinit Name RecordFormat{"RecordFormat"};
constinit Name len_data{"len_data"};
constinit Name format{"format"};
constinit Name message{"message"};

// len_data covers the format byte plus the message, so the message is len_data - 1 bytes: len_data
// 20 gives a 19-byte message. format is read as a member of the RecordFormat enum on VornData.
constexpr Field envelope_fields[] = {
    field::plain(len_data, wire::u1),
    field::member(format, wire::u1, {&VornData, &RecordFormat}),
    field::bytes(message, param_less(len_data, 1)),
};

// There are no params, so the envelope is read straight from its length byte.
constexpr Structure envelope{
    .name = "VornData",
    .doc = "Data envelope: the length of what follows, the record format, the message.\n    ",
    .self = {&VornData},
    .root = Root::self_when_false,
    .fields = envelope_fields,
};

void setup(Setup& s) {
    s.import_runtime();
    s.import_enum();
    s.require_runtime_api();
    ClassBuilder cls = structure_class(s, envelope, envelope.name);
    // 0x14 is the three_phase_profile_intervals format, the one a three-phase intervals request is
    // sent with.
    cls.set("RecordFormat", make_enum(s, "RecordFormat", "VornData.RecordFormat",
                                      {{"default", 0x01},
                                       {"event_log", 0x05},
                                       {"profile_log_1", 0x0A},
                                       {"profile_log_2", 0x0B},
                                       {"three_phase_profile_intervals", 0x14}}));
    add_structure_methods(cls, envelope);
    s.bind(envelope.name, cls.create());
}

}  // namespace

VORN_MODULE(vorn_data, "vorn_frame_protocol.generated.vorn_data", setup)

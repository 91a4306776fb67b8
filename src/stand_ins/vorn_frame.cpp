// Stand-in for the generated frame, which this package does not own: a
// fourteen-byte header, the data envelope, and the CRC-16 as it came (the CRC
// is neither computed nor verified).
#include "vorn/structure.hpp"

namespace {
using namespace vorn;

constinit Name VornFrame{"VornFrame"};
constinit Name AckNakCode{"AckNakCode"};
constinit Name vorn_data{"vorn_data"};
constinit Name VornData{"VornData"};
constinit Name seq_num{"seq_num"};
constinit Name ack_nak_code{"ack_nak_code"};
constinit Name frame_length{"frame_length"};
constinit Name source_device_type{"source_device_type"};
constinit Name source_address{"source_address"};
constinit Name destination_device_type{"destination_device_type"};
constinit Name destination_address{"destination_address"};
constinit Name control{"control"};
constinit Name data{"data"};
constinit Name crc16{"crc16"};

// The fixed part is 1 + 1 + 1 + 1 + 4 + 1 + 4 + 1 = 14 bytes. Then comes the envelope, sized by
// its own length byte rather than by frame_length, and then two CRC bytes kept as read.
constexpr Field frame_fields[] = {
    field::plain(seq_num, wire::u1),
    field::member(ack_nak_code, wire::u1, {&VornFrame, &AckNakCode}),
    field::plain(frame_length, wire::u1),  // the whole frame, CRC included
    field::bytes(source_device_type, {1}),
    field::bytes(source_address, {4}),
    field::bytes(destination_device_type, {1}),
    field::bytes(destination_address, {4}),
    field::plain(control, wire::u1),
    field::structure(data, {&vorn_data, &VornData}),
    field::bytes(crc16, {2}),
};

constexpr Structure frame{
    .name = "VornFrame",
    .doc = "One frame of the serial link: addressing, sequence number, acknowledge code,\n"
           "    control field, the data envelope and the CRC-16.\n"
           "    ",
    .self = {&VornFrame},
    .root = Root::self_when_false,
    .fields = frame_fields,
};

void setup(Setup& s) {
    s.import_runtime();
    s.import_enum();
    s.require_runtime_api();
    // vorn_data must be imported before the class is built, since the data field's path names it.
    s.import_from("vorn_frame_protocol.generated", 0, {"vorn_data"});
    ClassBuilder cls = structure_class(s, frame, frame.name);
    // AckNakCode has two members, ack = 0x06 and nak = 0x15. ack_nak_code is read as a member of
    // this enum.
    cls.set("AckNakCode", make_enum(s, "AckNakCode", "VornFrame.AckNakCode", {{"ack", 0x06}, {"nak", 0x15}}));
    add_structure_methods(cls, frame);
    s.bind(frame.name, cls.create());
}

}  // namespace

// Registers the frame module under its generated dotted name.
VORN_MODULE(vorn_frame, "vorn_frame_protocol.generated.vorn_frame", setup)

// Stand-in for the generated frame, which this package does not own: a
// fourteen-byte header, the data envelope, and the CRC-16 as it came (the CRC
// is neither computed nor verified). `frame_length` counts the whole frame.
#include "vorn/structure.hpp"

namespace {
using namespace vorn;

constinit Name VornFrame{"VornFrame"};
constinit Name AckNakCode{"AckNakCode"};
constinit Name vorn_data{"vorn_data"};
constinit Name VornData{"VornData"};
constinit Name len_data{"len_data"};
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

// Header and CRC around the envelope, which is `frame_length - 16` bytes long.
constexpr long kFraming = 16;
// Resolved from the module globals at each read, as `vorn_data.VornData`.
constexpr Path envelope_class{&vorn_data, &VornData};

// Processed in this order by read, write and check. The sizes add up to the fourteen header bytes:
// 1+1+1+1+4+1+4+1. `ack_nak_code` is taken as a member of `VornFrame.AckNakCode`.
constexpr Field header_fields[] = {
    field::plain(seq_num, wire::u1),
    field::member(ack_nak_code, wire::u1, {&VornFrame, &AckNakCode}),
    field::plain(frame_length, wire::u1),
    field::bytes(source_device_type, {1}),
    field::bytes(source_address, {4}),
    field::bytes(destination_device_type, {1}),
    field::bytes(destination_address, {4}),
    field::plain(control, wire::u1),
};

// Kept apart from the header because the CRC follows the envelope, so each method handles it last.
constexpr Field crc_fields[] = {
    field::bytes(crc16, {2}),
};

// Computed with Python subtraction on whatever `frame_length` holds. A `frame_length` of 30 gives
// 14.
Ref envelope_length(Borrowed self) {
    Ref framing = own(PyLong_FromLong(kFraming));
    return own(PyNumber_Subtract(get(self, frame_length).get(), framing.get()));
}

// The envelope is built as `VornData(length, io)` on the frame's own stream and read there. This
// happens between the header and the CRC, so the three parts are taken from consecutive bytes.
Ref read_frame(const Function& fn, PyObject* const* a) {
    Borrowed self = a[0];
    read_fields(fn.globals, self, header_fields);
    Ref cls = resolve(fn.globals, envelope_class);
    Ref length = envelope_length(self);
    Ref io = get(self, names::_io);
    PyObject* args[] = {length.get(), io.get()};
    set(self, data, own(PyObject_Vectorcall(cls.get(), args, 2, nullptr)));
    call_method(get(self, data), names::_read);
    read_fields(fn.globals, self, crc_fields);
    mark_checked(self);
    return none();
}

// Mirrors the read order. After `write_base`, the header goes out, then the envelope through its
// `_write__seq` onto the frame's stream, then the CRC.
Ref write_frame(const Function& fn, PyObject* const* a) {
    Borrowed self = a[0];
    write_base(fn.globals, {&VornFrame}, self, a[1]);
    write_fields(fn.globals, self, header_fields);
    const Method write_envelope(get(self, data), names::_write__seq);
    write_envelope(get(self, names::_io));
    write_fields(fn.globals, self, crc_fields);
    return none();
}

// The envelope's `len_data` must match `frame_length - 16`; a frame length of 30 requires
// `len_data` 14. When `differ` reports a mismatch, a consistency error names the `data` field with
// the actual and expected values.
Ref check_frame(const Function& fn, PyObject* const* a) {
    Borrowed self = a[0];
    check_fields(fn.globals, self, header_fields);
    if (differ(get(get(self, data), len_data), envelope_length(self))) {
        Ref error = consistency_error_class(fn.globals);
        Ref actual = get(get(self, data), len_data);
        raise_consistency_error(error, data.get(), actual, envelope_length(self));
    }
    check_fields(fn.globals, self, crc_fields);
    mark_checked(self);
    return none();
}

// The frame has no instances of its own to fetch, so it only forwards the call to the envelope.
Ref fetch_frame(const Function&, PyObject* const* a) {
    call_method(get(a[0], data), names::_fetch_instances);
    return none();
}

// Only the header fields are listed here. The envelope and CRC are handled by the hand-written
// read, write, check and fetch bodies.
constexpr Structure frame{
    .name = "VornFrame",
    .doc = "One frame of the serial link: addressing, sequence number, acknowledge code,\n"
           "    control field, the data envelope and the CRC-16.\n"
           "    ",
    .self = {&VornFrame},
    .root = Root::self_when_false,
    .fields = header_fields,
    .read = read_frame,
    .write = write_frame,
    .check = check_frame,
    .fetch_instances = fetch_frame,
};

// The `vorn_data` import comes first, so `envelope_class` can be resolved from the globals at read
// time. The `AckNakCode` enum is set on the class before the methods are added and the class is
// created.
void setup(Setup& s) {
    s.import_runtime();
    s.import_enum();
    s.require_runtime_api();
    s.import_from("vorn_frame_protocol.generated", 0, {"vorn_data"});
    ClassBuilder cls = structure_class(s, frame, frame.name);
    cls.set("AckNakCode", make_enum(s, "AckNakCode", "VornFrame.AckNakCode", {{"ack", 0x06}, {"nak", 0x15}}));
    add_structure_methods(cls, frame);
    s.bind(frame.name, cls.create());
}

}  // namespace

// Registers the module under its full package name, with `setup` building its namespace.
VORN_MODULE(vorn_frame, "vorn_frame_protocol.generated.vorn_frame", setup)

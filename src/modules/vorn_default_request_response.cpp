// The default payload (format 0x01): a three-byte object identifier, a
// read/write flag and the bytes of the object. Requests and responses share it.
#include "vorn/structure.hpp"

namespace {
using namespace vorn;

constinit Name VornDefaultRequestResponse{"VornDefaultRequestResponse"};
constinit Name ReadWriteFlags{"ReadWriteFlags"};
constinit Name len_data{"len_data"};
constinit Name object_id{"object_id"};
constinit Name read_write{"read_write"};
constinit Name payload{"payload"};

// The payload is sized by `param_less(len_data, 4)`, where 4 equals the 3 bytes of `object_id`
// plus the 1 byte of `read_write`.
constexpr Field default_fields[] = {
    field::bytes(object_id, {3}),
    field::member(read_write, wire::u1, {&VornDefaultRequestResponse, &ReadWriteFlags}),
    field::bytes(payload, param_less(len_data, 4)),
};

// `len_data` is the structure's one parameter. `vorn_data` constructs this class with
// `len(message)` and a stream over the message.
constexpr Structure default_request_response{
    .name = "VornDefaultRequestResponse",
    .doc = "Default darvel data format (format 0x01) - most messages use this format.\n"
           "    This file defines both the request and the response which are the same shape\n"
           "    except that the payload will generally have a zero length for requests and a\n"
           "    non-zero length for responses.\n"
           "    ",
    .self = {&VornDefaultRequestResponse},
    .root = Root::self_when_false,
    .params = {&len_data},
    .fields = default_fields,
};

// `ReadWriteFlags` is attached before the methods are added and the class is created, so the
// `read_write` field's path to `VornDefaultRequestResponse.ReadWriteFlags` points at the enum.
void setup(Setup& s) {
    s.import_runtime();
    s.import_enum();
    s.require_runtime_api();
    const Structure& d = default_request_response;
    ClassBuilder cls = structure_class(s, d, d.name);
    cls.set("ReadWriteFlags", make_enum(s, "ReadWriteFlags", "VornDefaultRequestResponse.ReadWriteFlags",
                                        {{"read", 0}, {"write", 1}}));
    add_structure_methods(cls, d);
    s.bind(d.name, cls.create());
}

}  // namespace

// Registers the module under its name in the generated package.
VORN_MODULE(vorn_default_request_response, "vorn_frame_protocol.generated.vorn_default_request_response", setup)

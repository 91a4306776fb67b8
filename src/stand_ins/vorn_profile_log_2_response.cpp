// Stand-in for the generated profile log 2 response, which the protocol's own generator
// supplies: the request's time stamp and the records of the generated record module.
#include "../modules/profile_log_2_reading.hpp"

namespace {
using namespace vorn;
using profile_log_2::is_twin_element;
using profile_log_2::records;
using profile_log_2::request_timestamp;

constinit Name VornProfileLog2Response{"VornProfileLog2Response"};
constinit Name vorn_profile_log_2_record{"vorn_profile_log_2_record"};
constinit Name VornProfileLog2Record{"VornProfileLog2Record"};

constexpr Path record_class{&vorn_profile_log_2_record, &VornProfileLog2Record};

// Written and evaluated record by record; the count is the reader's (two or three).
constexpr Field response_fields[] = {
    field::plain(request_timestamp, wire::u4be),
    field::records(records, 0, record_class).unchecked(),
};

Ref read(const Function& fn, PyObject* const* a) {
    profile_log_2::read_response(fn.globals, a[0], record_class);
    return none();
}

constexpr Structure profile_log_2_response{
    .name = "VornProfileLog2Response",
    .doc = "Profile log 2 response: the request's time stamp, then three single-element\n"
           "    or two twin-element records.\n"
           "    ",
    .self = {&VornProfileLog2Response},
    .root = Root::self_when_false,
    .params = {&is_twin_element},
    .fields = response_fields,
    .read = read,
};

void setup(Setup& s) {
    s.import_runtime();
    s.require_runtime_api();
    s.import_from("vorn_frame_protocol.generated", 0, {"vorn_profile_log_2_record"});
    s.bind(profile_log_2_response.name,
           make_structure_class(s, profile_log_2_response, profile_log_2_response.name));
}

}  // namespace

VORN_MODULE(vorn_profile_log_2_response, "vorn_frame_protocol.generated.vorn_profile_log_2_response", setup)

// The answer to a profile log 1 request: the request's time stamp and four
// half-hour records, the first 60 of the response's 80 bytes.
#include "vorn/structure.hpp"

namespace {
using namespace vorn;

// Describes the profile log 1 response as a big-endian 4-byte request time stamp followed by
// exactly four records of the record class. Setup imports the record module first and then binds a
// class built from that description.
constinit Name VornProfileLog1Response{"VornProfileLog1Response"};
constinit Name vorn_profile_log_1_record{"vorn_profile_log_1_record"};
constinit Name VornProfileLog1Record{"VornProfileLog1Record"};
constinit Name request_timestamp{"request_timestamp"};
constinit Name records{"records"};

// The request time stamp is big-endian, while each record's own time stamp is little-endian. The
// count of 4 is fixed, so every response reads four records.
constexpr Field response_fields[] = {
    field::plain(request_timestamp, wire::u4be),
    field::records(records, 4, {&vorn_profile_log_1_record, &VornProfileLog1Record}),
};

constexpr Structure profile_log_1_response{
    .name = "VornProfileLog1Response",
    .doc = "Profile logs are a special type of message in the VORN. The response for\n"
           "    a profile log type 1 request is a fixed 80 bytes that contains 4 x 14 byte\n"
           "    records.\n"
           "    ",
    .self = {&VornProfileLog1Response},
    .root = Root::self_when_false,
    .fields = response_fields,
};

void setup(Setup& s) {
    s.import_runtime();
    s.require_runtime_api();
    s.import_from("vorn_frame_protocol.generated", 0, {"vorn_profile_log_1_record"});
    s.bind(profile_log_1_response.name,
           make_structure_class(s, profile_log_1_response, profile_log_1_response.name));
}

}  // namespace

VORN_MODULE(vorn_profile_log_1_response, "vorn_frame_protocol.generated.vorn_profile_log_1_response", setup)

// One half-hour record of profile log 1: time stamp, status and two import readings.
#include "vorn/structure.hpp"

namespace {
using namespace vorn;

// Declares one half-hour record as an ordered list of wire fields and binds a class built from
// that list. Fields are read in list order: a little-endian 4-byte time stamp, a status structure
// taken from its own module, and then two little-endian 4-byte readings. Setup loads the runtime
// and imports the status module from the generated package, and only then binds the class.
constinit Name VornProfileLog1Record{"VornProfileLog1Record"};
constinit Name vorn_profile_log_record_status{"vorn_profile_log_record_status"};
constinit Name VornProfileLogRecordStatus{"VornProfileLogRecordStatus"};
constinit Name timestamp{"timestamp"};
constinit Name status{"status"};
constinit Name import_a{"import_a"};
constinit Name import_b{"import_b"};

constexpr Field record_fields[] = {
    field::plain(timestamp, wire::u4le),
    field::child(status, {&vorn_profile_log_record_status, &VornProfileLogRecordStatus}),
    field::plain(import_a, wire::u4le),
    field::plain(import_b, wire::u4le),
};

constexpr Structure profile_log_1_record{
    .name = "VornProfileLog1Record",
    .doc = "Profile logs are a special type of message in the VORN. The response for\n"
           "    a profile log type 1 request is a fixed 80 bytes that contains 4 x 14 byte\n"
           "    records. This file defines those records which contain the readings for a\n"
           "    single half hour.\n"
           "    ",
    .self = {&VornProfileLog1Record},
    .root = Root::self_when_false,
    .fields = record_fields,
};

void setup(Setup& s) {
    s.import_runtime();
    s.require_runtime_api();
    // The status field points at this module's name, so the module is imported before the class is
    // bound.
    s.import_from("vorn_frame_protocol.generated", 0, {"vorn_profile_log_record_status"});
    bind_structure_class(s, profile_log_1_record);
}

}  // namespace

VORN_MODULE(vorn_profile_log_1_record, "vorn_frame_protocol.generated.vorn_profile_log_1_record", setup)

// One half-hour record of profile log 2: time stamp, status, three values of element a
// and the voltage, then for a twin-element meter the three values of element b.
#include "vorn/structure.hpp"

namespace {
using namespace vorn;

// Describes a profile log 2 record whose length depends on a parameter, is_twin_element, that is
// supplied when the record is built. A little-endian 4-byte time stamp, a status structure and
// four little-endian 4-byte values are always read. Three more 4-byte values for element b follow
// only when the parameter is true. Setup imports the status module before binding the class.
constinit Name VornProfileLog2Record{"VornProfileLog2Record"};
constinit Name vorn_profile_log_record_status{"vorn_profile_log_record_status"};
constinit Name VornProfileLogRecordStatus{"VornProfileLogRecordStatus"};
constinit Name is_twin_element{"is_twin_element"};
constinit Name timestamp{"timestamp"};
constinit Name status{"status"};
constinit Name active_export_a{"active_export_a"};
constinit Name reactive_import_a{"reactive_import_a"};
constinit Name reactive_export_a{"reactive_export_a"};
constinit Name voltage{"voltage"};
constinit Name active_export_b{"active_export_b"};
constinit Name reactive_import_b{"reactive_import_b"};
constinit Name reactive_export_b{"reactive_export_b"};

// True exactly when is_twin_element is truthy, and it gates each of the three element b fields.
constexpr When twin = when::truth_of(is_twin_element);

// The three twin fields add 12 bytes, which matches the doc's 34-byte twin record against the
// 22-byte single one: 34 - 22 = 12 = 3 x 4.
constexpr Field record_fields[] = {
    field::plain(timestamp, wire::u4le),
    field::child(status, {&vorn_profile_log_record_status, &VornProfileLogRecordStatus}),
    field::plain(active_export_a, wire::u4le),
    field::plain(reactive_import_a, wire::u4le),
    field::plain(reactive_export_a, wire::u4le),
    field::plain(voltage, wire::u4le),
    field::plain(active_export_b, wire::u4le).only_when(twin),
    field::plain(reactive_import_b, wire::u4le).only_when(twin),
    field::plain(reactive_export_b, wire::u4le).only_when(twin),
};

// Listing is_twin_element among the params is what gives the twin condition a value to test.
constexpr Structure profile_log_2_record{
    .name = "VornProfileLog2Record",
    .doc = "Profile logs are a special type of message in the VORN. The response for\n"
           "    a profile log type 2 request can take one of 2 forms depending on if the\n"
           "    meter is twin element or not. Both will return 80 bytes however:\n"
           "    single elements return 3 x 22 byte records for 3 x half hourly periods\n"
           "    twin elements return 2 x 34 byte records for 2 x half hourly periods\n"
           "    ",
    .self = {&VornProfileLog2Record},
    .root = Root::self_when_false,
    .params = {&is_twin_element},
    .fields = record_fields,
};

void setup(Setup& s) {
    s.import_runtime();
    s.require_runtime_api();
    s.import_from("vorn_frame_protocol.generated", 0, {"vorn_profile_log_record_status"});
    bind_structure_class(s, profile_log_2_record);
}

}  // namespace

VORN_MODULE(vorn_profile_log_2_record, "vorn_frame_protocol.generated.vorn_profile_log_2_record", setup)

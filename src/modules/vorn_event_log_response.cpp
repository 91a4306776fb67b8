// The event-log response: an object identifier, a read/write flag and the ten
// six-byte entries of one range of a meter's event log.
#include "vorn/structure.hpp"

namespace {
using namespace vorn;

constinit Name VornEventLogResponse{"VornEventLogResponse"};
constinit Name EventIdType{"EventIdType"};
constinit Name ReadWriteFlags{"ReadWriteFlags"};
constinit Name EventRec{"EventRec"};
constinit Name object_id{"object_id"};
constinit Name read_write{"read_write"};
constinit Name events{"events"};
constinit Name timestamp{"timestamp"};
constinit Name event_id{"event_id"};
constinit Name event_set{"event_set"};

// Each entry is a little-endian 4-byte timestamp, a 1-byte identifier taken as an `EventIdType`
// member, and a 1-byte set: 6 bytes in all.
constexpr Field event_fields[] = {
    field::plain(timestamp, wire::u4le),
    field::member(event_id, wire::u1, {&VornEventLogResponse, &EventIdType}),
    field::plain(event_set, wire::u1),
};

// A nested record reached through the path `VornEventLogResponse.EventRec`. Unlike the outer
// structure, its root setting is `as_given`.
constexpr Structure event_rec{
    .name = "EventRec",
    .doc = nullptr,
    .self = {&VornEventLogResponse, &EventRec},
    .root = Root::as_given,
    .fields = event_fields,
};

// Three identifier bytes, one flag byte and ten 6-byte `EventRec` entries make 64 bytes per
// response.
constexpr Field response_fields[] = {
    field::bytes(object_id, {3}),
    field::member(read_write, wire::u1, {&VornEventLogResponse, &ReadWriteFlags}),
    field::children(events, 10, {&VornEventLogResponse, &EventRec}),
};

constexpr Structure event_log_response{
    .name = "VornEventLogResponse",
    .doc = "Event log response - 10 event entries.\n"
           "    ",
    .self = {&VornEventLogResponse},
    .root = Root::self_when_false,
    .fields = response_fields,
};

// The protocol's event identifiers, in ascending value order; the gaps are the protocol's.
std::vector<EnumMember> event_ids() {
    // Every value is distinct and the list runs in ascending order. A name that occurs in both
    // groups carries a `_2` suffix the second time, since member names of one enum must all
    // differ. Names are kept exactly as spelled here because they become the enum's member names.
    return {
        {"bm_over_current", 1},
        {"bm_faulty_contactor", 2},
        {"bm_reverse_energy_detect", 3},
        {"bm_terminal_cover_removed", 4},
        {"bm_watchdog_reset", 5},
        {"bm_nv_write_exceeded", 6},
        {"bm_metrology_error", 7},
        {"bm_memory_error", 8},
        {"bm_module_removed", 9},
        {"bm_magnetic_fraud", 10},
        {"bm_non_legal_time", 11},
        {"bm_spad_1_write", 15},
        {"bm_spad_2_write", 16},
        {"dsp_error", 17},
        {"bm_comms_error", 18},
        {"gw_comms_error", 19},
        {"pf_tag_1_error", 20},
        {"pf_tag_2_error", 21},
        {"spare_0020", 22},
        {"spare_0040", 23},
        {"spare_0080", 24},
        {"non_legal_time", 25},
        {"memory_type", 26},
        {"memory_error", 27},
        {"watchdog_reset", 28},
        {"sw_image_wdog", 29},
        {"sw_image_hes_previous", 30},
        {"sw_image_applied", 31},
        {"sw_image_bad", 32},
        {"event_power_up", 33},
        {"event_power_dn", 34},
        {"event_image_received", 35},
        {"event_log_reset_id", 36},
        {"event_image_error", 37},
        {"daily_log_snapshot", 38},
        {"billing_log_snapshot", 39},
        {"do_bind_command", 40},
        {"do_unbind_command", 41},
        {"new_image_applied", 42},
        {"watchdog_image_applied", 43},
        {"previous_image_applied", 44},
        {"hes_msg_pending", 61},
        {"sm_comms_error", 62},
        {"wan_comms_error", 63},
        {"han_comms_error_gas", 64},
        {"han_comms_error_ihu", 65},
        {"han_api_not_responding", 66},
        {"spare_0040_2", 67},
        {"spare_0080_2", 68},
        {"non_legal_time_2", 69},
        {"memory_type_2", 70},
        {"memory_error_2", 71},
        {"watchdog_reset_2", 72},
        {"sw_image_wdog_2", 73},
        {"sw_image_hes_previous_2", 74},
        {"sw_image_applied_2", 75},
        {"sw_image_bad_2", 76},
        {"event_image_received_2", 77},
        {"event_log_reset_id_2", 78},
        {"han_device_joined", 80},
        {"han_device_left", 81},
        {"invalid_wan_message", 83},
        {"event_power_up_2", 84},
        {"event_power_down", 85},
        {"last_gasp_sent_to_hes", 86},
        {"alarm_sent_to_hes", 87},
        {"event_image_error_2", 88},
        {"gw_do_unbind_command", 89},
        {"gw_do_bind_command", 90},
        {"gw_new_image_applied", 91},
        {"gw_watchdog_image_applied", 92},
        {"gw_previous_image_applied", 93},
        {"gsm_reset_no_connection", 94},
        {"status_word_reset", 95},
        {"zigbee_get_sw_ver_err", 96},
        {"zigbee_send_mac_link_err", 97},
        {"zigbee_shutodwn_err", 98},
        {"zigbee_active_image_err", 99},
        {"listening_socket_aborted", 104},
        {"auto_roaming_disable", 105},
    };
}

// Both enums and `EventRec` become attributes of the class before it is created. The fields find
// them through the paths `VornEventLogResponse.EventIdType`, `VornEventLogResponse.ReadWriteFlags`
// and `VornEventLogResponse.EventRec`.
void setup(Setup& s) {
    s.import_runtime();
    s.import_enum();
    s.require_runtime_api();
    const Structure& r = event_log_response;
    ClassBuilder cls = structure_class(s, r, r.name);
    cls.set("EventIdType", make_enum(s, "EventIdType", "VornEventLogResponse.EventIdType", event_ids()));
    cls.set("ReadWriteFlags",
            make_enum(s, "ReadWriteFlags", "VornEventLogResponse.ReadWriteFlags", {{"read", 0}, {"write", 1}}));
    add_structure_methods(cls, r);
    // `EventRec` is given its dotted qualified name and set after the outer methods are added;
    // `events` reads ten instances of it.
    cls.set("EventRec", make_structure_class(s, event_rec, "VornEventLogResponse.EventRec"));
    s.bind(r.name, cls.create());
}

}  // namespace

// Registers the module under its name in the generated package; `vorn_data` imports
// `VornEventLogResponse` from it.
VORN_MODULE(vorn_event_log_response, "vorn_frame_protocol.generated.vorn_event_log_response", setup)

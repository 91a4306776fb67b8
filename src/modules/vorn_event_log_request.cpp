// The event-log request (format 0x05): an object identifier and the index of
// the range of log entries asked for.
#include "vorn/structure.hpp"

namespace {
using namespace vorn;

constinit Name VornEventLogRequest{"VornEventLogRequest"};
constinit Name object_id{"object_id"};
constinit Name log_idx{"log_idx"};

constexpr Field request_fields[] = {
    field::bytes(object_id, {3}),
    field::plain(log_idx, wire::u1),
};

constexpr Structure event_log_request{
    .name = "VornEventLogRequest",
    .doc = "Event log format (format 0x05). Like default except the read_write field\n"
           "    becomes an index from 0 - 9 to ranges of log entries. When building the\n"
           "    wrapping VornData be sure to set format and read_write properly.\n"
           "    ",
    .self = {&VornEventLogRequest},
    .root = Root::self_when_false,
    .fields = request_fields,
};

void setup(Setup& s) {
    s.import_runtime();
    s.require_runtime_api();
    bind_structure_class(s, event_log_request);
}

}  // namespace

VORN_MODULE(vorn_event_log_request, "vorn_frame_protocol.generated.vorn_event_log_request", setup)

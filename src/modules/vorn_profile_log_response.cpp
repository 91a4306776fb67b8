// The generic profile log response: a time stamp and, when the envelope's length is
// above 5, the 80 undecoded bytes of the log.
#include "vorn/structure.hpp"

namespace {
using namespace vorn;

constinit Name VornProfileLogResponse{"VornProfileLogResponse"};
constinit Name len_data{"len_data"};
constinit Name timestamp{"timestamp"};
constinit Name payload{"payload"};

constexpr When has_payload = when::greater(len_data, 5);

constexpr Field response_fields[] = {
    field::plain(timestamp, wire::u4le),
    field::bytes(payload, {80}).only_when(has_payload),
};

// Nothing to evaluate, but the condition is tested all the same.
Ref fetch_instances(const Function&, PyObject* const* a) {
    holds(a[0], has_payload);
    return none();
}

constexpr Structure profile_log_response{
    .name = "VornProfileLogResponse",
    .doc = "Profile log response for profile logs 1 and 2.",
    .self = {&VornProfileLogResponse},
    .root = Root::self_when_false,
    .params = {&len_data},
    .fields = response_fields,
    .fetch_instances = fetch_instances,
};

void setup(Setup& s) {
    s.import_runtime();
    s.require_runtime_api();
    bind_structure_class(s, profile_log_response);
}

}  // namespace

VORN_MODULE(vorn_profile_log_response, "vorn_frame_protocol.generated.vorn_profile_log_response", setup)

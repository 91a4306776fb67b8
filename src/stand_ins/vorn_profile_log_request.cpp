// Stand-in for the generated profile log request, which the protocol's own generator
// supplies: the time stamp asked for, seconds since the protocol's epoch.
#include "vorn/structure.hpp"

namespace {
using namespace vorn;

constinit Name VornProfileLogRequest{"VornProfileLogRequest"};
constinit Name timestamp{"timestamp"};

constexpr Field request_fields[] = {
    field::plain(timestamp, wire::u4be),
};

constexpr Structure profile_log_request{
    .name = "VornProfileLogRequest",
    .doc = "Profile log request: the time stamp of the first half hour asked for.\n    ",
    .self = {&VornProfileLogRequest},
    .root = Root::self_when_false,
    .fields = request_fields,
};

void setup(Setup& s) {
    s.import_runtime();
    s.require_runtime_api();
    bind_structure_class(s, profile_log_request);
}

}  // namespace

VORN_MODULE(vorn_profile_log_request, "vorn_frame_protocol.generated.vorn_profile_log_request", setup)

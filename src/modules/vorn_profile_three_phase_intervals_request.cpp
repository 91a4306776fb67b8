// The request for a three-phase meter's interval profile: a profile number, a
// start and an end time, and four trailing bytes, sent with record format 0x14.
#include "vorn/structure.hpp"

namespace {
using namespace vorn;

constinit Name VornProfileThreePhaseIntervalsRequest{"VornProfileThreePhaseIntervalsRequest"};
constinit Name ProfileNumber{"ProfileNumber"};
constinit Name profile_number{"profile_number"};
constinit Name start_time{"start_time"};
constinit Name end_time{"end_time"};
constinit Name trailing_fixed{"trailing_fixed"};

// The layout is 1 + 4 + 4 + 4 = 13 bytes, with both times big-endian. profile_number is read as a
// member of this class's ProfileNumber enum, and trailing_fixed is kept as raw bytes.
constexpr Field request_fields[] = {
    field::member(profile_number, wire::u1, {&VornProfileThreePhaseIntervalsRequest, &ProfileNumber}),
    field::plain(start_time, wire::u4be),
    field::plain(end_time, wire::u4be),
    field::bytes(trailing_fixed, {4}),
};

// There are no params, so a request is read on its own. The 0x14 format byte belongs to the
// envelope, not to these fields.
constexpr Structure intervals_request{
    .name = "VornProfileThreePhaseIntervalsRequest",
    .doc = "Define the request for three phase intervals profile.\n"
           "    \n"
           "    NOTE: the format byte should be set to 0x14 and this is handled in vorn_data.ksy.\n"
           "    \n"
           "    Section 2.1.1 \"Three Phase Profile Interval Request\" of the VORN meter serial protocol.\n"
           "    See vorn_data.ksy\n"
           "    ",
    .self = {&VornProfileThreePhaseIntervalsRequest},
    .root = Root::self_when_false,
    .fields = request_fields,
};

void setup(Setup& s) {
    s.import_runtime();
    s.import_enum();
    s.require_runtime_api();
    const Structure& r = intervals_request;
    // The class is built by hand rather than through bind_structure_class. That way the nested
    // ProfileNumber enum can be set on it before its methods are added and it is created.
    ClassBuilder cls = structure_class(s, r, r.name);
    // The members are profile_0 = 0, profile_1 = 1 and reset = 255.
    cls.set("ProfileNumber", make_enum(s, "ProfileNumber", "VornProfileThreePhaseIntervalsRequest.ProfileNumber",
                                       {{"profile_0", 0}, {"profile_1", 1}, {"reset", 255}}));
    add_structure_methods(cls, r);
    // The finished class is bound under its own name, "VornProfileThreePhaseIntervalsRequest".
    s.bind(r.name, cls.create());
}

}  // namespace

VORN_MODULE(vorn_profile_three_phase_intervals_request,
            "vorn_frame_protocol.generated.vorn_profile_three_phase_intervals_request", setup)

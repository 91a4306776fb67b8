#pragma once
// How a profile log 2 response is read: the request's time stamp, big-endian, then two
// records of a twin-element meter or three of a single-element one, each built with the
// response's `is_twin_element` and stream. Shared by the response and its generated base.
#include "vorn/structure.hpp"

namespace vorn::profile_log_2 {

inline constinit Name is_twin_element{"is_twin_element"};
inline constinit Name request_timestamp{"request_timestamp"};
inline constinit Name records{"records"};

inline void read_response(Borrowed globals, Borrowed self, const Path& record_class) {
    set(self, request_timestamp, call_method(get(self, names::_io), names::read_u4be));
    set(self, records, own(PyList_New(0)));
    const int count = truth(get(self, is_twin_element)) ? 2 : 3;
    for (int i = 0; i < count; ++i) {
        Ref cls = resolve(globals, record_class);
        Ref twin = get(self, is_twin_element);
        Ref io = get(self, names::_io);
        PyObject* args[] = {twin.get(), io.get()};
        Ref record = own(PyObject_Vectorcall(cls.get(), args, 2, nullptr));
        call_method(record, names::_read);
        call_method(get(self, records), names::append, record);
    }
    mark_checked(self);
}

}  // namespace vorn::profile_log_2

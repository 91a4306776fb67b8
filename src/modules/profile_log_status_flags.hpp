#pragma once
// The six flags of a half-hour profile log record's status, in the order in which the
// status stores and its text form shows them.
#include "vorn/names.hpp"

namespace profile_log_status {
using vorn::Name;

inline constinit Name valid_data{"valid_data"};
inline constinit Name reset{"reset"};
inline constinit Name comms_error{"comms_error"};
inline constinit Name power_fail{"power_fail"};
inline constinit Name major_time_error{"major_time_error"};
inline constinit Name minor_time_error{"minor_time_error"};

}  // namespace profile_log_status

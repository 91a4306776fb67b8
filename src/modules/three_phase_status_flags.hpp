#pragma once
// The nine flags of a three-phase interval record's status word, in the order in
// which the status stores and its text form shows them.
#include "vorn/names.hpp"

namespace three_phase_status {
using vorn::Name;

inline constinit Name valid_data{"valid_data"};
inline constinit Name power_fail{"power_fail"};
inline constinit Name phase_1_voltage_failure{"phase_1_voltage_failure"};
inline constinit Name phase_2_voltage_failure{"phase_2_voltage_failure"};
inline constinit Name phase_3_voltage_failure{"phase_3_voltage_failure"};
inline constinit Name security_access{"security_access"};
inline constinit Name md_reset{"md_reset"};
inline constinit Name time_update{"time_update"};
inline constinit Name log_reset{"log_reset"};

}  // namespace three_phase_status

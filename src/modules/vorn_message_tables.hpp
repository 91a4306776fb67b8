/*
 * Supplies the data from which vorn_message builds its nested enumerations and its dispatch by
 * object identifier. Each enumeration is a function that returns fresh name/value pairs, some
 * written out and some generated by loops; object_id_type() yields 213 members in ascending value,
 * an order the module's binary search relies on. Record numbers the 25 record classes by position
 * and record_names spells the same classes, so vorn_message can index its record array by a Record
 * and check that array against these names at compile time. dispatch_chain pairs ObjectIdType
 * member names with the record each selects, in the order the cases are tried, and the asserts at
 * the end pin its shape and per-record counts.
 */
#pragma once
// Data tables of the vorn_message module: the members of its seven
// enumerations and the object-identifier dispatch chain.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vorn/module.hpp"

namespace vorn::message_tables {

using vorn::EnumMember;

// Object identifiers in declaration order (ascending value).
inline std::vector<EnumMember> object_id_type() {
    // Values must stay strictly ascending: build_object_ids copies them as they stand and
    // case_of_member binary-searches them, so a new member goes in at its value's place, whether
    // among these 58 or in the list appended below.
    std::vector<EnumMember> m = {
        {"firmware_version", 0x000201},
        {"three_phase_hardware_configuration", 0x000503},
        {"instantaneous_active_power", 0x010700},
        {"three_phase_total_active_import", 0x010800},
        {"three_phase_total_active_export", 0x020800},
        {"instantaneous_reactive_power", 0x030700},
        {"three_phase_total_reactive_import", 0x030800},
        {"three_phase_total_reactive_export", 0x040800},
        {"three_phase_total_apparent_import", 0x090800},
        {"instantaneous_current", 0x0B0700},
        {"average_current", 0x0B1800},
        {"instantaneous_voltage", 0x0C0700},
        {"average_voltage", 0x0C1800},
        {"tariff_time_switch_element_a_or_single", 0x0D0000},
        {"tariff_time_switch_element_b", 0x0D00FF},
        {"instantaneous_power_factor", 0x0D0700},
        {"instantaneous_frequency", 0x0E0700},
        {"average_frequency", 0x0E1800},
        {"three_phase_total_apparent_export", 0x100800},
        {"element_a_instantaneous_active_power_import", 0x150700},
        {"three_phase_instantaneous_voltage_l1", 0x200700},
        {"element_b_instantaneous_active_power_import", 0x290700},
        {"three_phase_instantaneous_voltage_l2", 0x340700},
        {"three_phase_instantaneous_voltage_l3", 0x480700},
        {"serial", 0x600100},
        {"hardware_version", 0x608000},
        {"time", 0x800800},
        {"three_phase_read", 0xD7060A},
        {"three_phase_initiate_read", 0xD70A0C},
        {"active_import_demand", 0xD79600},
        {"active_export_demand", 0xD79601},
        {"reactive_import_demand", 0xD79602},
        {"reactive_export_demand", 0xD79603},
        {"reactive_energy_quadrant_1_demand", 0xD79604},
        {"reactive_energy_quadrant_2_demand", 0xD79605},
        {"reactive_energy_quadrant_3_demand", 0xD79606},
        {"reactive_energy_quadrant_4_demand", 0xD79607},
        {"three_phase_serial", 0xD7FF10},
        {"prepay_balance", 0xFFC802},
        {"prepay_token_send", 0xFFC803},
        {"tariff_active_prepayment_emergency_credit", 0xFFC805},
        {"tariff_active_prepayment_ecredit_availability", 0xFFC806},
        {"tariff_active_prepayment_debt_recovery_rate", 0xFFC807},
        {"tariff_future_prepayment_emergency_credit", 0xFFC808},
        {"tariff_future_prepayment_ecredit_availability", 0xFFC809},
        {"tariff_future_prepayment_debt_recovery_rate", 0xFFC80A},
        {"monetary_info_transaction_count", 0xFFC83E},
        {"monetary_info_transaction_details", 0xFFC840},
        {"tariff_active_gas", 0xFFC964},
        {"tariff_future_gas", 0xFFC965},
        {"tariff_future_element_b_tou_rate_1", 0xFFF601},
        {"tariff_future_element_b_tou_rate_2", 0xFFF602},
        {"tariff_future_element_b_tou_rate_3", 0xFFF603},
        {"tariff_future_element_b_tou_rate_4", 0xFFF604},
        {"tariff_active_element_b_tou_rate_1", 0xFFF701},
        {"tariff_active_element_b_tou_rate_2", 0xFFF702},
        {"tariff_active_element_b_tou_rate_3", 0xFFF703},
        {"tariff_active_element_b_tou_rate_4", 0xFFF704},
    };
    // 58 members named here, 128 block-rate members from the loops and 27 appended after them give
    // 213.
    m.reserve(213);
    // Block-rate tariffs, future set then active set: block B, rate R (1..8)
    // has the value base + 8*(B-1) + (R-1), blocks outer, rates inner.
    struct Group { const char* set; long long base; };
    // Future values run from 0xFFF801 to 0xFFF840 and active ones from 0xFFF901 to 0xFFF940. Both
    // ranges lie above the last member before them (0xFFF704) and below the first after them
    // (0xFFFD1D), so the ascending order holds.
    for (const Group g : {Group{"future", 0xFFF801}, Group{"active", 0xFFF901}}) {
        // Eight blocks of eight rates: 64 members per set, 128 for both sets.
        for (int b = 1; b <= 8; ++b) {
            // With blocks outer and rates inner, the 64 values of a set are consecutive: future
            // block 3 rate 5 is 0xFFF801 + 16 + 4 = 0xFFF815.
            for (int r = 1; r <= 8; ++r) {
                // The name carries both numbers, giving tariff_future_block_3_rate_5 for that
                // value; the dispatch chain refers to these names, so they must match its entries
                // letter for letter.
                m.push_back({std::string("tariff_") + g.set + "_block_" + std::to_string(b) +
                                 "_rate_" + std::to_string(r),
                             g.base + 8 * (b - 1) + (r - 1)});
            }
        }
    }
    // All of these lie above 0xFFF940 and ascend among themselves.
    m.insert(m.end(), {
        {"csq_net_op", 0xFFFD1D},
        {"daylight_savings_correction_flag", 0xFFFF0B},
        {"decimal_places_displayed_in_energy_registers", 0xFFFF0C},
        {"prepay_enabled_flag", 0xFFFF0D},
        {"prepay_no_debt_recovery_when_emergency_credit_flag", 0xFFFF0E},
        {"prepay_no_standing_charge_when_power_fail_flag", 0xFFFF0F},
        {"backlight", 0xFFFF10},
        {"load_switch", 0xFFFF11},
        {"tariff_active_threshold_values", 0xFFFF1E},
        {"tariff_future_threshold_values", 0xFFFF1F},
        {"tariff_active_threshold_mask", 0xFFFF20},
        {"tariff_future_threshold_mask", 0xFFFF21},
        {"tariff_active_standing_charge", 0xFFFF22},
        {"tariff_future_standing_charge", 0xFFFF23},
        {"tariff_future_activation_datetime", 0xFFFF24},
        {"tariff_active_tou_rate", 0xFFFF2B},
        {"tariff_active_block_rate", 0xFFFF2C},
        {"tariff_active_price_index_current", 0xFFFF2D},
        {"tariff_active_price", 0xFFFF2E},
        {"event_log", 0xFFFF49},
        {"tariff_active_element_b_tou_rate", 0xFFFF4B},
        {"tariff_active_element_b_price_index_current", 0xFFFF4C},
        {"tariff_active_element_b_price", 0xFFFF4D},
        {"tariff_active_tou_flag", 0xFFFF4E},
        {"tariff_future_tou_flag", 0xFFFF4F},
        {"read_element_b", 0xFFFFF8},
        {"read_element_a", 0xFFFFFC},
    });
    // Returned by value, so each call builds a new vector; setup calls this for the enumeration,
    // and build_object_ids calls it again.
    return m;
}

// The byte 0 is sunday, counting up to saturday at 6; TimeRec's day_of_week byte becomes one of
// these.
inline std::vector<EnumMember> day_of_week_type() {
    return {
        {"sunday", 0x00},
        {"monday", 0x01},
        {"tuesday", 0x02},
        {"wednesday", 0x03},
        {"thursday", 0x04},
        {"friday", 0x05},
        {"saturday", 0x06},
    };
}

// Only 0 and 1, since ThreePhaseHardwareConfigurationRec reads meter_type as a single bit.
inline std::vector<EnumMember> three_phase_meter_type() {
    return {
        {"kv_ct_operated", 0x00},
        {"jw_whole_current", 0x01},
    };
}

// One off value, thirty timed values and three fixed settings: 1 + 30 + 3 = 34 members, the size
// reserved below.
inline std::vector<EnumMember> backlight_setting_type() {
    std::vector<EnumMember> m = {{"normal_sp_or_always_off_3p", 0x00}};
    m.reserve(34);
    // Three-phase backlight off after N seconds, N = 1..30.
    for (int n = 1; n <= 30; ++n) {
        // For n = 5 the name is n5_seconds_turn_off_3p, with the value 5.
        std::string name = "n";
        name += std::to_string(n);
        name += "_seconds_turn_off_3p";
        // The values 1 to 30 fall between the first member's 0 and the 0x66 below, so values stay
        // distinct and ascending.
        m.push_back({std::move(name), n});
    }
    // 0x66, 0x77 and 0xFF all fit in the one byte that BacklightRec reads.
    m.insert(m.end(), {
        {"always_off_sp", 0x66},
        {"always_on_sp", 0x77},
        {"always_on_3p", 0xFF},
    });
    return m;
}

// Read as one bit by ThreePhaseHardwareConfigurationRec, so only 0 and 1.
inline std::vector<EnumMember> three_phase_middle_output() {
    return {
        {"auxiliary_relay_fitted", 0x00},
        {"pulse_output_fitted", 0x01},
    };
}

// Values that fit the one-byte setting of LoadSwitchRec.
inline std::vector<EnumMember> load_switch_setting_type() {
    return {
        {"normal_button_always", 0x00},
        {"no_button_prepay_mode", 0x66},
        {"no_button_credit_mode", 0x77},
        {"never_button_required", 0x88},
    };
}

// Shared by the six one-bit fitted fields of ThreePhaseHardwareConfigurationRec.
inline std::vector<EnumMember> three_phase_fitted_flag() {
    return {
        {"not_fitted", 0x00},
        {"fitted", 0x01},
    };
}

// Record classes in the order they are defined in the VornMessage class body.
enum class Record : std::uint8_t {
    // Each enumerator's value is a position in record_names and in vorn_message's records array.
    // That array is checked against record_names name by name, while the enumerators themselves
    // are checked at only three positions by the asserts at the end of this file, so a reorder
    // must change all three lists together.
    MonetaryInfoTransactionCountRec,
    ThreePhaseInstantaneousVoltageL1Rec,
    SerialRec,
    PrepayBalanceRec,
    ReadingRec,
    PrepayTokenSendRec,
    U1ValueRec,
    ThreePhaseHardwareConfigurationRec,
    LoadSwitchRec,
    MonetaryInfoTransactionDetailsRec,
    CsqNetOpRec,
    TariffThresholdMaskRec,
    ThreePhaseInstantaneousVoltageL3Rec,
    FlagRec,
    InstantaneousVoltageRec,
    // The one record whose reading, writing and checks are hand-written in vorn_message.
    FirmwareRec,
    ThreePhaseInstantaneousVoltageL2Rec,
    U4leValueRec,
    HardwareRec,
    BacklightRec,
    TariffTimeSwitchSettingsRec,
    TariffThresholdValuesRec,
    TimeRec,
    // The fallback record: it must never appear in the chain, and any member without a case
    // selects it.
    DefaultRec,
    InstantaneousActivePowerRec,
};

// The same names in the same order as Record; the array size of 25 fixes the count.
inline constexpr std::array<std::string_view, 25> record_names = {
    "MonetaryInfoTransactionCountRec",
    "ThreePhaseInstantaneousVoltageL1Rec",
    "SerialRec",
    "PrepayBalanceRec",
    "ReadingRec",
    "PrepayTokenSendRec",
    "U1ValueRec",
    "ThreePhaseHardwareConfigurationRec",
    "LoadSwitchRec",
    "MonetaryInfoTransactionDetailsRec",
    "CsqNetOpRec",
    "TariffThresholdMaskRec",
    "ThreePhaseInstantaneousVoltageL3Rec",
    "FlagRec",
    "InstantaneousVoltageRec",
    "FirmwareRec",
    "ThreePhaseInstantaneousVoltageL2Rec",
    "U4leValueRec",
    "HardwareRec",
    "BacklightRec",
    "TariffTimeSwitchSettingsRec",
    "TariffThresholdValuesRec",
    "TimeRec",
    "DefaultRec",
    "InstantaneousActivePowerRec",
};

// One dispatch case: the member it names and the record it selects.
struct Case {
    // Must equal the name of a member built by object_id_type(); that is checked only when the
    // module is set up, not at compile time.
    std::string_view object_id;
    // Any record except DefaultRec.
    Record record;
};

// Cases tested in this order by _read, _fetch_instances, _write__seq and
// _check; an identifier matching none of them falls to DefaultRec.
inline constexpr std::array<Case, 193> dispatch_chain = {{
    Case{"element_b_instantaneous_active_power_import", Record::InstantaneousActivePowerRec},
    Case{"tariff_active_block_7_rate_5", Record::U4leValueRec},
    Case{"tariff_active_block_6_rate_5", Record::U4leValueRec},
    Case{"tariff_future_block_6_rate_3", Record::U4leValueRec},
    Case{"tariff_future_block_5_rate_7", Record::U4leValueRec},
    Case{"tariff_future_block_3_rate_4", Record::U4leValueRec},
    Case{"tariff_active_element_b_tou_rate_3", Record::U4leValueRec},
    Case{"tariff_future_block_4_rate_5", Record::U4leValueRec},
    Case{"element_a_instantaneous_active_power_import", Record::InstantaneousActivePowerRec},
    Case{"tariff_future_block_8_rate_6", Record::U4leValueRec},
    Case{"tariff_active_threshold_values", Record::TariffThresholdValuesRec},
    Case{"tariff_active_block_7_rate_3", Record::U4leValueRec},
    Case{"tariff_active_block_1_rate_4", Record::U4leValueRec},
    Case{"three_phase_total_apparent_import", Record::U4leValueRec},
    Case{"tariff_active_block_7_rate_2", Record::U4leValueRec},
    Case{"tariff_active_block_8_rate_4", Record::U4leValueRec},
    Case{"tariff_future_block_7_rate_3", Record::U4leValueRec},
    Case{"tariff_active_block_5_rate_7", Record::U4leValueRec},
    Case{"tariff_future_block_3_rate_3", Record::U4leValueRec},
    Case{"instantaneous_active_power", Record::InstantaneousActivePowerRec},
    Case{"tariff_active_block_5_rate_8", Record::U4leValueRec},
    Case{"tariff_active_block_3_rate_3", Record::U4leValueRec},
    Case{"tariff_active_prepayment_ecredit_availability", Record::U4leValueRec},
    Case{"tariff_future_block_1_rate_4", Record::U4leValueRec},
    Case{"tariff_active_block_1_rate_8", Record::U4leValueRec},
    Case{"tariff_active_block_8_rate_6", Record::U4leValueRec},
    Case{"tariff_future_block_1_rate_2", Record::U4leValueRec},
    Case{"tariff_future_element_b_tou_rate_1", Record::U4leValueRec},
    Case{"tariff_active_block_3_rate_8", Record::U4leValueRec},
    Case{"three_phase_instantaneous_voltage_l3", Record::ThreePhaseInstantaneousVoltageL3Rec},
    Case{"tariff_active_block_6_rate_3", Record::U4leValueRec},
    Case{"tariff_future_block_8_rate_1", Record::U4leValueRec},
    Case{"tariff_active_element_b_price_index_current", Record::U1ValueRec},
    Case{"tariff_active_block_2_rate_2", Record::U4leValueRec},
    Case{"daylight_savings_correction_flag", Record::FlagRec},
    Case{"tariff_active_prepayment_emergency_credit", Record::U4leValueRec},
    Case{"tariff_future_block_7_rate_7", Record::U4leValueRec},
    Case{"tariff_future_activation_datetime", Record::U4leValueRec},
    Case{"tariff_future_block_2_rate_1", Record::U4leValueRec},
    Case{"tariff_active_element_b_tou_rate_4", Record::U4leValueRec},
    Case{"tariff_future_block_8_rate_7", Record::U4leValueRec},
    Case{"tariff_future_block_2_rate_2", Record::U4leValueRec},
    Case{"tariff_time_switch_element_a_or_single", Record::TariffTimeSwitchSettingsRec},
    Case{"tariff_future_block_6_rate_2", Record::U4leValueRec},
    Case{"prepay_token_send", Record::PrepayTokenSendRec},
    Case{"csq_net_op", Record::CsqNetOpRec},
    Case{"tariff_active_block_4_rate_4", Record::U4leValueRec},
    Case{"tariff_active_block_6_rate_8", Record::U4leValueRec},
    Case{"tariff_active_block_7_rate_1", Record::U4leValueRec},
    Case{"tariff_future_block_1_rate_8", Record::U4leValueRec},
    Case{"tariff_future_element_b_tou_rate_2", Record::U4leValueRec},
    Case{"tariff_future_block_5_rate_4", Record::U4leValueRec},
    Case{"tariff_active_block_3_rate_4", Record::U4leValueRec},
    Case{"tariff_active_block_5_rate_1", Record::U4leValueRec},
    Case{"tariff_active_block_1_rate_7", Record::U4leValueRec},
    Case{"three_phase_serial", Record::SerialRec},
    Case{"hardware_version", Record::HardwareRec},
    Case{"tariff_future_block_7_rate_4", Record::U4leValueRec},
    Case{"tariff_future_standing_charge", Record::U4leValueRec},
    Case{"three_phase_total_reactive_export", Record::U4leValueRec},
    Case{"tariff_active_block_3_rate_7", Record::U4leValueRec},
    Case{"tariff_future_block_6_rate_1", Record::U4leValueRec},
    Case{"tariff_future_block_3_rate_8", Record::U4leValueRec},
    Case{"tariff_active_element_b_tou_rate", Record::U1ValueRec},
    Case{"tariff_active_block_5_rate_2", Record::U4leValueRec},
    Case{"tariff_future_block_7_rate_5", Record::U4leValueRec},
    Case{"tariff_future_block_2_rate_4", Record::U4leValueRec},
    Case{"tariff_active_element_b_tou_rate_1", Record::U4leValueRec},
    Case{"tariff_active_block_8_rate_2", Record::U4leValueRec},
    Case{"tariff_active_block_2_rate_7", Record::U4leValueRec},
    Case{"tariff_active_block_3_rate_5", Record::U4leValueRec},
    Case{"tariff_future_block_5_rate_2", Record::U4leValueRec},
    Case{"tariff_future_block_3_rate_1", Record::U4leValueRec},
    Case{"tariff_future_block_3_rate_6", Record::U4leValueRec},
    Case{"tariff_future_prepayment_debt_recovery_rate", Record::U4leValueRec},
    Case{"time", Record::TimeRec},
    Case{"tariff_future_block_1_rate_1", Record::U4leValueRec},
    Case{"tariff_active_block_8_rate_3", Record::U4leValueRec},
    Case{"tariff_future_prepayment_emergency_credit", Record::U4leValueRec},
    Case{"tariff_active_block_1_rate_3", Record::U4leValueRec},
    Case{"tariff_active_block_1_rate_5", Record::U4leValueRec},
    Case{"tariff_active_block_8_rate_8", Record::U4leValueRec},
    Case{"tariff_future_block_3_rate_5", Record::U4leValueRec},
    Case{"tariff_active_block_2_rate_5", Record::U4leValueRec},
    Case{"tariff_future_block_6_rate_7", Record::U4leValueRec},
    Case{"monetary_info_transaction_details", Record::MonetaryInfoTransactionDetailsRec},
    Case{"tariff_active_block_5_rate_3", Record::U4leValueRec},
    Case{"tariff_active_block_4_rate_1", Record::U4leValueRec},
    Case{"tariff_future_block_6_rate_5", Record::U4leValueRec},
    Case{"tariff_future_block_8_rate_3", Record::U4leValueRec},
    Case{"tariff_future_block_8_rate_2", Record::U4leValueRec},
    Case{"tariff_active_block_7_rate_6", Record::U4leValueRec},
    Case{"tariff_active_block_8_rate_1", Record::U4leValueRec},
    Case{"tariff_time_switch_element_b", Record::TariffTimeSwitchSettingsRec},
    Case{"three_phase_instantaneous_voltage_l1", Record::ThreePhaseInstantaneousVoltageL1Rec},
    Case{"tariff_future_block_7_rate_6", Record::U4leValueRec},
    Case{"tariff_active_block_2_rate_1", Record::U4leValueRec},
    Case{"tariff_active_block_4_rate_2", Record::U4leValueRec},
    Case{"read_element_b", Record::ReadingRec},
    Case{"tariff_active_standing_charge", Record::U4leValueRec},
    Case{"tariff_future_block_8_rate_5", Record::U4leValueRec},
    Case{"tariff_future_block_2_rate_5", Record::U4leValueRec},
    Case{"tariff_future_block_8_rate_4", Record::U4leValueRec},
    Case{"tariff_active_block_7_rate_4", Record::U4leValueRec},
    Case{"tariff_active_block_5_rate_4", Record::U4leValueRec},
    Case{"serial", Record::SerialRec},
    Case{"three_phase_hardware_configuration", Record::ThreePhaseHardwareConfigurationRec},
    Case{"tariff_active_block_1_rate_1", Record::U4leValueRec},
    Case{"instantaneous_voltage", Record::InstantaneousVoltageRec},
    Case{"tariff_active_block_3_rate_1", Record::U4leValueRec},
    Case{"tariff_active_block_2_rate_8", Record::U4leValueRec},
    Case{"tariff_active_block_rate", Record::U1ValueRec},
    Case{"tariff_active_gas", Record::U4leValueRec},
    Case{"tariff_future_block_2_rate_6", Record::U4leValueRec},
    Case{"tariff_future_block_6_rate_4", Record::U4leValueRec},
    Case{"tariff_active_block_8_rate_5", Record::U4leValueRec},
    Case{"tariff_active_block_1_rate_6", Record::U4leValueRec},
    Case{"tariff_future_block_3_rate_7", Record::U4leValueRec},
    Case{"prepay_no_debt_recovery_when_emergency_credit_flag", Record::FlagRec},
    Case{"tariff_active_block_7_rate_7", Record::U4leValueRec},
    Case{"tariff_active_block_5_rate_5", Record::U4leValueRec},
    Case{"tariff_active_element_b_tou_rate_2", Record::U4leValueRec},
    Case{"tariff_active_block_2_rate_6", Record::U4leValueRec},
    Case{"tariff_future_block_4_rate_2", Record::U4leValueRec},
    Case{"tariff_active_block_4_rate_3", Record::U4leValueRec},
    Case{"tariff_future_block_1_rate_6", Record::U4leValueRec},
    Case{"tariff_active_block_4_rate_7", Record::U4leValueRec},
    Case{"prepay_no_standing_charge_when_power_fail_flag", Record::FlagRec},
    Case{"tariff_future_block_4_rate_3", Record::U4leValueRec},
    Case{"tariff_future_gas", Record::U4leValueRec},
    Case{"prepay_balance", Record::PrepayBalanceRec},
    Case{"tariff_active_block_4_rate_5", Record::U4leValueRec},
    Case{"tariff_active_block_6_rate_2", Record::U4leValueRec},
    Case{"tariff_active_block_3_rate_2", Record::U4leValueRec},
    Case{"tariff_active_price_index_current", Record::U1ValueRec},
    Case{"tariff_active_block_1_rate_2", Record::U4leValueRec},
    Case{"tariff_active_block_3_rate_6", Record::U4leValueRec},
    Case{"tariff_future_block_4_rate_4", Record::U4leValueRec},
    Case{"tariff_active_block_6_rate_1", Record::U4leValueRec},
    Case{"tariff_future_block_7_rate_8", Record::U4leValueRec},
    Case{"tariff_future_block_7_rate_2", Record::U4leValueRec},
    Case{"tariff_future_block_4_rate_6", Record::U4leValueRec},
    Case{"tariff_active_block_2_rate_4", Record::U4leValueRec},
    Case{"tariff_future_block_1_rate_3", Record::U4leValueRec},
    Case{"three_phase_total_reactive_import", Record::U4leValueRec},
    Case{"tariff_future_threshold_values", Record::TariffThresholdValuesRec},
    Case{"tariff_future_block_5_rate_3", Record::U4leValueRec},
    Case{"tariff_future_element_b_tou_rate_3", Record::U4leValueRec},
    Case{"three_phase_instantaneous_voltage_l2", Record::ThreePhaseInstantaneousVoltageL2Rec},
    Case{"tariff_active_block_4_rate_8", Record::U4leValueRec},
    Case{"tariff_future_block_2_rate_7", Record::U4leValueRec},
    Case{"tariff_active_block_6_rate_4", Record::U4leValueRec},
    Case{"tariff_future_tou_flag", Record::U1ValueRec},
    Case{"tariff_future_block_1_rate_7", Record::U4leValueRec},
    Case{"tariff_future_block_5_rate_8", Record::U4leValueRec},
    Case{"tariff_future_block_1_rate_5", Record::U4leValueRec},
    Case{"three_phase_total_apparent_export", Record::U4leValueRec},
    Case{"tariff_active_block_6_rate_7", Record::U4leValueRec},
    Case{"tariff_future_block_5_rate_5", Record::U4leValueRec},
    Case{"tariff_future_threshold_mask", Record::TariffThresholdMaskRec},
    Case{"tariff_future_block_6_rate_6", Record::U4leValueRec},
    Case{"tariff_future_element_b_tou_rate_4", Record::U4leValueRec},
    Case{"tariff_active_block_5_rate_6", Record::U4leValueRec},
    Case{"tariff_future_block_2_rate_8", Record::U4leValueRec},
    Case{"tariff_future_block_3_rate_2", Record::U4leValueRec},
    Case{"prepay_enabled_flag", Record::FlagRec},
    Case{"tariff_future_block_2_rate_3", Record::U4leValueRec},
    Case{"tariff_future_block_7_rate_1", Record::U4leValueRec},
    Case{"tariff_active_prepayment_debt_recovery_rate", Record::U4leValueRec},
    Case{"three_phase_total_active_import", Record::U4leValueRec},
    Case{"tariff_future_block_4_rate_7", Record::U4leValueRec},
    Case{"tariff_future_block_5_rate_1", Record::U4leValueRec},
    Case{"tariff_future_block_6_rate_8", Record::U4leValueRec},
    Case{"three_phase_total_active_export", Record::U4leValueRec},
    Case{"tariff_active_element_b_price", Record::U4leValueRec},
    Case{"load_switch", Record::LoadSwitchRec},
    Case{"tariff_active_block_2_rate_3", Record::U4leValueRec},
    Case{"tariff_future_block_8_rate_8", Record::U4leValueRec},
    Case{"tariff_active_block_4_rate_6", Record::U4leValueRec},
    Case{"tariff_active_price", Record::U4leValueRec},
    Case{"read_element_a", Record::ReadingRec},
    Case{"tariff_active_block_6_rate_6", Record::U4leValueRec},
    Case{"backlight", Record::BacklightRec},
    Case{"tariff_active_block_7_rate_8", Record::U4leValueRec},
    Case{"firmware_version", Record::FirmwareRec},
    Case{"tariff_future_prepayment_ecredit_availability", Record::U4leValueRec},
    Case{"tariff_future_block_4_rate_1", Record::U4leValueRec},
    Case{"tariff_active_threshold_mask", Record::TariffThresholdMaskRec},
    Case{"tariff_active_tou_rate", Record::U1ValueRec},
    Case{"tariff_future_block_5_rate_6", Record::U4leValueRec},
    Case{"tariff_future_block_4_rate_8", Record::U4leValueRec},
    Case{"monetary_info_transaction_count", Record::MonetaryInfoTransactionCountRec},
    Case{"tariff_active_block_8_rate_7", Record::U4leValueRec},
}};

namespace detail {

// Rejects an empty name, a DefaultRec entry and a name seen earlier. A repeated name matters
// because the chain walk returns its first entry, while build_object_ids keeps the last entry's
// record for the value lookup, so the two paths could disagree. The chain holds 193 of the 213
// member names; the other 20, such as event_log and three_phase_read, fall to DefaultRec.
constexpr bool chain_well_formed() {
    for (std::size_t i = 0; i < dispatch_chain.size(); ++i) {
        // DefaultRec is already what a member without a case selects, so a case naming it would
        // only hide that member's absence from the chain.
        if (dispatch_chain[i].object_id.empty() || dispatch_chain[i].record == Record::DefaultRec) {
            return false;
        }
        // Only earlier entries are compared, so each pair is tested once: 193 × 192 / 2 = 18528
        // comparisons at compile time.
        for (std::size_t j = 0; j < i; ++j) {
            if (dispatch_chain[j].object_id == dispatch_chain[i].object_id) {
                return false;
            }
        }
    }
    return true;
}

// Counts the cases that select r, in one full pass over the chain.
constexpr std::size_t cases_of(Record r) {
    std::size_t n = 0;
    for (const Case& c : dispatch_chain) {
        n += c.record == r ? 1 : 0;
    }
    return n;
}

}  // namespace detail

// Stops the build as soon as an edit to the chain breaks one of the rules above.
static_assert(detail::chain_well_formed(), "dispatch chain: empty, duplicate or default entry");
// Per-record counts pin the chain's content: adding, removing or moving a case that selects one of
// these records means updating its count here. These nine counts total 178; the other 15 cases
// select 15 different records, one each, for 193 in all.
static_assert(detail::cases_of(Record::U4leValueRec) == 155);
static_assert(detail::cases_of(Record::U1ValueRec) == 6);
static_assert(detail::cases_of(Record::FlagRec) == 4);
static_assert(detail::cases_of(Record::InstantaneousActivePowerRec) == 3);
static_assert(detail::cases_of(Record::TariffTimeSwitchSettingsRec) == 2);
static_assert(detail::cases_of(Record::SerialRec) == 2);
static_assert(detail::cases_of(Record::TariffThresholdValuesRec) == 2);
static_assert(detail::cases_of(Record::TariffThresholdMaskRec) == 2);
static_assert(detail::cases_of(Record::ReadingRec) == 2);
// Spot checks that Record and record_names line up at the first position, at DefaultRec's and at
// the last.
static_assert(record_names[static_cast<std::size_t>(Record::MonetaryInfoTransactionCountRec)] ==
              "MonetaryInfoTransactionCountRec");
// DefaultRec sits at position 23, the value build_object_ids stores for every member without a
// case.
static_assert(record_names[static_cast<std::size_t>(Record::DefaultRec)] == "DefaultRec");
static_assert(record_names[static_cast<std::size_t>(Record::InstantaneousActivePowerRec)] ==
              "InstantaneousActivePowerRec");

}  // namespace vorn::message_tables

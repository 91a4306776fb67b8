"""VornMessage as pure Python in the form a structure compiler gives read-write Python:
the dispatch chain in full, the record classes that the benchmark reads and writes only
(ReadingRec, U4leValueRec, TimeRec, DefaultRec)."""
# type: ignore

import kaitaistruct
from kaitaistruct import ReadWriteKaitaiStruct, KaitaiStream, BytesIO
from enum import Enum


if getattr(kaitaistruct, 'API_VERSION', (0, 9)) < (0, 9):
    raise Exception("Incompatible Kaitai Struct Python API: 0.9 or later is required, but you have %s" % (kaitaistruct.__version__))

class VornMessage(ReadWriteKaitaiStruct):
    """The data structure of a message depends on the object being read.
    This class defines the structure of a number of known messages of the protocol:
    a few are defined in the meter maker's command document, most were obtained
    by reverse engineering the protocol.
    """

    class ObjectIdType(Enum):
        firmware_version = 513
        three_phase_hardware_configuration = 1283
        instantaneous_active_power = 67328
        three_phase_total_active_import = 67584
        three_phase_total_active_export = 133120
        instantaneous_reactive_power = 198400
        three_phase_total_reactive_import = 198656
        three_phase_total_reactive_export = 264192
        three_phase_total_apparent_import = 591872
        instantaneous_current = 722688
        average_current = 727040
        instantaneous_voltage = 788224
        average_voltage = 792576
        tariff_time_switch_element_a_or_single = 851968
        tariff_time_switch_element_b = 852223
        instantaneous_power_factor = 853760
        instantaneous_frequency = 919296
        average_frequency = 923648
        three_phase_total_apparent_export = 1050624
        element_a_instantaneous_active_power_import = 1378048
        three_phase_instantaneous_voltage_l1 = 2098944
        element_b_instantaneous_active_power_import = 2688768
        three_phase_instantaneous_voltage_l2 = 3409664
        three_phase_instantaneous_voltage_l3 = 4720384
        serial = 6291712
        hardware_version = 6324224
        time = 8390656
        three_phase_read = 14091786
        three_phase_initiate_read = 14092812
        active_import_demand = 14128640
        active_export_demand = 14128641
        reactive_import_demand = 14128642
        reactive_export_demand = 14128643
        reactive_energy_quadrant_1_demand = 14128644
        reactive_energy_quadrant_2_demand = 14128645
        reactive_energy_quadrant_3_demand = 14128646
        reactive_energy_quadrant_4_demand = 14128647
        three_phase_serial = 14155536
        prepay_balance = 16762882
        prepay_token_send = 16762883
        tariff_active_prepayment_emergency_credit = 16762885
        tariff_active_prepayment_ecredit_availability = 16762886
        tariff_active_prepayment_debt_recovery_rate = 16762887
        tariff_future_prepayment_emergency_credit = 16762888
        tariff_future_prepayment_ecredit_availability = 16762889
        tariff_future_prepayment_debt_recovery_rate = 16762890
        monetary_info_transaction_count = 16762942
        monetary_info_transaction_details = 16762944
        tariff_active_gas = 16763236
        tariff_future_gas = 16763237
        tariff_future_element_b_tou_rate_1 = 16774657
        tariff_future_element_b_tou_rate_2 = 16774658
        tariff_future_element_b_tou_rate_3 = 16774659
        tariff_future_element_b_tou_rate_4 = 16774660
        tariff_active_element_b_tou_rate_1 = 16774913
        tariff_active_element_b_tou_rate_2 = 16774914
        tariff_active_element_b_tou_rate_3 = 16774915
        tariff_active_element_b_tou_rate_4 = 16774916
        tariff_future_block_1_rate_1 = 16775169
        tariff_future_block_1_rate_2 = 16775170
        tariff_future_block_1_rate_3 = 16775171
        tariff_future_block_1_rate_4 = 16775172
        tariff_future_block_1_rate_5 = 16775173
        tariff_future_block_1_rate_6 = 16775174
        tariff_future_block_1_rate_7 = 16775175
        tariff_future_block_1_rate_8 = 16775176
        tariff_future_block_2_rate_1 = 16775177
        tariff_future_block_2_rate_2 = 16775178
        tariff_future_block_2_rate_3 = 16775179
        tariff_future_block_2_rate_4 = 16775180
        tariff_future_block_2_rate_5 = 16775181
        tariff_future_block_2_rate_6 = 16775182
        tariff_future_block_2_rate_7 = 16775183
        tariff_future_block_2_rate_8 = 16775184
        tariff_future_block_3_rate_1 = 16775185
        tariff_future_block_3_rate_2 = 16775186
        tariff_future_block_3_rate_3 = 16775187
        tariff_future_block_3_rate_4 = 16775188
        tariff_future_block_3_rate_5 = 16775189
        tariff_future_block_3_rate_6 = 16775190
        tariff_future_block_3_rate_7 = 16775191
        tariff_future_block_3_rate_8 = 16775192
        tariff_future_block_4_rate_1 = 16775193
        tariff_future_block_4_rate_2 = 16775194
        tariff_future_block_4_rate_3 = 16775195
        tariff_future_block_4_rate_4 = 16775196
        tariff_future_block_4_rate_5 = 16775197
        tariff_future_block_4_rate_6 = 16775198
        tariff_future_block_4_rate_7 = 16775199
        tariff_future_block_4_rate_8 = 16775200
        tariff_future_block_5_rate_1 = 16775201
        tariff_future_block_5_rate_2 = 16775202
        tariff_future_block_5_rate_3 = 16775203
        tariff_future_block_5_rate_4 = 16775204
        tariff_future_block_5_rate_5 = 16775205
        tariff_future_block_5_rate_6 = 16775206
        tariff_future_block_5_rate_7 = 16775207
        tariff_future_block_5_rate_8 = 16775208
        tariff_future_block_6_rate_1 = 16775209
        tariff_future_block_6_rate_2 = 16775210
        tariff_future_block_6_rate_3 = 16775211
        tariff_future_block_6_rate_4 = 16775212
        tariff_future_block_6_rate_5 = 16775213
        tariff_future_block_6_rate_6 = 16775214
        tariff_future_block_6_rate_7 = 16775215
        tariff_future_block_6_rate_8 = 16775216
        tariff_future_block_7_rate_1 = 16775217
        tariff_future_block_7_rate_2 = 16775218
        tariff_future_block_7_rate_3 = 16775219
        tariff_future_block_7_rate_4 = 16775220
        tariff_future_block_7_rate_5 = 16775221
        tariff_future_block_7_rate_6 = 16775222
        tariff_future_block_7_rate_7 = 16775223
        tariff_future_block_7_rate_8 = 16775224
        tariff_future_block_8_rate_1 = 16775225
        tariff_future_block_8_rate_2 = 16775226
        tariff_future_block_8_rate_3 = 16775227
        tariff_future_block_8_rate_4 = 16775228
        tariff_future_block_8_rate_5 = 16775229
        tariff_future_block_8_rate_6 = 16775230
        tariff_future_block_8_rate_7 = 16775231
        tariff_future_block_8_rate_8 = 16775232
        tariff_active_block_1_rate_1 = 16775425
        tariff_active_block_1_rate_2 = 16775426
        tariff_active_block_1_rate_3 = 16775427
        tariff_active_block_1_rate_4 = 16775428
        tariff_active_block_1_rate_5 = 16775429
        tariff_active_block_1_rate_6 = 16775430
        tariff_active_block_1_rate_7 = 16775431
        tariff_active_block_1_rate_8 = 16775432
        tariff_active_block_2_rate_1 = 16775433
        tariff_active_block_2_rate_2 = 16775434
        tariff_active_block_2_rate_3 = 16775435
        tariff_active_block_2_rate_4 = 16775436
        tariff_active_block_2_rate_5 = 16775437
        tariff_active_block_2_rate_6 = 16775438
        tariff_active_block_2_rate_7 = 16775439
        tariff_active_block_2_rate_8 = 16775440
        tariff_active_block_3_rate_1 = 16775441
        tariff_active_block_3_rate_2 = 16775442
        tariff_active_block_3_rate_3 = 16775443
        tariff_active_block_3_rate_4 = 16775444
        tariff_active_block_3_rate_5 = 16775445
        tariff_active_block_3_rate_6 = 16775446
        tariff_active_block_3_rate_7 = 16775447
        tariff_active_block_3_rate_8 = 16775448
        tariff_active_block_4_rate_1 = 16775449
        tariff_active_block_4_rate_2 = 16775450
        tariff_active_block_4_rate_3 = 16775451
        tariff_active_block_4_rate_4 = 16775452
        tariff_active_block_4_rate_5 = 16775453
        tariff_active_block_4_rate_6 = 16775454
        tariff_active_block_4_rate_7 = 16775455
        tariff_active_block_4_rate_8 = 16775456
        tariff_active_block_5_rate_1 = 16775457
        tariff_active_block_5_rate_2 = 16775458
        tariff_active_block_5_rate_3 = 16775459
        tariff_active_block_5_rate_4 = 16775460
        tariff_active_block_5_rate_5 = 16775461
        tariff_active_block_5_rate_6 = 16775462
        tariff_active_block_5_rate_7 = 16775463
        tariff_active_block_5_rate_8 = 16775464
        tariff_active_block_6_rate_1 = 16775465
        tariff_active_block_6_rate_2 = 16775466
        tariff_active_block_6_rate_3 = 16775467
        tariff_active_block_6_rate_4 = 16775468
        tariff_active_block_6_rate_5 = 16775469
        tariff_active_block_6_rate_6 = 16775470
        tariff_active_block_6_rate_7 = 16775471
        tariff_active_block_6_rate_8 = 16775472
        tariff_active_block_7_rate_1 = 16775473
        tariff_active_block_7_rate_2 = 16775474
        tariff_active_block_7_rate_3 = 16775475
        tariff_active_block_7_rate_4 = 16775476
        tariff_active_block_7_rate_5 = 16775477
        tariff_active_block_7_rate_6 = 16775478
        tariff_active_block_7_rate_7 = 16775479
        tariff_active_block_7_rate_8 = 16775480
        tariff_active_block_8_rate_1 = 16775481
        tariff_active_block_8_rate_2 = 16775482
        tariff_active_block_8_rate_3 = 16775483
        tariff_active_block_8_rate_4 = 16775484
        tariff_active_block_8_rate_5 = 16775485
        tariff_active_block_8_rate_6 = 16775486
        tariff_active_block_8_rate_7 = 16775487
        tariff_active_block_8_rate_8 = 16775488
        csq_net_op = 16776477
        daylight_savings_correction_flag = 16776971
        decimal_places_displayed_in_energy_registers = 16776972
        prepay_enabled_flag = 16776973
        prepay_no_debt_recovery_when_emergency_credit_flag = 16776974
        prepay_no_standing_charge_when_power_fail_flag = 16776975
        backlight = 16776976
        load_switch = 16776977
        tariff_active_threshold_values = 16776990
        tariff_future_threshold_values = 16776991
        tariff_active_threshold_mask = 16776992
        tariff_future_threshold_mask = 16776993
        tariff_active_standing_charge = 16776994
        tariff_future_standing_charge = 16776995
        tariff_future_activation_datetime = 16776996
        tariff_active_tou_rate = 16777003
        tariff_active_block_rate = 16777004
        tariff_active_price_index_current = 16777005
        tariff_active_price = 16777006
        event_log = 16777033
        tariff_active_element_b_tou_rate = 16777035
        tariff_active_element_b_price_index_current = 16777036
        tariff_active_element_b_price = 16777037
        tariff_active_tou_flag = 16777038
        tariff_future_tou_flag = 16777039
        read_element_b = 16777208
        read_element_a = 16777212

    class DayOfWeekType(Enum):
        sunday = 0
        monday = 1
        tuesday = 2
        wednesday = 3
        thursday = 4
        friday = 5
        saturday = 6
    def __init__(self, len_message, object_id, _io=None, _parent=None, _root=None):
        self._io = _io
        self._parent = _parent
        self._root = _root or self
        self.len_message = len_message
        self.object_id = object_id

    def _read(self):
        _on = self.object_id
        if _on == VornMessage.ObjectIdType.element_b_instantaneous_active_power_import:
            pass
            self.message = VornMessage.InstantaneousActivePowerRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_7_rate_5:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_6_rate_5:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_6_rate_3:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_5_rate_7:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_3_rate_4:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_element_b_tou_rate_3:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_4_rate_5:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.element_a_instantaneous_active_power_import:
            pass
            self.message = VornMessage.InstantaneousActivePowerRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_8_rate_6:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_threshold_values:
            pass
            self.message = VornMessage.TariffThresholdValuesRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_7_rate_3:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_1_rate_4:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.three_phase_total_apparent_import:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_7_rate_2:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_8_rate_4:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_7_rate_3:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_5_rate_7:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_3_rate_3:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.instantaneous_active_power:
            pass
            self.message = VornMessage.InstantaneousActivePowerRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_5_rate_8:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_3_rate_3:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_prepayment_ecredit_availability:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_1_rate_4:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_1_rate_8:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_8_rate_6:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_1_rate_2:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_element_b_tou_rate_1:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_3_rate_8:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.three_phase_instantaneous_voltage_l3:
            pass
            self.message = VornMessage.ThreePhaseInstantaneousVoltageL3Rec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_6_rate_3:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_8_rate_1:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_element_b_price_index_current:
            pass
            self.message = VornMessage.U1ValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_2_rate_2:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.daylight_savings_correction_flag:
            pass
            self.message = VornMessage.FlagRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_prepayment_emergency_credit:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_7_rate_7:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_activation_datetime:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_2_rate_1:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_element_b_tou_rate_4:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_8_rate_7:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_2_rate_2:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_time_switch_element_a_or_single:
            pass
            self.message = VornMessage.TariffTimeSwitchSettingsRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_6_rate_2:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.prepay_token_send:
            pass
            self.message = VornMessage.PrepayTokenSendRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.csq_net_op:
            pass
            self.message = VornMessage.CsqNetOpRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_4_rate_4:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_6_rate_8:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_7_rate_1:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_1_rate_8:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_element_b_tou_rate_2:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_5_rate_4:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_3_rate_4:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_5_rate_1:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_1_rate_7:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.three_phase_serial:
            pass
            self.message = VornMessage.SerialRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.hardware_version:
            pass
            self.message = VornMessage.HardwareRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_7_rate_4:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_standing_charge:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.three_phase_total_reactive_export:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_3_rate_7:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_6_rate_1:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_3_rate_8:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_element_b_tou_rate:
            pass
            self.message = VornMessage.U1ValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_5_rate_2:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_7_rate_5:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_2_rate_4:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_element_b_tou_rate_1:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_8_rate_2:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_2_rate_7:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_3_rate_5:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_5_rate_2:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_3_rate_1:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_3_rate_6:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_prepayment_debt_recovery_rate:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.time:
            pass
            self.message = VornMessage.TimeRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_1_rate_1:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_8_rate_3:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_prepayment_emergency_credit:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_1_rate_3:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_1_rate_5:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_8_rate_8:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_3_rate_5:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_2_rate_5:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_6_rate_7:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.monetary_info_transaction_details:
            pass
            self.message = VornMessage.MonetaryInfoTransactionDetailsRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_5_rate_3:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_4_rate_1:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_6_rate_5:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_8_rate_3:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_8_rate_2:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_7_rate_6:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_8_rate_1:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_time_switch_element_b:
            pass
            self.message = VornMessage.TariffTimeSwitchSettingsRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.three_phase_instantaneous_voltage_l1:
            pass
            self.message = VornMessage.ThreePhaseInstantaneousVoltageL1Rec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_7_rate_6:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_2_rate_1:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_4_rate_2:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.read_element_b:
            pass
            self.message = VornMessage.ReadingRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_standing_charge:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_8_rate_5:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_2_rate_5:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_8_rate_4:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_7_rate_4:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_5_rate_4:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.serial:
            pass
            self.message = VornMessage.SerialRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.three_phase_hardware_configuration:
            pass
            self.message = VornMessage.ThreePhaseHardwareConfigurationRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_1_rate_1:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.instantaneous_voltage:
            pass
            self.message = VornMessage.InstantaneousVoltageRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_3_rate_1:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_2_rate_8:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_rate:
            pass
            self.message = VornMessage.U1ValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_gas:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_2_rate_6:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_6_rate_4:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_8_rate_5:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_1_rate_6:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_3_rate_7:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.prepay_no_debt_recovery_when_emergency_credit_flag:
            pass
            self.message = VornMessage.FlagRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_7_rate_7:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_5_rate_5:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_element_b_tou_rate_2:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_2_rate_6:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_4_rate_2:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_4_rate_3:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_1_rate_6:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_4_rate_7:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.prepay_no_standing_charge_when_power_fail_flag:
            pass
            self.message = VornMessage.FlagRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_4_rate_3:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_gas:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.prepay_balance:
            pass
            self.message = VornMessage.PrepayBalanceRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_4_rate_5:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_6_rate_2:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_3_rate_2:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_price_index_current:
            pass
            self.message = VornMessage.U1ValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_1_rate_2:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_3_rate_6:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_4_rate_4:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_6_rate_1:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_7_rate_8:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_7_rate_2:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_4_rate_6:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_2_rate_4:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_1_rate_3:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.three_phase_total_reactive_import:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_threshold_values:
            pass
            self.message = VornMessage.TariffThresholdValuesRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_5_rate_3:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_element_b_tou_rate_3:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.three_phase_instantaneous_voltage_l2:
            pass
            self.message = VornMessage.ThreePhaseInstantaneousVoltageL2Rec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_4_rate_8:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_2_rate_7:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_6_rate_4:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_tou_flag:
            pass
            self.message = VornMessage.U1ValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_1_rate_7:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_5_rate_8:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_1_rate_5:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.three_phase_total_apparent_export:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_6_rate_7:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_5_rate_5:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_threshold_mask:
            pass
            self.message = VornMessage.TariffThresholdMaskRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_6_rate_6:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_element_b_tou_rate_4:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_5_rate_6:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_2_rate_8:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_3_rate_2:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.prepay_enabled_flag:
            pass
            self.message = VornMessage.FlagRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_2_rate_3:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_7_rate_1:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_prepayment_debt_recovery_rate:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.three_phase_total_active_import:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_4_rate_7:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_5_rate_1:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_6_rate_8:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.three_phase_total_active_export:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_element_b_price:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.load_switch:
            pass
            self.message = VornMessage.LoadSwitchRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_2_rate_3:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_8_rate_8:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_4_rate_6:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_price:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.read_element_a:
            pass
            self.message = VornMessage.ReadingRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_6_rate_6:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.backlight:
            pass
            self.message = VornMessage.BacklightRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_7_rate_8:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.firmware_version:
            pass
            self.message = VornMessage.FirmwareRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_prepayment_ecredit_availability:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_4_rate_1:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_threshold_mask:
            pass
            self.message = VornMessage.TariffThresholdMaskRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_tou_rate:
            pass
            self.message = VornMessage.U1ValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_5_rate_6:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_4_rate_8:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.monetary_info_transaction_count:
            pass
            self.message = VornMessage.MonetaryInfoTransactionCountRec(self._io, self, self._root)
            self.message._read()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_8_rate_7:
            pass
            self.message = VornMessage.U4leValueRec(self._io, self, self._root)
            self.message._read()
        else:
            pass
            self.message = VornMessage.DefaultRec(self._io, self, self._root)
            self.message._read()
        self._dirty = False

    def _fetch_instances(self):
        pass
        _on = self.object_id
        if _on == VornMessage.ObjectIdType.element_b_instantaneous_active_power_import:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_7_rate_5:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_6_rate_5:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_6_rate_3:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_5_rate_7:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_3_rate_4:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_element_b_tou_rate_3:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_4_rate_5:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.element_a_instantaneous_active_power_import:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_8_rate_6:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_threshold_values:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_7_rate_3:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_1_rate_4:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.three_phase_total_apparent_import:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_7_rate_2:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_8_rate_4:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_7_rate_3:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_5_rate_7:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_3_rate_3:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.instantaneous_active_power:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_5_rate_8:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_3_rate_3:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_prepayment_ecredit_availability:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_1_rate_4:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_1_rate_8:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_8_rate_6:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_1_rate_2:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_element_b_tou_rate_1:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_3_rate_8:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.three_phase_instantaneous_voltage_l3:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_6_rate_3:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_8_rate_1:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_element_b_price_index_current:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_2_rate_2:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.daylight_savings_correction_flag:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_prepayment_emergency_credit:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_7_rate_7:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_activation_datetime:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_2_rate_1:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_element_b_tou_rate_4:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_8_rate_7:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_2_rate_2:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_time_switch_element_a_or_single:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_6_rate_2:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.prepay_token_send:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.csq_net_op:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_4_rate_4:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_6_rate_8:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_7_rate_1:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_1_rate_8:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_element_b_tou_rate_2:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_5_rate_4:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_3_rate_4:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_5_rate_1:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_1_rate_7:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.three_phase_serial:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.hardware_version:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_7_rate_4:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_standing_charge:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.three_phase_total_reactive_export:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_3_rate_7:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_6_rate_1:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_3_rate_8:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_element_b_tou_rate:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_5_rate_2:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_7_rate_5:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_2_rate_4:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_element_b_tou_rate_1:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_8_rate_2:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_2_rate_7:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_3_rate_5:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_5_rate_2:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_3_rate_1:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_3_rate_6:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_prepayment_debt_recovery_rate:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.time:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_1_rate_1:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_8_rate_3:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_prepayment_emergency_credit:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_1_rate_3:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_1_rate_5:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_8_rate_8:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_3_rate_5:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_2_rate_5:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_6_rate_7:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.monetary_info_transaction_details:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_5_rate_3:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_4_rate_1:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_6_rate_5:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_8_rate_3:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_8_rate_2:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_7_rate_6:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_8_rate_1:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_time_switch_element_b:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.three_phase_instantaneous_voltage_l1:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_7_rate_6:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_2_rate_1:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_4_rate_2:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.read_element_b:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_standing_charge:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_8_rate_5:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_2_rate_5:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_8_rate_4:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_7_rate_4:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_5_rate_4:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.serial:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.three_phase_hardware_configuration:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_1_rate_1:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.instantaneous_voltage:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_3_rate_1:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_2_rate_8:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_rate:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_gas:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_2_rate_6:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_6_rate_4:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_8_rate_5:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_1_rate_6:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_3_rate_7:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.prepay_no_debt_recovery_when_emergency_credit_flag:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_7_rate_7:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_5_rate_5:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_element_b_tou_rate_2:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_2_rate_6:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_4_rate_2:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_4_rate_3:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_1_rate_6:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_4_rate_7:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.prepay_no_standing_charge_when_power_fail_flag:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_4_rate_3:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_gas:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.prepay_balance:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_4_rate_5:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_6_rate_2:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_3_rate_2:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_price_index_current:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_1_rate_2:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_3_rate_6:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_4_rate_4:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_6_rate_1:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_7_rate_8:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_7_rate_2:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_4_rate_6:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_2_rate_4:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_1_rate_3:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.three_phase_total_reactive_import:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_threshold_values:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_5_rate_3:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_element_b_tou_rate_3:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.three_phase_instantaneous_voltage_l2:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_4_rate_8:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_2_rate_7:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_6_rate_4:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_tou_flag:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_1_rate_7:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_5_rate_8:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_1_rate_5:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.three_phase_total_apparent_export:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_6_rate_7:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_5_rate_5:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_threshold_mask:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_6_rate_6:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_element_b_tou_rate_4:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_5_rate_6:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_2_rate_8:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_3_rate_2:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.prepay_enabled_flag:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_2_rate_3:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_7_rate_1:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_prepayment_debt_recovery_rate:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.three_phase_total_active_import:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_4_rate_7:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_5_rate_1:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_6_rate_8:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.three_phase_total_active_export:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_element_b_price:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.load_switch:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_2_rate_3:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_8_rate_8:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_4_rate_6:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_price:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.read_element_a:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_6_rate_6:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.backlight:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_7_rate_8:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.firmware_version:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_prepayment_ecredit_availability:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_4_rate_1:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_threshold_mask:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_tou_rate:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_5_rate_6:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_future_block_4_rate_8:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.monetary_info_transaction_count:
            pass
            self.message._fetch_instances()
        elif _on == VornMessage.ObjectIdType.tariff_active_block_8_rate_7:
            pass
            self.message._fetch_instances()
        else:
            pass
            self.message._fetch_instances()

    def _write__seq(self, io=None):
        super(VornMessage, self)._write__seq(io)
        _on = self.object_id
        if _on == VornMessage.ObjectIdType.element_b_instantaneous_active_power_import:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_7_rate_5:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_6_rate_5:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_6_rate_3:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_5_rate_7:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_3_rate_4:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_element_b_tou_rate_3:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_4_rate_5:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.element_a_instantaneous_active_power_import:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_8_rate_6:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_threshold_values:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_7_rate_3:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_1_rate_4:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.three_phase_total_apparent_import:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_7_rate_2:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_8_rate_4:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_7_rate_3:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_5_rate_7:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_3_rate_3:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.instantaneous_active_power:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_5_rate_8:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_3_rate_3:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_prepayment_ecredit_availability:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_1_rate_4:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_1_rate_8:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_8_rate_6:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_1_rate_2:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_element_b_tou_rate_1:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_3_rate_8:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.three_phase_instantaneous_voltage_l3:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_6_rate_3:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_8_rate_1:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_element_b_price_index_current:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_2_rate_2:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.daylight_savings_correction_flag:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_prepayment_emergency_credit:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_7_rate_7:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_activation_datetime:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_2_rate_1:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_element_b_tou_rate_4:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_8_rate_7:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_2_rate_2:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_time_switch_element_a_or_single:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_6_rate_2:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.prepay_token_send:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.csq_net_op:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_4_rate_4:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_6_rate_8:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_7_rate_1:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_1_rate_8:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_element_b_tou_rate_2:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_5_rate_4:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_3_rate_4:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_5_rate_1:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_1_rate_7:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.three_phase_serial:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.hardware_version:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_7_rate_4:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_standing_charge:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.three_phase_total_reactive_export:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_3_rate_7:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_6_rate_1:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_3_rate_8:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_element_b_tou_rate:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_5_rate_2:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_7_rate_5:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_2_rate_4:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_element_b_tou_rate_1:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_8_rate_2:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_2_rate_7:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_3_rate_5:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_5_rate_2:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_3_rate_1:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_3_rate_6:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_prepayment_debt_recovery_rate:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.time:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_1_rate_1:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_8_rate_3:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_prepayment_emergency_credit:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_1_rate_3:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_1_rate_5:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_8_rate_8:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_3_rate_5:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_2_rate_5:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_6_rate_7:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.monetary_info_transaction_details:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_5_rate_3:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_4_rate_1:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_6_rate_5:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_8_rate_3:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_8_rate_2:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_7_rate_6:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_8_rate_1:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_time_switch_element_b:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.three_phase_instantaneous_voltage_l1:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_7_rate_6:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_2_rate_1:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_4_rate_2:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.read_element_b:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_standing_charge:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_8_rate_5:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_2_rate_5:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_8_rate_4:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_7_rate_4:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_5_rate_4:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.serial:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.three_phase_hardware_configuration:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_1_rate_1:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.instantaneous_voltage:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_3_rate_1:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_2_rate_8:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_rate:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_gas:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_2_rate_6:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_6_rate_4:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_8_rate_5:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_1_rate_6:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_3_rate_7:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.prepay_no_debt_recovery_when_emergency_credit_flag:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_7_rate_7:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_5_rate_5:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_element_b_tou_rate_2:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_2_rate_6:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_4_rate_2:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_4_rate_3:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_1_rate_6:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_4_rate_7:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.prepay_no_standing_charge_when_power_fail_flag:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_4_rate_3:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_gas:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.prepay_balance:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_4_rate_5:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_6_rate_2:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_3_rate_2:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_price_index_current:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_1_rate_2:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_3_rate_6:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_4_rate_4:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_6_rate_1:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_7_rate_8:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_7_rate_2:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_4_rate_6:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_2_rate_4:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_1_rate_3:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.three_phase_total_reactive_import:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_threshold_values:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_5_rate_3:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_element_b_tou_rate_3:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.three_phase_instantaneous_voltage_l2:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_4_rate_8:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_2_rate_7:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_6_rate_4:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_tou_flag:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_1_rate_7:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_5_rate_8:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_1_rate_5:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.three_phase_total_apparent_export:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_6_rate_7:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_5_rate_5:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_threshold_mask:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_6_rate_6:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_element_b_tou_rate_4:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_5_rate_6:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_2_rate_8:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_3_rate_2:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.prepay_enabled_flag:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_2_rate_3:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_7_rate_1:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_prepayment_debt_recovery_rate:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.three_phase_total_active_import:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_4_rate_7:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_5_rate_1:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_6_rate_8:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.three_phase_total_active_export:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_element_b_price:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.load_switch:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_2_rate_3:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_8_rate_8:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_4_rate_6:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_price:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.read_element_a:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_6_rate_6:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.backlight:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_7_rate_8:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.firmware_version:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_prepayment_ecredit_availability:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_4_rate_1:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_threshold_mask:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_tou_rate:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_5_rate_6:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_4_rate_8:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.monetary_info_transaction_count:
            pass
            self.message._write__seq(self._io)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_8_rate_7:
            pass
            self.message._write__seq(self._io)
        else:
            pass
            self.message._write__seq(self._io)

    def _check(self):
        _on = self.object_id
        if _on == VornMessage.ObjectIdType.element_b_instantaneous_active_power_import:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_7_rate_5:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_6_rate_5:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_6_rate_3:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_5_rate_7:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_3_rate_4:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_element_b_tou_rate_3:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_4_rate_5:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.element_a_instantaneous_active_power_import:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_8_rate_6:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_threshold_values:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_7_rate_3:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_1_rate_4:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.three_phase_total_apparent_import:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_7_rate_2:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_8_rate_4:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_7_rate_3:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_5_rate_7:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_3_rate_3:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.instantaneous_active_power:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_5_rate_8:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_3_rate_3:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_prepayment_ecredit_availability:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_1_rate_4:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_1_rate_8:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_8_rate_6:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_1_rate_2:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_element_b_tou_rate_1:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_3_rate_8:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.three_phase_instantaneous_voltage_l3:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_6_rate_3:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_8_rate_1:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_element_b_price_index_current:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_2_rate_2:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.daylight_savings_correction_flag:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_prepayment_emergency_credit:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_7_rate_7:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_activation_datetime:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_2_rate_1:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_element_b_tou_rate_4:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_8_rate_7:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_2_rate_2:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_time_switch_element_a_or_single:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_6_rate_2:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.prepay_token_send:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.csq_net_op:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_4_rate_4:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_6_rate_8:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_7_rate_1:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_1_rate_8:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_element_b_tou_rate_2:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_5_rate_4:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_3_rate_4:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_5_rate_1:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_1_rate_7:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.three_phase_serial:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.hardware_version:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_7_rate_4:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_standing_charge:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.three_phase_total_reactive_export:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_3_rate_7:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_6_rate_1:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_3_rate_8:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_element_b_tou_rate:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_5_rate_2:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_7_rate_5:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_2_rate_4:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_element_b_tou_rate_1:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_8_rate_2:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_2_rate_7:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_3_rate_5:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_5_rate_2:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_3_rate_1:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_3_rate_6:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_prepayment_debt_recovery_rate:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.time:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_1_rate_1:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_8_rate_3:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_prepayment_emergency_credit:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_1_rate_3:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_1_rate_5:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_8_rate_8:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_3_rate_5:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_2_rate_5:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_6_rate_7:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.monetary_info_transaction_details:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_5_rate_3:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_4_rate_1:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_6_rate_5:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_8_rate_3:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_8_rate_2:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_7_rate_6:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_8_rate_1:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_time_switch_element_b:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.three_phase_instantaneous_voltage_l1:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_7_rate_6:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_2_rate_1:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_4_rate_2:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.read_element_b:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_standing_charge:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_8_rate_5:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_2_rate_5:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_8_rate_4:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_7_rate_4:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_5_rate_4:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.serial:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.three_phase_hardware_configuration:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_1_rate_1:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.instantaneous_voltage:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_3_rate_1:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_2_rate_8:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_rate:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_gas:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_2_rate_6:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_6_rate_4:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_8_rate_5:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_1_rate_6:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_3_rate_7:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.prepay_no_debt_recovery_when_emergency_credit_flag:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_7_rate_7:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_5_rate_5:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_element_b_tou_rate_2:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_2_rate_6:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_4_rate_2:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_4_rate_3:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_1_rate_6:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_4_rate_7:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.prepay_no_standing_charge_when_power_fail_flag:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_4_rate_3:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_gas:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.prepay_balance:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_4_rate_5:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_6_rate_2:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_3_rate_2:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_price_index_current:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_1_rate_2:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_3_rate_6:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_4_rate_4:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_6_rate_1:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_7_rate_8:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_7_rate_2:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_4_rate_6:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_2_rate_4:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_1_rate_3:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.three_phase_total_reactive_import:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_threshold_values:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_5_rate_3:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_element_b_tou_rate_3:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.three_phase_instantaneous_voltage_l2:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_4_rate_8:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_2_rate_7:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_6_rate_4:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_tou_flag:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_1_rate_7:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_5_rate_8:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_1_rate_5:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.three_phase_total_apparent_export:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_6_rate_7:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_5_rate_5:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_threshold_mask:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_6_rate_6:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_element_b_tou_rate_4:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_5_rate_6:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_2_rate_8:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_3_rate_2:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.prepay_enabled_flag:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_2_rate_3:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_7_rate_1:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_prepayment_debt_recovery_rate:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.three_phase_total_active_import:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_4_rate_7:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_5_rate_1:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_6_rate_8:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.three_phase_total_active_export:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_element_b_price:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.load_switch:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_2_rate_3:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_8_rate_8:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_4_rate_6:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_price:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.read_element_a:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_6_rate_6:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.backlight:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_7_rate_8:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.firmware_version:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_prepayment_ecredit_availability:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_4_rate_1:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_threshold_mask:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_tou_rate:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_5_rate_6:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_future_block_4_rate_8:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.monetary_info_transaction_count:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        elif _on == VornMessage.ObjectIdType.tariff_active_block_8_rate_7:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        else:
            pass
            if self.message._root != self._root:
                raise kaitaistruct.ConsistencyError(u"message", self._root, self.message._root)
            if self.message._parent != self:
                raise kaitaistruct.ConsistencyError(u"message", self, self.message._parent)
        self._dirty = False

    class ReadingRec(ReadWriteKaitaiStruct):
        """A single read of element A or B; the maker's command manual calls these
        the total registers.
        """
        def __init__(self, _io=None, _parent=None, _root=None):
            self._io = _io
            self._parent = _parent
            self._root = _root

        def _read(self):
            self.import_active = self._io.read_u4le()
            self.export_active = self._io.read_u4le()
            self.import_reactive = self._io.read_u4le()
            self.export_reactive = self._io.read_u4le()
            self._dirty = False

        def _fetch_instances(self):
            pass

        def _write__seq(self, io=None):
            super(VornMessage.ReadingRec, self)._write__seq(io)
            self._io.write_u4le(self.import_active)
            self._io.write_u4le(self.export_active)
            self._io.write_u4le(self.import_reactive)
            self._io.write_u4le(self.export_reactive)

        def _check(self):
            self._dirty = False

    class U4leValueRec(ReadWriteKaitaiStruct):
        def __init__(self, _io=None, _parent=None, _root=None):
            self._io = _io
            self._parent = _parent
            self._root = _root

        def _read(self):
            self.value = self._io.read_u4le()
            self._dirty = False

        def _fetch_instances(self):
            pass

        def _write__seq(self, io=None):
            super(VornMessage.U4leValueRec, self)._write__seq(io)
            self._io.write_u4le(self.value)

        def _check(self):
            self._dirty = False

    class TimeRec(ReadWriteKaitaiStruct):
        def __init__(self, _io=None, _parent=None, _root=None):
            self._io = _io
            self._parent = _parent
            self._root = _root

        def _read(self):
            self.year = self._io.read_u1()
            self.month = self._io.read_u1()
            self.date = self._io.read_u1()
            self.hour = self._io.read_u1()
            self.minute = self._io.read_u1()
            self.second = self._io.read_u1()
            self.day_of_week = KaitaiStream.resolve_enum(VornMessage.DayOfWeekType, self._io.read_u1())
            self._dirty = False

        def _fetch_instances(self):
            pass

        def _write__seq(self, io=None):
            super(VornMessage.TimeRec, self)._write__seq(io)
            self._io.write_u1(self.year)
            self._io.write_u1(self.month)
            self._io.write_u1(self.date)
            self._io.write_u1(self.hour)
            self._io.write_u1(self.minute)
            self._io.write_u1(self.second)
            self._io.write_u1(self.day_of_week.value)

        def _check(self):
            self._dirty = False

    class DefaultRec(ReadWriteKaitaiStruct):
        def __init__(self, _io=None, _parent=None, _root=None):
            self._io = _io
            self._parent = _parent
            self._root = _root

        def _read(self):
            self.payload = self._io.read_bytes_full()
            self._dirty = False

        def _fetch_instances(self):
            pass

        def _write__seq(self, io=None):
            super(VornMessage.DefaultRec, self)._write__seq(io)
            self._io.write_bytes(self.payload)
            if not self._io.is_eof():
                raise kaitaistruct.ConsistencyError(u"payload", 0, self._io.size() - self._io.pos())

        def _check(self):
            self._dirty = False

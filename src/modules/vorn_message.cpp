// The payload of one object read or written. Its shape depends on the object
// identifier: `VornMessage` picks one of its 25 nested record classes by a
// chain of equality tests against `ObjectIdType` members and hands the stream,
// the writing and the checks to that record.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "vorn/interpreter.hpp"
#include "vorn/structure.hpp"
#include "vorn_message_tables.hpp"

namespace {
using namespace vorn;
namespace mt = vorn::message_tables;

// Names looked up at run time: the outer class first, then its nested enumerations, which record
// fields and the dispatch reach through in_message paths.
constinit Name VornMessage{"VornMessage"};
constinit Name ObjectIdType{"ObjectIdType"};
constinit Name DayOfWeekType{"DayOfWeekType"};
constinit Name ThreePhaseMeterType{"ThreePhaseMeterType"};
constinit Name BacklightSettingType{"BacklightSettingType"};
constinit Name ThreePhaseMiddleOutput{"ThreePhaseMiddleOutput"};
constinit Name LoadSwitchSettingType{"LoadSwitchSettingType"};
constinit Name ThreePhaseFittedFlag{"ThreePhaseFittedFlag"};

// One name per record class; the RECORD macro passes each both as the attribute path and,
// stringified, as the class name that records_in_table_order compares with
// message_tables::record_names.
constinit Name MonetaryInfoTransactionCountRec{"MonetaryInfoTransactionCountRec"};
constinit Name ThreePhaseInstantaneousVoltageL1Rec{"ThreePhaseInstantaneousVoltageL1Rec"};
constinit Name SerialRec{"SerialRec"};
constinit Name PrepayBalanceRec{"PrepayBalanceRec"};
constinit Name ReadingRec{"ReadingRec"};
constinit Name PrepayTokenSendRec{"PrepayTokenSendRec"};
constinit Name U1ValueRec{"U1ValueRec"};
constinit Name ThreePhaseHardwareConfigurationRec{"ThreePhaseHardwareConfigurationRec"};
constinit Name LoadSwitchRec{"LoadSwitchRec"};
constinit Name MonetaryInfoTransactionDetailsRec{"MonetaryInfoTransactionDetailsRec"};
constinit Name CsqNetOpRec{"CsqNetOpRec"};
constinit Name TariffThresholdMaskRec{"TariffThresholdMaskRec"};
constinit Name ThreePhaseInstantaneousVoltageL3Rec{"ThreePhaseInstantaneousVoltageL3Rec"};
constinit Name FlagRec{"FlagRec"};
constinit Name InstantaneousVoltageRec{"InstantaneousVoltageRec"};
constinit Name FirmwareRec{"FirmwareRec"};
constinit Name ThreePhaseInstantaneousVoltageL2Rec{"ThreePhaseInstantaneousVoltageL2Rec"};
constinit Name U4leValueRec{"U4leValueRec"};
constinit Name HardwareRec{"HardwareRec"};
constinit Name BacklightRec{"BacklightRec"};
constinit Name TariffTimeSwitchSettingsRec{"TariffTimeSwitchSettingsRec"};
constinit Name TariffThresholdValuesRec{"TariffThresholdValuesRec"};
constinit Name TimeRec{"TimeRec"};
constinit Name DefaultRec{"DefaultRec"};
constinit Name InstantaneousActivePowerRec{"InstantaneousActivePowerRec"};

// Attribute names read or set on instances: `_value_` is what case_of_member reads from an
// enumeration member, and the rest are the parameters, the child slot `message` and the record
// fields below.
constinit Name len_message{"len_message"}, object_id{"object_id"}, message{"message"}, _value_{"_value_"};
constinit Name enabled_flag{"enabled_flag"}, balance{"balance"}, payload{"payload"};
constinit Name count{"count"}, voltage{"voltage"}, power{"power"};
constinit Name import_active{"import_active"}, export_active{"export_active"};
constinit Name import_reactive{"import_reactive"}, export_reactive{"export_reactive"};
constinit Name th1{"th1"}, th2{"th2"}, th3{"th3"}, th4{"th4"}, th5{"th5"}, th6{"th6"}, th7{"th7"};
constinit Name undecoded_bytes{"undecoded_bytes"}, payment_time{"payment_time"}, payment_value{"payment_value"};
constinit Name year{"year"}, month{"month"}, date{"date"}, hour{"hour"}, minute{"minute"}, second{"second"};
constinit Name day_of_week{"day_of_week"}, setting{"setting"};
constinit Name serial{"serial"}, hardware{"hardware"}, version_bytes{"version_bytes"};
constinit Name token{"token"}, switch_settings{"switch_settings"};
constinit Name network_operator{"network_operator"}, csq{"csq"};
constinit Name rate1{"rate1"}, rate2{"rate2"}, rate3{"rate3"}, rate4{"rate4"};
constinit Name rate5{"rate5"}, rate6{"rate6"}, rate7{"rate7"}, rate8{"rate8"};
constinit Name meter_type{"meter_type"}, middle_output_terminals{"middle_output_terminals"};
constinit Name disconnect_switch{"disconnect_switch"}, gsm_communications{"gsm_communications"};
constinit Name real_time_clock{"real_time_clock"}, magnetic_detection{"magnetic_detection"};
constinit Name terminal_cover_tamper_switch{"terminal_cover_tamper_switch"};
constinit Name top_cover_tamper_switch{"top_cover_tamper_switch"}, unused{"unused"};

// Builds the two-step path VornMessage.<nested>; for example in_message(TimeRec) names
// VornMessage.TimeRec. The path keeps pointers to the Names, which holds up because every Name
// here has static storage.
constexpr Path in_message(const Name& nested) { return {&VornMessage, &nested}; }

// ---- Record layouts, in wire order --------------------------------------------------------

constexpr Field u4le_value_fields[] = {field::plain(names::value, wire::u4le)};
// Single-field layouts: the wire type after each name gives width, sign and byte order, so u1 is
// one byte and s4le is four bytes, signed, little-endian.
constexpr Field u1_value_fields[] = {field::plain(names::value, wire::u1)};
constexpr Field flag_fields[] = {field::plain(enabled_flag, wire::u1)};
constexpr Field balance_fields[] = {field::plain(balance, wire::s4le)};
// The fallback layout takes every remaining byte as payload, so an identifier without its own case
// still consumes the whole message.
constexpr Field default_fields[] = {field::bytes_to_end(payload)};
constexpr Field count_fields[] = {field::plain(count, wire::u2le)};
constexpr Field voltage_fields[] = {field::plain(voltage, wire::u2le)};
constexpr Field power_fields[] = {field::plain(power, wire::u2le)};
constexpr Field reading_fields[] = {
    field::plain(import_active, wire::u4le),   field::plain(export_active, wire::u4le),
    field::plain(import_reactive, wire::u4le), field::plain(export_reactive, wire::u4le),
};
// Seven unsigned two-byte thresholds, 14 bytes in all.
constexpr Field threshold_values_fields[] = {
    field::plain(th1, wire::u2le), field::plain(th2, wire::u2le), field::plain(th3, wire::u2le),
    field::plain(th4, wire::u2le), field::plain(th5, wire::u2le), field::plain(th6, wire::u2le),
    field::plain(th7, wire::u2le),
};
// Eight raw bytes kept as they are, then a four-byte time and a signed four-byte value: 16 bytes
// in all, with the value able to go negative.
constexpr Field transaction_details_fields[] = {
    field::bytes(undecoded_bytes, {8}),
    field::plain(payment_time, wire::u4le),
    field::plain(payment_value, wire::s4le),
};
// Seven single bytes; only the last is turned into a member of the nested DayOfWeekType, so a byte
// of 3 becomes its wednesday member.
constexpr Field time_fields[] = {
    field::plain(year, wire::u1),   field::plain(month, wire::u1),  field::plain(date, wire::u1),
    field::plain(hour, wire::u1),   field::plain(minute, wire::u1), field::plain(second, wire::u1),
    field::member(day_of_week, wire::u1, in_message(DayOfWeekType)),
};
// The setting byte of this record and of the next maps onto a different nested enumeration:
// LoadSwitchSettingType here, BacklightSettingType below.
constexpr Field load_switch_fields[] = {field::member(setting, wire::u1, in_message(LoadSwitchSettingType))};
constexpr Field backlight_fields[] = {field::member(setting, wire::u1, in_message(BacklightSettingType))};
// Serial and hardware text run to the end of the stream, while the token below is exactly 20 ASCII
// bytes.
constexpr Field serial_fields[] = {field::ascii_to_end(serial)};
constexpr Field hardware_fields[] = {field::ascii_to_end(hardware)};
constexpr Field token_fields[] = {field::ascii(token, {20})};
constexpr Field switch_settings_fields[] = {field::bytes(switch_settings, {80})};
// One byte split into a three-bit operator field and a five-bit signal field, 3 + 5 = 8 bits.
constexpr Field csq_net_op_fields[] = {field::bits(network_operator, 3), field::bits(csq, 5)};
// Eight one-bit flags filling one byte, listed from rate8 down to rate1.
constexpr Field threshold_mask_fields[] = {
    field::flag(rate8), field::flag(rate7), field::flag(rate6), field::flag(rate5),
    field::flag(rate4), field::flag(rate3), field::flag(rate2), field::flag(rate1),
};
// Eight one-bit fields, each turned into a member of its enumeration, fill the first byte; three
// raw bytes follow, so the record is four bytes long.
constexpr Field hardware_configuration_fields[] = {
    field::member_bits(meter_type, 1, in_message(ThreePhaseMeterType)),
    field::member_bits(middle_output_terminals, 1, in_message(ThreePhaseMiddleOutput)),
    field::member_bits(disconnect_switch, 1, in_message(ThreePhaseFittedFlag)),
    field::member_bits(gsm_communications, 1, in_message(ThreePhaseFittedFlag)),
    field::member_bits(real_time_clock, 1, in_message(ThreePhaseFittedFlag)),
    field::member_bits(magnetic_detection, 1, in_message(ThreePhaseFittedFlag)),
    field::member_bits(terminal_cover_tamper_switch, 1, in_message(ThreePhaseFittedFlag)),
    field::member_bits(top_cover_tamper_switch, 1, in_message(ThreePhaseFittedFlag)),
    field::bytes(unused, {3}),
};

// ---- FirmwareRec: one byte per element up to the end of the stream --------------------------

Ref firmware_read(const Function&, PyObject* const* a) {
    Borrowed self = a[0];
    set(self, version_bytes, own(PyList_New(0)));
    // The end is tested before each read, so a stream already at its end leaves an empty list, and
    // five bytes left give a list of five; the list was replaced just above, so elements from an
    // earlier read never carry over.
    while (!at_end_of_stream(self)) {
        // The append method is fetched again on each pass from the current version_bytes
        // attribute.
        Method append(get(self, version_bytes), names::append);
        append(call_method(get(self, names::_io), names::read_u1));
    }
    mark_checked(self);
    return none();
}

Ref firmware_write(const Function& fn, PyObject* const* a) {
    Borrowed self = a[0];
    // write_base runs first with this record's own path and the second argument; the element loop
    // then writes into the same stream.
    write_base(fn.globals, fn.ctx<Structure>().self, self, a[1]);
    // n is read once while each element is fetched by index on every pass, so the list must keep
    // its length during the loop.
    const Py_ssize_t n = length(get(self, version_bytes));
    for (Py_ssize_t i = 0; i < n; ++i) {
        // The room check comes before each write: four elements into a three-byte stream raise at
        // the fourth, naming version_bytes.
        if (at_end_of_stream(self)) raise_bytes_left(fn.globals, self, version_bytes);
        Method write_u1(get(self, names::_io), names::write_u1);
        write_u1(item(get(self, version_bytes), i));
    }
    // Afterwards the stream must be used up exactly: four elements into a five-byte stream pass
    // the loop and fail here.
    require_end_of_stream(fn.globals, self, version_bytes);
    return none();
}

// Reads version_bytes and its length and discards the length, so a missing or unsized attribute
// fails before the record is marked checked.
Ref firmware_check(const Function&, PyObject* const* a) {
    length(get(a[0], version_bytes));
    mark_checked(a[0]);
    return none();
}

// The same probe as firmware_check, without marking the record checked; nothing further is
// fetched.
Ref firmware_fetch_instances(const Function&, PyObject* const* a) {
    length(get(a[0], version_bytes));
    return none();
}

// ---- The 25 record classes, in class-body order ----------------------------------------------

constexpr Structure record(const char* name, const Name& cls, std::span<const Field> fields) {
    // Every record lives under VornMessage, takes its root as given, and has no doc or
    // hand-written hooks unless with_doc or firmware adds them.
    return {.name = name, .doc = nullptr, .self = in_message(cls), .root = Root::as_given, .fields = fields};
}
// Stringifying cls keeps the class name text and the Name object from drifting apart.
#define RECORD(cls, fields) record(#cls, cls, fields)

// Returns a copy with the doc set, usable inside the constexpr table.
constexpr Structure with_doc(Structure s, const char* doc) {
    s.doc = doc;
    return s;
}

// FirmwareRec has an empty field list, so its four hooks are replaced by the hand-written
// functions above, which handle a byte list of open length.
constexpr Structure firmware(Structure s) {
    s.read = firmware_read;
    s.write = firmware_write;
    s.check = firmware_check;
    s.fetch_instances = firmware_fetch_instances;
    return s;
}

// Each record's position must equal its message_tables::Record value, since record_of indexes this
// array by that value; the static_assert below enforces it name by name.
constexpr Structure records[] = {
    RECORD(MonetaryInfoTransactionCountRec, count_fields),
    RECORD(ThreePhaseInstantaneousVoltageL1Rec, voltage_fields),
    RECORD(SerialRec, serial_fields),
    RECORD(PrepayBalanceRec, balance_fields),
    with_doc(RECORD(ReadingRec, reading_fields),
             "A single read of element A or B; the maker's command manual calls these\n"
             "        the total registers.\n"
             "        "),
    RECORD(PrepayTokenSendRec, token_fields),
    RECORD(U1ValueRec, u1_value_fields),
    RECORD(ThreePhaseHardwareConfigurationRec, hardware_configuration_fields),
    RECORD(LoadSwitchRec, load_switch_fields),
    RECORD(MonetaryInfoTransactionDetailsRec, transaction_details_fields),
    RECORD(CsqNetOpRec, csq_net_op_fields),
    RECORD(TariffThresholdMaskRec, threshold_mask_fields),
    RECORD(ThreePhaseInstantaneousVoltageL3Rec, voltage_fields),
    RECORD(FlagRec, flag_fields),
    RECORD(InstantaneousVoltageRec, voltage_fields),
    firmware(RECORD(FirmwareRec, {})),
    RECORD(ThreePhaseInstantaneousVoltageL2Rec, voltage_fields),
    RECORD(U4leValueRec, u4le_value_fields),
    RECORD(HardwareRec, hardware_fields),
    RECORD(BacklightRec, backlight_fields),
    RECORD(TariffTimeSwitchSettingsRec, switch_settings_fields),
    RECORD(TariffThresholdValuesRec, threshold_values_fields),
    RECORD(TimeRec, time_fields),
    RECORD(DefaultRec, default_fields),
    RECORD(InstantaneousActivePowerRec, power_fields),
};
#undef RECORD

// Evaluated at compile time: any difference in count or order against record_names stops the
// build.
constexpr bool records_in_table_order() {
    if (std::size(records) != mt::record_names.size()) return false;
    for (std::size_t i = 0; i < mt::record_names.size(); ++i)
        if (std::string_view(records[i].name) != mt::record_names[i]) return false;
    return true;
}
static_assert(records_in_table_order(), "records must follow message_tables::Record");

// Indexes by the enumerator's underlying value; every Record value is in range because the two
// tables have the same length.
const Structure& record_of(mt::Record r) { return records[static_cast<std::size_t>(r)]; }

// ---- Dispatch by object identifier -------------------------------------------------------------

// The object identifiers as plain data, built once: interned member names, their
// values in ascending order, the case each selects and the order of the cases.
struct ObjectIds {
    // Member names as Python strings, in the order of object_id_type(); the references are
    // released from own and so held for the life of the process.
    std::vector<PyObject*> name;  // interned, kept for the life of the process
    // Ascending values, which the binary search in case_of_member needs.
    std::vector<long long> value;
    // Parallel to name: the record each member selects.
    std::vector<mt::Record> selects;  // DefaultRec for a member without a case
    // Positions into the vectors above, one per dispatch case in chain order; a byte is enough for
    // positions 0 to 212.
    std::vector<std::uint8_t> chain;  // member positions, in case order
};
// Null until setup runs build_object_ids, and never freed; case_of and case_of_member dereference
// it without a check, so they must not run before setup.
const ObjectIds* object_ids = nullptr;

void build_object_ids() {
    // A second setup in the same process reuses the tables already built.
    if (object_ids) return;
    const std::vector<EnumMember> members = mt::object_id_type();
    auto ids = std::make_unique<ObjectIds>();
    for (const EnumMember& m : members) {
        ids->name.push_back(own(PyUnicode_InternFromString(m.name.c_str())).release());
        ids->value.push_back(m.value);
        // Every member starts at the fallback; the loop below overwrites the ones a case names.
        ids->selects.push_back(mt::Record::DefaultRec);
    }
    // Each case is matched to its member by a linear search on the name: 193 searches over 213
    // members, once per process.
    for (const mt::Case& c : mt::dispatch_chain) {
        const auto at = std::find_if(members.begin(), members.end(), [&](const EnumMember& m) { return m.name == c.object_id; });
        // A case whose name is not in object_id_type() is caught only here, at setup, as a
        // SystemError.
        if (at == members.end()) {
            PyErr_SetString(PyExc_SystemError, "a dispatch case names no ObjectIdType member");
            throw_error();
        }
        const auto i = static_cast<std::size_t>(at - members.begin());
        // The chain holds no repeated name, so each member's selects entry is written at most
        // once.
        ids->selects[i] = c.record;
        ids->chain.push_back(static_cast<std::uint8_t>(i));
    }
    // Published only after every case has resolved; on an error the unique_ptr frees the
    // half-built tables and object_ids stays null.
    object_ids = ids.release();
}

constexpr Path object_id_type = in_message(ObjectIdType);

// The `ObjectIdType` that the set-up made: its members are distinct and cannot be rebound.
PyObject* made_object_id_type = nullptr;

// A member of exactly that `ObjectIdType`, while `VornMessage.ObjectIdType` is still it,
// with the plain identity `==` equals the member of its own name alone, and comparing
// it has no effect: its case is found from its value in place of walking the chain.
// Anything else walks the chain, which meets an alias under the first of its names.
// The case each member found so far selects, while neither that `ObjectIdType` nor its
// metaclass has changed since: a type's version tag is never used again once it changes.
struct CaseFound {
    // Compared by address only; the entry holds no reference to the object.
    PyObject* id = nullptr;
    // Version tags of the enumeration and of its metaclass when the entry was stored; a zero tag
    // never counts as a hit.
    unsigned type_version = 0, meta_version = 0;
    mt::Record record{};
};
// A direct-mapped cache: each id has one slot, and a new entry replaces whatever was there.
std::array<CaseFound, 64> cases_found{};

std::optional<mt::Record> case_of_member(Borrowed enumeration, Borrowed id) {
    PyTypeObject* type = Py_TYPE(id.get());
    // Three conditions for the fast path: the enumeration is the one setup made, id is an instance
    // of exactly it rather than a subclass, and its type still uses object's own comparison, so ==
    // on it is identity. In any other case this returns nullopt and case_of walks the chain.
    if (enumeration.get() != made_object_id_type || reinterpret_cast<PyObject*>(type) != enumeration.get() ||
        type->tp_richcompare != PyBaseObject_Type.tp_richcompare)
        return std::nullopt;
    const unsigned type_version = interp::type_version(type), meta_version = interp::type_version(Py_TYPE(type));
    // The address is shifted right by four and reduced modulo 64: an id at address 0x1230 gives
    // 0x123 = 291, and 291 % 64 = 35.
    CaseFound& found = cases_found[(reinterpret_cast<std::uintptr_t>(id.get()) >> 4) % cases_found.size()];
    // A hit needs the same address and both tags nonzero and unchanged since the entry was stored.
    if (type_version && meta_version && found.id == id.get() && found.type_version == type_version &&
        found.meta_version == meta_version)
        return found.record;
    PyObject* raw = nullptr;
    // An id without `_value_` goes to the chain instead.
    if (ok(PyObject_GetOptionalAttr(id, _value_, &raw)) == 0) return std::nullopt;
    Ref value = Ref::steal(raw);
    // Only an exact int is looked up; an int subclass or any other value goes to the chain, as
    // does an int too large for long long below.
    if (!PyLong_CheckExact(value.get())) return std::nullopt;
    int overflow = 0;
    const long long v = PyLong_AsLongLongAndOverflow(value.get(), &overflow);
    if (overflow) return std::nullopt;
    const auto& values = object_ids->value;
    // Binary search over the ascending values; for instance 0x800800 lands on position 26, the
    // time member.
    const auto at = std::lower_bound(values.begin(), values.end(), v);
    if (at == values.end() || *at != v) return std::nullopt;
    const std::size_t i = static_cast<std::size_t>(at - values.begin());
    // The member is fetched by name from the enumeration as it stands now, and the lookup counts
    // only if that member is the very object passed in.
    PyObject* member = PyObject_GetAttr(enumeration, object_ids->name[i]);
    if (!member) {
        // A missing attribute is not an error here: it is cleared and the chain decides.
        drop_error();
        return std::nullopt;
    }
    const bool same = member == id.get();
    Py_DECREF(member);
    if (!same) return std::nullopt;
    // Stores the hit in its slot, replacing any other id there.
    found = {id.get(), type_version, meta_version, object_ids->selects[i]};
    return found.record;
}

// The record class that `id` selects: the first case whose member it equals, each
// member fetched as `VornMessage.ObjectIdType.<name>` and compared `id == member`.
mt::Record case_of(Borrowed globals, Borrowed id) {
    // The fast path answers whenever it can; otherwise each case is tried in chain order.
    if (auto r = case_of_member(resolve(globals, object_id_type), id)) return *r;
    for (std::uint8_t i : object_ids->chain) {
        // The enumeration is resolved and the member fetched again for every case, so an id that
        // matches late costs up to 193 lookups and comparisons.
        Ref member = own(PyObject_GetAttr(resolve(globals, object_id_type).get(), object_ids->name[i]));
        // The comparison result goes through truth, so an == that returns any true value, not just
        // True, counts as a match.
        if (truth(own(PyObject_RichCompare(id, member.get(), Py_EQ)))) return object_ids->selects[i];
    }
    // No case matched: the fallback record, which takes all remaining bytes.
    return mt::Record::DefaultRec;
}

// ---- VornMessage ---------------------------------------------------------------------------------

Ref message_read(const Function& fn, PyObject* const* a) {
    Borrowed self = a[0];
    // The record class is chosen before anything is read, from the object_id parameter the message
    // was built with.
    const Path& record = record_of(case_of(fn.globals, get(self, object_id))).self;
    fast::Run run(self);
    Ref cls = resolve(fn.globals, record, run);
    Ref io = get(self, names::_io, run);
    Ref root = get(self, names::_root, run);
    // The record receives the stream, this message and its root, which are the parent and root
    // that message_check later requires of it.
    PyObject* args[] = {io.get(), self.get(), root.get()};
    // The new record is stored under the name `message`.
    read_child(self, message, cls, args, 3, run);
    mark_checked(self, run);
    run.settle();
    return none();
}

Ref message_fetch_instances(const Function& fn, PyObject* const* a) {
    // The dispatch runs only for its comparisons and its result is discarded; the record used is
    // whatever `message` already holds.
    case_of(fn.globals, get(a[0], object_id));
    call_method(get(a[0], message), names::_fetch_instances);
    return none();
}

Ref message_write(const Function& fn, PyObject* const* a) {
    Borrowed self = a[0];
    // The base part is written first; the record then writes itself into the same stream with
    // _write__seq.
    write_base(fn.globals, fn.ctx<Structure>().self, self, a[1]);
    // As in message_fetch_instances, the dispatch result is unused, so nothing here ties the
    // record's class to object_id.
    case_of(fn.globals, get(self, object_id));
    Method write(get(self, message), names::_write__seq);
    write(get(self, names::_io));
    return none();
}

// The record must hang below this message: its root is the message's, its parent the message.
Ref message_check(const Function& fn, PyObject* const* a) {
    Borrowed self = a[0];
    // Here too the chosen class goes unused; only the record's _root and _parent are checked.
    case_of(fn.globals, get(self, object_id));
    {
        Ref found = get(get(self, message), names::_root);
        Ref expected = get(self, names::_root);
        // On a mismatch both values are fetched a second time to build the error, which names the
        // field `message`.
        if (differ(found, expected)) {
            Ref error = consistency_error_class(fn.globals);
            Ref found_again = get(get(self, message), names::_root);
            Ref expected_again = get(self, names::_root);
            raise_consistency_error(error, message.get(), found_again, expected_again);
        }
    }
    // The record's parent must be this very message, tested with differ as the root was.
    if (differ(get(get(self, message), names::_parent), self)) {
        Ref error = consistency_error_class(fn.globals);
        raise_consistency_error(error, message.get(), get(get(self, message), names::_parent), self);
    }
    mark_checked(self);
    return none();
}

// Takes len_message and object_id as parameters; of the two, the methods above read only
// object_id.
constexpr Structure vorn_message{
    .name = "VornMessage",
    .doc = "The data structure of a message depends on the object being read.\n"
           "    This class defines the structure of a number of known messages of the protocol:\n"
           "    a few are defined in the meter maker's command document, most were obtained\n"
           "    by reverse engineering the protocol.\n"
           "    ",
    .self = {&VornMessage},
    .root = Root::self_when_false,
    .params = {&len_message, &object_id},
    .read = message_read,
    .write = message_write,
    .check = message_check,
    .fetch_instances = message_fetch_instances,
};

// A nested enumeration: its name and the function that builds its members afresh on each call;
// setup also compares the function pointer to spot ObjectIdType.
struct Enumeration {
    const char* name;
    std::vector<EnumMember> (*members)();
};

// Set on VornMessage in this order, before any record class is made.
constexpr Enumeration enumerations[] = {
    {"ObjectIdType", mt::object_id_type},
    {"DayOfWeekType", mt::day_of_week_type},
    {"ThreePhaseMeterType", mt::three_phase_meter_type},
    {"BacklightSettingType", mt::backlight_setting_type},
    {"ThreePhaseMiddleOutput", mt::three_phase_middle_output},
    {"LoadSwitchSettingType", mt::load_switch_setting_type},
    {"ThreePhaseFittedFlag", mt::three_phase_fitted_flag},
};

// The qualified name of a nested class: nested("TimeRec") gives "VornMessage.TimeRec".
std::string nested(const char* name) { return std::string("VornMessage.") + name; }

void setup(Setup& s) {
    s.import_runtime();
    s.import_enum();
    s.require_runtime_api();
    // Built before any class, since the dispatch reads these tables; it calls object_id_type()
    // once more on its own.
    build_object_ids();
    ClassBuilder cls = structure_class(s, vorn_message, vorn_message.name);
    for (const Enumeration& e : enumerations) {
        Ref made = make_enum(s, e.name, nested(e.name), e.members());
        // Keeps a new reference to the ObjectIdType just made, which case_of_member compares
        // against; Py_XSETREF releases one left by an earlier setup.
        if (e.members == mt::object_id_type) Py_XSETREF(made_object_id_type, Py_NewRef(made.get()));
        cls.set(e.name, made);
    }
    add_structure_methods(cls, vorn_message);
    // Record classes come after the enumerations and the methods, each under its qualified name.
    for (const Structure& r : records) cls.set(r.name, make_structure_class(s, r, nested(r.name)));
    // The class is created and bound to the module only at the end.
    s.bind(vorn_message.name, cls.create());
}

}  // namespace

// Registers setup under the package-qualified module name.
VORN_MODULE(vorn_message, "vorn_frame_protocol.generated.vorn_message", setup)

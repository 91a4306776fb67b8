// Enumeration look-up: `KaitaiStream.resolve_enum(E, v)` for a plain `Enum`, whose `E(v)` runs the
// standard library's `EnumType.__call__` and `Enum.__new__` and, on a miss, `Enum._missing_`.
#include "vorn/fast.hpp"
#include "vorn/fast/runtime.hpp"

namespace vorn::fast {
namespace {

constinit Name n_new{"__new__"}, n_missing{"_missing_"};
constinit Name n_member_map{"_member_map_"}, n_value2member_map{"_value2member_map_"};

// The class calls and misses as a plain `Enum` does, and keeps its members where `Enum` does.
bool prove_plain_enum(PyTypeObject* t) {
    if (Py_TYPE(t) != rt.enum_type || !interp::class_keys_are_strings(t)) return false;
    // A miss in a `Flag` looks `_boundary_` up, whatever its `_missing_`.
    if (PyType_IsSubtype(t, rt.enum_flag)) return false;
    if (interp::type_lookup(t, n_new) != rt.known[f_enum_new].fn) return false;
    if (interp::type_lookup(t, n_missing) != rt.known[f_enum_missing].entry) return false;
    PyObject* members = interp::type_lookup(t, n_member_map);
    PyObject* values = interp::type_lookup(t, n_value2member_map);
    return members && values && PyDict_CheckExact(members) && PyDict_CheckExact(values);
}

ClassProofs<> plain_enums(prove_plain_enum);

// A value map whose keys are all exact ints: looking an int up in it compares no other kind of
// key. Proven per (map, version); every change to a dict gives it a version never used before.
bool int_keyed(PyObject* map) {
    struct Proof {
        PyObject* map = nullptr;
        std::uint64_t version = 0;
    };
    static std::array<Proof, 64> proofs{};
    Proof& slot = proofs[(reinterpret_cast<std::uintptr_t>(map) >> 4) & 63];
    const std::uint64_t version = interp::dict_version(map);
    if (slot.map == map && slot.version == version && version) return true;
    Py_ssize_t pos = 0;
    PyObject *key, *value;
    while (PyDict_Next(map, &pos, &key, &value))
        if (!PyLong_CheckExact(key)) return false;
    slot = {map, version};
    return true;
}

}  // namespace

bool resolve_enum(Borrowed function, Borrowed type, Borrowed raw, Ref& result) {
    if (!runtime_ok() || !rt.enum_valid || function.get() != rt.known[f_resolve_enum].fn ||
        !PyLong_CheckExact(raw.get()) || !PyType_Check(type.get()) ||
        !intact(f_resolve_enum, f_enum_call, f_enum_new, f_enum_missing))
        return false;
    auto* t = reinterpret_cast<PyTypeObject*>(type.get());
    // The class's version does not tell its metaclass swapped (`E.__class__ = Meta`): asked each time.
    if (Py_TYPE(t) != rt.enum_type || !plain_enums(t)) return false;
    // The member dicts themselves may change under an unchanged class: read them now.
    PyObject* members = interp::type_lookup(t, n_member_map);
    PyObject* values = interp::type_lookup(t, n_value2member_map);
    if (!members || !values || !PyDict_CheckExact(members) || !PyDict_CheckExact(values) ||
        PyDict_GET_SIZE(members) == 0)
        return false;
    if (!int_keyed(values)) return false;  // another kind of key could run its `__eq__`
    PyObject* member = nullptr;
    if (ok(PyDict_GetItemRef(values, raw, &member)) == 1) {
        result = Ref::steal(member);
        return true;
    }
    // No member: `_missing_` gives None, the ValueError is swallowed, the value stays.
    result = Ref::borrow(raw);
    return true;
}

}  // namespace vorn::fast

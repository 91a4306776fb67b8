#pragma once
// Attributes of structures: what the runtime's `ReadWriteKaitaiStruct.__setattr__` and the
// instance's own look-ups do, done in C for a class proven to store through the runtime's
// `__setattr__` into the instance's attributes.
#include "vorn/fast/runtime.hpp"

namespace vorn::fast {

// What storing an attribute of an instance of a class rests on.
struct StoreProof {
    // Stores run the runtime's `__setattr__`, which `super()` continues with `object.__setattr__`,
    // into the instance's attributes; no class defines a data descriptor, `__setattr__` or any of
    // `_dirty`, `_io`, `_parent`, `_root`.
    bool through_runtime = false;
    // A bit, by the name's hash, for each name under which a class holds an object that could
    // still become a data descriptor: one whose type is not immutable, which can gain `__set__`,
    // or whose class can be swapped for one that has it, with no version of the class changing.
    std::uint64_t changeable = 0;
};
StoreProof store_proof(PyTypeObject* t);

inline std::uint64_t name_hash_bit(PyObject* name) {
    return 1ULL << (static_cast<std::uint64_t>(interp::str_hash(name)) & 63);
}

// Whether `object.__setattr__` hands a store of `key` to a class attribute, a data descriptor whose
// `__set__` runs code: asked at each store of a name the proof found changeable.
inline bool descriptor_takes(std::uint64_t changeable, PyTypeObject* t, PyObject* key) {
    if (!(changeable & name_hash_bit(key))) return false;
    PyObject* attr = interp::type_lookup(t, key);
    return attr && Py_TYPE(attr)->tp_descr_set;
}
// `__class__` and the like are data descriptors of `object` itself.
inline bool special_name(PyObject* key) {
    return PyUnicode_GET_LENGTH(key) >= 2 && PyUnicode_READ_CHAR(key, 0) == '_' && PyUnicode_READ_CHAR(key, 1) == '_';
}
// Whether the runtime's `__setattr__` stores `_dirty = True` before `key`.
bool marks_dirty(PyObject* key);

// `self.<key>` as the instance holds it, when no class of a proven structure has anything under
// `key` (a class attribute could run its `__get__`); nothing when there is none. False, with
// nothing changed: that class attribute.
bool instance_value(PyObject* self, PyObject* key, Ref& out);
// `object.__setattr__(self, key, value)` on a proven structure; `quiet` is cleared when releasing
// the value it replaces could have run Python code. False, with nothing changed, as
// `instance_value`; a store that fails (it can only want memory) travels on as the runtime's would.
bool set_instance_value(PyObject* self, PyObject* key, PyObject* value, bool& quiet);

}  // namespace vorn::fast

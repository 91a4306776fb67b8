#pragma once
// Attributes of structures: what the runtime's `ReadWriteKaitaiStruct.__setattr__` and the
// instance's own look-ups do, done in C for a class proven to store through the runtime's
// `__setattr__` into the instance's attributes.
#include "vorn/fast/runtime.hpp"

namespace vorn::fast {

// Storing an attribute of an instance of `t` runs the runtime's `__setattr__`, which `super()`
// continues with `object.__setattr__`, into the instance's attributes; no class of `t` defines a
// data descriptor, `__setattr__` or any of `_dirty`, `_io`, `_parent`, `_root`.
bool stores_through_runtime(PyTypeObject* t);
// Whether `object.__setattr__` hands a store of `key` to a class attribute, a data descriptor whose
// `__set__` runs code. Asked at each store: the type of a plain class attribute can gain `__set__`
// with no version of the structure's class changing.
inline bool descriptor_takes(PyTypeObject* t, PyObject* key) {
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

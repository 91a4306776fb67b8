#pragma once
// What the interpreter keeps in its own headers and the fast paths must know: whether a look-up
// by string can run Python code. A dict whose keys are all exact `str` compares a string key with
// strings only; one key of any other kind may run its `__eq__`.
#include "vorn/ref.hpp"

namespace vorn::interp {

// Whether every key of the dict `d` is an exact `str`.
bool keys_are_strings(PyObject* d);
// The same of the attributes an object holds itself, whether or not they are in a dict yet.
bool own_keys_are_strings(PyObject* o);
// The same of every class dict along the method resolution order of `t`.
bool class_keys_are_strings(PyTypeObject* t);

// The format a `struct.Struct` packs by, as it keeps it: a bytes object that `Struct.__init__`
// replaces whenever it makes the packer over. Null where the layout is not 3.13's.
PyObject* struct_format(PyObject* packer);

}  // namespace vorn::interp

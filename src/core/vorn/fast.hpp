#pragma once
// Fast paths past the byte-stream runtime's Python methods. Each does in C what
// kaitaistruct 0.11's own Python would do, and is taken only while nobody can
// tell: the runtime is that release, its functions are still the ones it
// defined (code and defaults included), the globals they read are unchanged,
// the objects are of its own types and shadow nothing on the instance. Each
// returns false when the general path must run; on its error paths a fast
// path first undoes what it changed, so the general path raises the runtime's
// own error with its own traceback.
#include "vorn/names.hpp"

namespace vorn::fast {

// `o.name = value` through the runtime's `ReadWriteKaitaiStruct.__setattr__`.
bool store(Borrowed o, Borrowed name, Borrowed value);
// `function(self, *args)` for a stream method of the runtime, `function` being
// what the method look-up on `self` found on its type.
bool stream_call(Borrowed function, Borrowed self, PyObject* const* args, std::size_t n, Ref& result);
// `self.name(*args)` for a stream method of the runtime, when nothing runs between the
// method's look-up and its call (no argument, or constant ones).
bool stream_call_named(Borrowed self, Borrowed name, PyObject* const* args, std::size_t n, Ref& result);
// `resolve_enum(type, raw)` for the runtime's `KaitaiStream.resolve_enum` and a plain `Enum`.
bool resolve_enum(Borrowed function, Borrowed type, Borrowed raw, Ref& result);
// `function(self, io)` for the runtime's `ReadWriteKaitaiStruct._write__seq`.
bool write_base(Borrowed function, Borrowed self, Borrowed io);
// `cls(*args)` for a class whose metaclass is `type`, `__new__` is `object`'s and
// `__init__` a method descriptor: what the type call does, without its argument tuple.
bool construct(Borrowed cls, PyObject* const* args, std::size_t n, Ref& result);
// Calls of the class `t` whose own `__init__` is `init` build through `construct` from
// now on; anything `construct` declines takes the metaclass's call as before.
void adopt_class(PyTypeObject* t, Borrowed init);
// Whether `o` is an instance of the runtime's `ReadWriteKaitaiStruct` (no Python code runs).
bool is_runtime_struct(Borrowed o);

}  // namespace vorn::fast

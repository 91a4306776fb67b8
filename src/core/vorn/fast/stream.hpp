#pragma once
// Stream operations on a BytesIO: what the runtime's stream methods do, done in C on a stream
// proven to be the runtime's own over exactly a BytesIO. Each operation either does all the
// method would do, or changes nothing and leaves the work to the runtime's Python; a MemoryError
// travels on with the stream as the calls left it.
#include <initializer_list>

#include "vorn/fast/runtime.hpp"

namespace vorn::fast {

// The stream's attributes and its buffer's methods, by name.
inline constinit Name n_bits{"bits"}, n_bits_left{"bits_left"}, n_bits_le{"bits_le"};
inline constinit Name n_bits_write_mode{"bits_write_mode"}, n_size_attr{"_size"};
inline constinit Name n_align{"align_to_byte"}, n_read_not_aligned{"_read_bytes_not_aligned"};

inline constexpr long long kLargeRead = 8 * 1024 * 1024;  // from here on the runtime asks the stream's size first
inline constexpr long long kSmallIntMax = 256;            // the interpreter keeps one int of each value up to here

// A stream of exactly the runtime's class over exactly a BytesIO; nothing on the instances
// shadows the methods the operation runs through. The class defines none of the stream's
// attributes and the generic attribute access, so its own look-ups and stores are the
// instance's; they leave its attributes in place (a dict made for them would cost every
// collection).
struct Stream {
    PyObject* top = nullptr;  // the method called by name, when it was not looked up before
    PyObject* self;
    Ref io;
};

// Proves `self` such a stream, with nothing on it shadowing `top` or the methods of `chain`.
bool open_stream(PyObject* self, std::initializer_list<const Name*> chain, Stream& s);
// Whether the stream's own attributes hold something by the name of one of its class's methods.
bool shadowed(PyObject* stream, PyObject* name);

// A value that is exactly an int in [lo, hi].
bool exact_count(PyObject* v, long long lo, long long hi, long long& out);
// An attribute of the stream that is exactly an int in [lo, hi], or exactly a bool.
bool int_attr(const Stream& s, const Name& name, long long lo, long long hi, long long& out);
bool bool_attr(const Stream& s, const Name& name, bool& out);

// A store of the stream's; storing a value over the very same object changes nothing anybody can
// see. The values replaced are ints and bools: releasing them runs no code. A store over a value
// the stream holds cannot fail; one of a name it lacks fails only as the runtime's own would.
void put(const Stream& s, const Name& name, PyObject* value);
void put(const Stream& s, const Name& name, long long value);
void put(const Stream& s, const Name& name, bool value);
// A store of a value that differs from the one read before.
void put_new(const Stream& s, const Name& name, long long value);

// A call of a BytesIO method. Its errors but a MemoryError come before it changes anything (a
// closed or exported buffer, an argument out of range): they are left to the general path, which
// meets them again, and the call gives nothing. A MemoryError may come after the change (a read or
// a seek moves, a write writes, before the result is allocated): it travels on.
template <class... A>
Ref io_call(PyObject* method, const Stream& s, A... args) {
    PyObject* v[] = {s.io.get(), args...};
    PyObject* r = PyObject_Vectorcall(method, v, 1 + sizeof...(A), nullptr);
    if (!r) drop_error();
    return Ref::steal(r);
}

// `_read_bytes_not_aligned(n)` that succeeds; on a short read, what was read is put back
// and nothing is returned, for the runtime to raise its own end of stream.
Ref read_not_aligned(const Stream& s, long long n);
// The number `spec` makes of its bytes at `p`.
Ref number_of(const IntSpec& spec, const unsigned char* p);

// What `read_bits_int_be(n)` makes of the bit state (`left`, `bits`): the bits still wanted from the
// stream and the `bits_left` it stores before it reads them.
struct BitsPlan {
    long long needed, new_left;
    BitsPlan(long long n, long long left) : needed(n - left), new_left(((left - n) % 8 + 8) % 8) {}
    long long bytes() const { return needed > 0 ? (needed - 1) / 8 + 1 : 0; }
};

// The rest of `read_bits_int_be(n)` once the bytes it wanted (`r`, if any) are read: its result,
// and the new `bits`.
Ref bits_value(const BitsPlan& plan, long long bits, PyObject* r, long long& new_bits);

// The stream method `op` (a `Fn`) called as `self.<method>(*args)`; false with nothing changed
// where the runtime's Python must run it. `top`: the method's name, when it was called by name
// without being looked up.
bool stream_op(int op, PyObject* self, PyObject* const* args, std::size_t n, Ref& result, PyObject* top = nullptr);

}  // namespace vorn::fast

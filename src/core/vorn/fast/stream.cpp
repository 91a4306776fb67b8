/*
 * Fast paths for the byte-stream runtime's stream methods, run straight against the stream's
 * BytesIO. `stream_call` and `stream_call_named` check that the runtime is proven and map the
 * function or name to an op. `stream_op` then checks the argument count and that every runtime
 * function the method reaches is intact. `open_stream` checks that the stream is of the exact
 * class, that no method of the call chain is shadowed, and that its `_io` is an exact BytesIO with
 * no instance overrides. The work is then done with the BytesIO type's own functions and the
 * stream's bit-state attributes. A false result sends the call to the general path, and each
 * helper either refuses before changing anything or puts back what it changed.
 */
#include "vorn/fast/stream.hpp"

#include <climits>

#include "vorn/fast.hpp"

namespace vorn::fast {
namespace {

constinit Name n_write_align{"write_align_to_byte"}, n_write_not_aligned{"_write_bytes_not_aligned"};
constinit Name n_ensure{"_ensure_bytes_left_to_write"};
// The BytesIO methods called directly; an instance entry under any of them makes `open_stream`
// refuse.
constinit Name n_read{"read"}, n_write{"write"}, n_tell{"tell"}, n_seek{"seek"};

// What the stream holds under `name`; nothing, with no error set, when it holds nothing.
Ref stream_attr(PyObject* stream, PyObject* name) {
    // The generic look-up skips any `__getattribute__` of the class. The missing-attribute error
    // is dropped, so absence reads as an empty `Ref`.
    PyObject* v = PyObject_GenericGetAttr(stream, name);
    if (!v) drop_error();
    return Ref::steal(v);
}

// A call that puts back what a fast path changed; any error of it travels on.
template <class... A>
void io_undo(PyObject* method, const Stream& s, A... args) {
    // The `rt.bio_*` objects are the BytesIO type's functions, so the io object goes first as
    // their self. The result is discarded.
    PyObject* v[] = {s.io.get(), args...};
    own(PyObject_Vectorcall(method, v, 1 + sizeof...(A), nullptr));
}

bool io_tell(const Stream& s, long long& out) {
    Ref t = io_call(rt.bio_tell, s);
    // The position must be an exact int from 0 to LLONG_MAX; anything else refuses.
    return t && exact_count(t.get(), 0, LLONG_MAX, out);
}

// Whether storing over what the stream holds under `name` runs no code: releasing the value replaced
// could run a finaliser, which could point the stream at another buffer.
bool replaceable(const Stream& s, const Name& name) {
    Ref v = stream_attr(s.self, name);
    // An absent name counts as replaceable, since storing over nothing releases nothing.
    return !v || inert(v.get());
}

void clear_bits(const Stream& s) {
    // `put` skips the store when the very object is already held, so a stream already at 0 sees no
    // store.
    put(s, n_bits_left, 0LL);
    put(s, n_bits, 0LL);
}

// `align_to_byte()`: both stores happen even when the read that follows fails. False, with nothing
// changed, where a store could run code: the runtime's Python runs it and looks the buffer up after.
bool align(const Stream& s) {
    // Both names are checked before either store, so a refusal changes nothing.
    if (!replaceable(s, n_bits_left) || !replaceable(s, n_bits)) return false;
    clear_bits(s);
    return true;
}

// `packer.pack(v)` for an exact int in range; nothing for anything the runtime must refuse.
bool pack(const IntSpec& spec, PyObject* v, unsigned char* out) {
    // Only an exact int is taken; subclasses go the general path.
    if (!PyLong_CheckExact(v)) return false;
    unsigned long long u = 0;
    if (spec.is_signed) {
        int overflow = 0;
        const long long x = PyLong_AsLongLongAndOverflow(v, &overflow);
        if (overflow) return false;
        const int bits = 8 * spec.size;
        // For s2, bits is 16 and the range is -32768..32767, so 40000 refuses. For 8-byte sizes
        // the overflow flag alone bounds the range.
        if (bits < 64 && (x < -(1LL << (bits - 1)) || x >= (1LL << (bits - 1)))) return false;
        // A two's-complement cast: -2 becomes all ones but the lowest bit, and only the low `size`
        // bytes are emitted.
        u = static_cast<unsigned long long>(x);
    } else {
        u = PyLong_AsUnsignedLongLong(v);
        // A negative int raises OverflowError here; it is dropped and the value refused.
        if (u == static_cast<unsigned long long>(-1) && PyErr_Occurred()) {
            drop_error();
            return false;
        }
        // For u1, 256 >> 8 is 1, so it refuses.
        if (spec.size < 8 && u >> (8 * spec.size)) return false;
    }
    for (int i = 0; i < spec.size; ++i) {
        // Byte i holds bits 8i..8i+7, at index i for little-endian or size-1-i for big-endian. For
        // u2be, 0x1234 gives out[0]=0x12 and out[1]=0x34.
        const int at = spec.little ? i : spec.size - 1 - i;
        out[at] = static_cast<unsigned char>(u >> (8 * i));
    }
    return true;
}

// `_write_bytes_not_aligned(buf)` that succeeds; false with nothing changed otherwise.
bool write_not_aligned(const Stream& s, PyObject* buf, Py_ssize_t n) {
    long long tell = 0, size = 0;
    // Refuses a write past the stream's `size` attribute. With size 10 and tell 8, a 3-byte write
    // refuses and the general path handles it.
    if (!io_tell(s, tell) || !int_attr(s, n_size_attr, 0, PY_SSIZE_T_MAX, size) || n > size - tell) return false;
    return static_cast<bool>(io_call(rt.bio_write, s, buf));
}

// `write_align_to_byte()`: a pending byte of bits goes out first; false with nothing changed.
bool write_align(const Stream& s) {
    long long left = 0, bits = 0;
    bool le = false;
    // bits_left must be at most 7; zero or negative means no partial byte is pending.
    if (!int_attr(s, n_bits_left, LLONG_MIN, 7, left)) return false;
    if (left <= 0) return true;
    if (!int_attr(s, n_bits, 0, 255, bits) || !bool_attr(s, n_bits_le, le)) return false;
    // Big-endian keeps the pending bits low, so they move to the top of the byte: left 3 and bits
    // 0b101 give 0b10100000. Little-endian bits go out as held.
    const long long b = le ? bits : bits << (8 - left);
    if (b > 255) return false;
    const unsigned char byte = static_cast<unsigned char>(b);
    Ref buf = own(PyBytes_FromStringAndSize(reinterpret_cast<const char*>(&byte), 1));
    // The bit state is cleared before the write; if the write refuses, the old values are stored
    // back below.
    clear_bits(s);
    if (write_not_aligned(s, buf.get(), 1)) return true;
    put(s, n_bits_left, left);
    put(s, n_bits, bits);
    return false;
}

// Pending bits are flushed before the data, in the order `write_bytes` uses.
bool write_bytes(const Stream& s, PyObject* buf, Py_ssize_t n) { return write_align(s) && write_not_aligned(s, buf, n); }

bool read_int(const IntSpec& spec, const Stream& s, Ref& result) {
    // Alignment stores before the read, so a short read still leaves bits cleared, as the
    // runtime's own path would.
    if (!align(s)) return false;
    Ref r = read_not_aligned(s, spec.size);
    if (!r) return false;
    // `read_not_aligned` returned exactly `spec.size` bytes, so the decode reads no further.
    result = number_of(spec, reinterpret_cast<const unsigned char*>(PyBytes_AS_STRING(r.get())));
    return true;
}

// Stores the bit state that changed.
void put_bits(const Stream& s, long long old_left, long long old_bits, long long left, long long bits) {
    // `put_new` stores unconditionally, so it is called only for values that differ numerically
    // from those read.
    if (left != old_left) put_new(s, n_bits_left, left);
    if (bits != old_bits) put_new(s, n_bits, bits);
}

// The runtime stores `bits_write_mode` and `bits_left` before it reads, so a read that fails
// otherwise than short finds them stored; a short read puts them back for the general path.
bool read_bits_be(const Stream& s, PyObject* width, Ref& result) {
    long long n = 0, left = 0, bits = 0;
    bool mode = false;
    // The width is at most 32 bits and the held bits stay below 2^24; outside these ranges the
    // general path runs.
    if (!exact_count(width, 0, 32, n) || !int_attr(s, n_bits_left, 0, 32, left) ||
        !int_attr(s, n_bits, 0, (1LL << 24) - 1, bits) || !bool_attr(s, n_bits_write_mode, mode))
        return false;
    const BitsPlan plan(n, left);
    put(s, n_bits_write_mode, false);
    put(s, n_bits_left, plan.new_left);
    Ref r;
    // A zero byte count serves the read from the held bits alone, with no io call. On a short
    // read, `read_not_aligned` has already rewound the position, and both stores are put back
    // here.
    if (plan.bytes() && !(r = read_not_aligned(s, plan.bytes()))) {
        put(s, n_bits_write_mode, mode);
        put(s, n_bits_left, left);
        return false;
    }
    long long new_bits = 0;
    result = bits_value(plan, bits, r.get(), new_bits);
    if (new_bits != bits) put_new(s, n_bits, new_bits);
    return true;
}

bool write_bits_be(const Stream& s, PyObject* width, PyObject* value) {
    long long n = 0, left = 0, bits = 0, tell = 0, size = 0;
    bool le = false, mode = false;
    // Every name stored below is read first: a store over a value held cannot fail after the write.
    if (!exact_count(width, 1, 32, n) || !PyLong_CheckExact(value) || !int_attr(s, n_bits_left, 0, 7, left) ||
        !int_attr(s, n_bits, 0, 255, bits) || !bool_attr(s, n_bits_le, le) || !bool_attr(s, n_bits_write_mode, mode))
        return false;
    int overflow = 0;
    const long long v = PyLong_AsLongLongAndOverflow(value, &overflow);
    if (overflow) return false;
    // Keeps the low n bits: n 3 and value -1 give 0b111. Since n is at most 32, the shift stays in
    // range.
    const unsigned long long val = static_cast<unsigned long long>(v) & ((1ULL << n) - 1);
    const long long to_write = left + n;
    // Rounds up: left 5 plus n 4 is 9 bits, which needs 2 bytes.
    const long long bytes_needed = (to_write - 1) / 8 + 1;
    if (!io_tell(s, tell) || !int_attr(s, n_size_attr, 0, PY_SSIZE_T_MAX, size)) return false;
    const long long pending = left > 0 ? 1 : 0;
    // The pending partial byte is counted as one of the needed bytes and as taking a place past
    // tell. With left 5, n 4, tell 3 and size 5: 2-1 > 5-4 is false, so the write goes ahead.
    if (bytes_needed - pending > size - (tell + pending)) return false;
    const long long whole = to_write / 8;
    // Continuing the example, 9 bits give 1 whole byte and 1 bit left pending.
    const long long new_left = to_write % 8;
    unsigned long long new_bits;
    if (whole > 0) {
        // The low new_left bits of the value stay behind as the new pending bits.
        new_bits = val & ((1ULL << new_left) - 1);
        // Old bits go on top, then the value without its kept bits: 5 old bits shifted up by 3,
        // joined with val >> 1, fill one byte.
        unsigned long long out = val >> new_left | static_cast<unsigned long long>(bits) << (n - new_left);
        unsigned char buf[8];
        // Big-endian: the last byte takes the lowest 8 bits.
        for (long long i = whole - 1; i >= 0; --i, out >>= 8) buf[i] = static_cast<unsigned char>(out & 0xff);
        Ref bytes = own(PyBytes_FromStringAndSize(reinterpret_cast<const char*>(buf), whole));
        if (!write_not_aligned(s, bytes.get(), whole)) return false;
    } else {
        // Nothing completes a byte, so the value is appended below the held bits: left 2 and n 3
        // leave 5 bits pending.
        new_bits = static_cast<unsigned long long>(bits) << n | val;
    }
    // These stores come only after the write succeeded; a write leaves bits_le false and write
    // mode on.
    put(s, n_bits_le, false);
    put(s, n_bits_write_mode, true);
    put_bits(s, left, bits, new_left, static_cast<long long>(new_bits));
    return true;
}

// `size()`: tell, seek to the end, seek back.
Ref stream_size(const Stream& s) {
    Ref cur = io_call(rt.bio_tell, s);
    if (!cur) return {};
    Ref zero = own(PyLong_FromLong(0));
    Ref end_whence = own(PyLong_FromLong(2));
    // Whence 2 seeks to the end, whose position becomes the size; `io_undo` then returns to the
    // saved position.
    Ref end = io_call(rt.bio_seek, s, zero.get(), end_whence.get());
    if (!end) return {};
    io_undo(rt.bio_seek, s, cur.get());
    return end;
}

// The runtime methods each path passes through, none of which may be shadowed on the stream.
const std::initializer_list<const Name*> read_chain = {&names::read_bytes, &n_align, &n_read_not_aligned};
const std::initializer_list<const Name*> write_chain = {&names::write_bytes, &n_write_align, &n_write_not_aligned,
                                                        &n_ensure};

}  // namespace

bool shadowed(PyObject* stream, PyObject* name) {
    PyObject* found = nullptr;
    const int unbound = interp::method_lookup(stream, name, &found);
    if (!found) drop_error();
    Py_XDECREF(found);
    // Only a look-up result of 1 counts as unshadowed; a failed look-up drops its error and counts
    // as shadowed.
    return unbound != 1;
}

bool open_stream(PyObject* self, std::initializer_list<const Name*> chain, Stream& s) {
    // Only the exact stream class, with an instance dict keyed by strings only, so the look-ups
    // below run no Python code.
    if (Py_TYPE(self) != rt.ks || !interp::own_keys_are_strings(self)) return false;
    s.self = self;
    // `top` is the name a named call came in by, and it is checked like the chain.
    if (s.top && shadowed(self, s.top)) return false;
    for (const Name* n : chain)
        if (shadowed(self, n->get())) return false;
    s.io = stream_attr(self, names::_io);
    if (!s.io || Py_TYPE(s.io.get()) != rt.bytesio || !interp::own_keys_are_strings(s.io.get())) return false;
    // An io without an instance dict passes; one holding read, write, tell or seek refuses, since
    // the type's functions are called directly.
    if (PyObject** io_dict = interp::instance_dict_slot(s.io.get()); io_dict && *io_dict) {
        Ref d = Ref::borrow(*io_dict);
        for (const Name* n : {&n_read, &n_write, &n_tell, &n_seek})
            if (ok(PyDict_Contains(d.get(), n->get()))) return false;
    }
    return true;
}

bool exact_count(PyObject* v, long long lo, long long hi, long long& out) {
    if (!PyLong_CheckExact(v)) return false;
    int overflow = 0;
    out = PyLong_AsLongLongAndOverflow(v, &overflow);
    // Bounds are inclusive, and `out` is written even when the check refuses.
    return !overflow && out >= lo && out <= hi;
}

bool int_attr(const Stream& s, const Name& name, long long lo, long long hi, long long& out) {
    Ref v = stream_attr(s.self, name);
    return v && exact_count(v.get(), lo, hi, out);
}

bool bool_attr(const Stream& s, const Name& name, bool& out) {
    Ref v = stream_attr(s.self, name);
    // Only the True and False objects count; truthy ints refuse.
    if (v.get() != Py_True && v.get() != Py_False) return false;
    out = v.get() == Py_True;
    return true;
}

void put(const Stream& s, const Name& name, PyObject* value) {
    // Storing the very object held is skipped, so nothing is released.
    if (stream_attr(s.self, name).get() == value) return;
    ok(PyObject_GenericSetAttr(s.self, name, value));
}
void put(const Stream& s, const Name& name, long long value) { put(s, name, own(PyLong_FromLongLong(value)).get()); }
void put_new(const Stream& s, const Name& name, long long value) {
    ok(PyObject_GenericSetAttr(s.self, name, own(PyLong_FromLongLong(value)).get()));
}
void put(const Stream& s, const Name& name, bool value) { put(s, name, value ? Py_True : Py_False); }

Ref read_not_aligned(const Stream& s, long long n) {
    Ref count = own(PyLong_FromLongLong(n));
    Ref r = io_call(rt.bio_read, s, count.get());
    if (!r) return {};
    const Py_ssize_t got = PyBytes_GET_SIZE(r.get());
    // On a short read the position moves back by what was read (whence 1 is relative). With n 4
    // and 2 bytes left, it reads 2 and seeks -2. The result is empty with no error set.
    if (got < n) {
        if (got > 0) {
            Ref back = own(PyLong_FromSsize_t(-got));
            Ref whence = own(PyLong_FromLong(1));
            io_undo(rt.bio_seek, s, back.get(), whence.get());
        }
        return {};
    }
    return r;
}

Ref number_of(const IntSpec& spec, const unsigned char* p) {
    unsigned long long u = 0;
    for (int i = 0; i < spec.size; ++i) {
        // Bytes are assembled most significant first; little-endian walks them reversed.
        const int at = spec.little ? spec.size - 1 - i : i;
        u = u << 8 | p[at];
    }
    if (!spec.is_signed) return own(PyLong_FromUnsignedLongLong(u));
    const int shift = 64 - 8 * spec.size;
    // Sign extension by shift: for s2 the shift is 48, and 0xFFFE becomes -2.
    const long long v = shift ? static_cast<long long>(u << shift) >> shift : static_cast<long long>(u);
    return own(PyLong_FromLongLong(v));
}

Ref bits_value(const BitsPlan& plan, long long bits, PyObject* r, long long& new_bits) {
    unsigned long long res = 0;
    unsigned long long kept = static_cast<unsigned long long>(bits);
    // With bytes read, the result is those bytes shifted down past new_left, with the held bits
    // above at `plan.needed`. Without them, it is the held bits shifted right by `-plan.needed`.
    if (r) {
        const auto* p = reinterpret_cast<const unsigned char*>(PyBytes_AS_STRING(r));
        for (Py_ssize_t i = 0; i < PyBytes_GET_SIZE(r); ++i) res = res << 8 | p[i];
        kept = res;
        res = res >> plan.new_left | static_cast<unsigned long long>(bits) << plan.needed;
    } else {
        res = static_cast<unsigned long long>(bits) >> -plan.needed;
    }
    Ref value = own(PyLong_FromUnsignedLongLong(res));
    // The new held bits are the low new_left bits of what was read, or of the old bits.
    new_bits = static_cast<long long>(kept & ((1ULL << plan.new_left) - 1));
    return value;
}

bool stream_op(int op, PyObject* self, PyObject* const* args, std::size_t n, Ref& result, PyObject* top) {
    Stream s;
    s.top = top;
    if (op >= f_int_reads && op < f_int_writes) {
        // The packer's format must be unchanged, since the bytes are decoded here by the fixed
        // spec.
        if (n != 0 || !intact(op, f_read_bytes, f_align, f_read_not_aligned) || !packer_intact(op - f_int_reads) ||
            !open_stream(self, read_chain, s))
            return false;
        return read_int(ints[op - f_int_reads], s, result);
    }
    if (op >= f_int_writes && op < f_count) {
        const IntSpec& spec = ints[op - f_int_writes];
        unsigned char buf[8];
        // `pack` runs before `open_stream`: an out-of-range value refuses, so the general path
        // raises its error.
        if (n != 1 || !intact(op, f_write_bytes, f_write_align, f_write_not_aligned, f_ensure, f_byte_from_int) ||
            !packer_intact(op - f_int_writes) || !pack(spec, args[0], buf) || !open_stream(self, write_chain, s))
            return false;
        Ref bytes = own(PyBytes_FromStringAndSize(reinterpret_cast<const char*>(buf), spec.size));
        if (!write_bytes(s, bytes.get(), spec.size)) return false;
        result = Ref::borrow(Py_None);
        return true;
    }
    long long count = 0;
    switch (op) {
        case f_read_bytes: {
            // Counts from kLargeRead up go the general path.
            if (n != 1 || !exact_count(args[0], 0, kLargeRead - 1, count) ||
                !intact(f_read_bytes, f_align, f_read_not_aligned) ||
                !open_stream(self, {&n_align, &n_read_not_aligned}, s) || !align(s))
                return false;
            result = read_not_aligned(s, count);
            return static_cast<bool>(result);
        }
        case f_read_bytes_full: {
            if (n != 0 || !intact(f_read_bytes_full, f_align) || !open_stream(self, {&n_align}, s) || !align(s))
                return false;
            // Read with no count, BytesIO returns everything to the end.
            result = io_call(rt.bio_read, s);
            return static_cast<bool>(result);
        }
        case f_read_bits_be:
            if (n != 1 || !intact(f_read_bits_be, f_read_not_aligned) || !open_stream(self, {&n_read_not_aligned}, s))
                return false;
            return read_bits_be(s, args[0], result);
        case f_write_bytes:
            // Only exact bytes or bytearray, whose length runs no code.
            if (n != 1 || !(PyBytes_CheckExact(args[0]) || PyByteArray_CheckExact(args[0])) ||
                !intact(f_write_bytes, f_write_align, f_write_not_aligned, f_ensure, f_byte_from_int) ||
                !open_stream(self, {&n_write_align, &n_write_not_aligned, &n_ensure}, s) ||
                !write_bytes(s, args[0], PyObject_Length(args[0])))
                return false;
            result = Ref::borrow(Py_None);
            return true;
        case f_write_bits_be:
            if (n != 2 || !intact(f_write_bits_be, f_ensure, f_pos, f_write_not_aligned) ||
                !open_stream(self, {&n_ensure, &names::pos, &n_write_not_aligned}, s) ||
                !write_bits_be(s, args[0], args[1]))
                return false;
            result = Ref::borrow(Py_None);
            return true;
        case f_is_eof: {
            bool write_mode = false;
            long long left = 0, tell = 0;
            if (n != 0 || !intact(f_is_eof, f_size) || !open_stream(self, {&names::size}, s) ||
                !bool_attr(s, n_bits_write_mode, write_mode) || !int_attr(s, n_bits_left, LLONG_MIN, LLONG_MAX, left))
                return false;
            // Reading with bits still pending is never the end.
            if (!write_mode && left > 0) {
                result = Ref::borrow(Py_False);
                return true;
            }
            if (!io_tell(s, tell)) return false;
            Ref size = stream_size(s);
            if (!size || !PyLong_CheckExact(size.get())) return false;
            const long long end = PyLong_AsLongLong(size.get());
            result = Ref::borrow(tell >= end ? Py_True : Py_False);
            return true;
        }
        case f_size:
            if (n != 0 || !intact(f_size) || !open_stream(self, {}, s)) return false;
            result = stream_size(s);
            return static_cast<bool>(result);
        case f_pos: {
            bool write_mode = false;
            long long left = 0, tell = 0;
            if (n != 0 || !intact(f_pos) || !open_stream(self, {}, s) || !bool_attr(s, n_bits_write_mode, write_mode) ||
                !int_attr(s, n_bits_left, LLONG_MIN, LLONG_MAX, left) || !io_tell(s, tell))
                return false;
            // Writing with a partial byte pending adds one: tell 5 with left 3 gives 6.
            result = own(PyLong_FromLongLong(tell + (write_mode && left > 0 ? 1 : 0)));
            return true;
        }
        default:
            return false;
    }
}

bool stream_call(Borrowed function, Borrowed self, PyObject* const* args, std::size_t n, Ref& result) {
    // Until the runtime has been tried, `rt.ks` may be unset, so the class check waits for
    // `runtime_ok`.
    if (Py_TYPE(self.get()) != rt.ks && rt.tried) return false;
    if (!runtime_ok()) return false;
    const int op = known_by_function(function);
    if (op < 0) return false;
    return stream_op(op, self, args, n, result);
}

bool stream_call_named(Borrowed self, Borrowed name, PyObject* const* args, std::size_t n, Ref& result) {
    if (Py_TYPE(self.get()) != rt.ks || !runtime_ok()) return false;
    const int op = known_by_name(name);
    if (op < 0) return false;
    // The name goes on as `top`, so `open_stream` checks that the stream does not shadow it.
    return stream_op(op, self, args, n, result, name);
}

}  // namespace vorn::fast

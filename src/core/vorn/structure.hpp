#pragma once
// The structure engine. A structure is described once, as data: its fields in
// wire order, each with its stream operation, the conversion of its value and
// its condition. One engine runs `__init__`, `_read`, `_write__seq`, `_check`
// and `_fetch_instances` over that description; a structure names a
// hand-written body only for what it does beyond it.
#include <array>
#include <span>
#include <string>

#include "vorn/fast.hpp"
#include "vorn/module.hpp"

namespace vorn {

// A pair of stream operations and what the stream takes besides the value.
struct Wire {
    enum Arg : std::uint8_t { none, width, count };
    const Name* read;
    const Name* write;
    Arg arg;
};

namespace wire {
inline constexpr Wire u1{&names::read_u1, &names::write_u1, Wire::none};
inline constexpr Wire u2le{&names::read_u2le, &names::write_u2le, Wire::none};
inline constexpr Wire u4le{&names::read_u4le, &names::write_u4le, Wire::none};
inline constexpr Wire s4le{&names::read_s4le, &names::write_s4le, Wire::none};
inline constexpr Wire u4be{&names::read_u4be, &names::write_u4be, Wire::none};
inline constexpr Wire bits_be{&names::read_bits_int_be, &names::write_bits_int_be, Wire::width};
inline constexpr Wire bytes{&names::read_bytes, &names::write_bytes, Wire::count};
inline constexpr Wire bytes_full{&names::read_bytes_full, &names::write_bytes, Wire::none};
}  // namespace wire

// A module-level name, looked up at each use, and optionally one attribute of
// it: `VornMessage.DayOfWeekType`.
struct Path {
    const Name* global = nullptr;
    const Name* attr = nullptr;
};

// A bit width, a byte count or a number of children: a constant, or a
// constructor parameter less a constant (`len_data - 2`).
struct Count {
    long constant = 0;
    const Name* param = nullptr;
    Ref (*computed)(Borrowed self) = nullptr;  // a count the structure works out itself
};

constexpr Count param_less(const Name& param, long less) { return {less, &param}; }
// A parameter or field taken as it is.
constexpr Count param_count(const Name& param) { return {0, &param}; }
constexpr Count computed_count(Ref (*count)(Borrowed self)) { return {0, nullptr, count}; }

enum class As : std::uint8_t {
    raw,       // the value as the stream gives and takes it
    flag,      // read: `!= 0`; written through `int()`
    member,    // read: `KaitaiStream.resolve_enum(type, raw)`; written as `.value`
    ascii,     // read: `.decode("ASCII")`; written as `.encode("ASCII")`
    children,  // a list of `count` structures of class `type`, built on this stream
    child,       // one structure of another module's class `type`, built on this stream alone
    child_list,  // a list of `repeat` such structures, each built with `arg` (if any) and this stream
    values,      // a list of `repeat` values, each one wire operation
};

// Whether a field is present: always, `if self.<attr>:`, or `if self.<attr> > constant:`. Each
// method that reaches the field tests it anew.
struct When {
    enum Test : std::uint8_t { always, truth, greater };
    Test test = always;
    const Name* attr = nullptr;
    long constant = 0;
};

struct Field {
    const Name* name;
    Wire wire;
    Count count{};
    As as = As::raw;
    Path type{};
    bool checked = false;  // `_check` compares the length (of text: of its encoding) with `count`
    bool to_end = false;   // the field runs to the end of the stream; writing must end there
    Count repeat{};        // of a list of another module's structures or of values: its length
    // Of a list of another module's structures: the parameter each is built with,
    // `self.<arg[0]>.<arg[1]>`, and the attribute in which `_check` expects to find it.
    std::array<const Name*, 2> arg{};
    const Name* arg_param = nullptr;
    When when{};

    constexpr Field unchecked() const {
        Field f = *this;
        f.checked = false;
        return f;
    }
    constexpr Field only_when(When w) const {
        Field f = *this;
        f.when = w;
        return f;
    }
};

namespace field {
constexpr Field plain(const Name& n, Wire w) { return {&n, w}; }
constexpr Field bits(const Name& n, long width) { return {&n, wire::bits_be, {width}}; }
constexpr Field flag(const Name& n) { return {&n, wire::bits_be, {1}, As::flag}; }
constexpr Field member(const Name& n, Wire w, Path type) { return {&n, w, {}, As::member, type}; }
constexpr Field member_bits(const Name& n, long width, Path type) {
    return {&n, wire::bits_be, {width}, As::member, type};
}
constexpr Field bytes(const Name& n, Count c) { return {&n, wire::bytes, c, As::raw, {}, true}; }
constexpr Field bytes_to_end(const Name& n) { return {&n, wire::bytes_full, {}, As::raw, {}, false, true}; }
constexpr Field ascii(const Name& n, Count c) { return {&n, wire::bytes, c, As::ascii, {}, true}; }
constexpr Field ascii_to_end(const Name& n) { return {&n, wire::bytes_full, {}, As::ascii, {}, false, true}; }
constexpr Field children(const Name& n, long count, Path type) {
    return {&n, {}, {count}, As::children, type, true};
}
constexpr Field child(const Name& n, Path type) { return {&n, {}, {}, As::child, type}; }
// `repeat` structures of another module, each built on this stream alone; `_check` counts them.
constexpr Field child_list(const Name& n, Path type, Count repeat) {
    return {&n, {}, {}, As::child_list, type, true, false, repeat};
}
constexpr Field child_list(const Name& n, Path type, Count repeat, std::array<const Name*, 2> arg,
                           const Name& arg_param) {
    return {&n, {}, {}, As::child_list, type, true, false, repeat, arg, &arg_param};
}
// `repeat` values of one wire operation; `each` is the operation's byte count, if it takes one.
constexpr Field values(const Name& n, Wire w, Count repeat, Count each = {}) {
    return {&n, w, each, As::values, {}, true, false, repeat};
}
}  // namespace field

namespace when {
constexpr When truth_of(const Name& attr) { return {When::truth, &attr}; }
constexpr When greater(const Name& attr, long constant) { return {When::greater, &attr, constant}; }
}  // namespace when

enum class Root : std::uint8_t {
    self_when_false,  // a top-level structure is its own root unless given a true one
    as_given,         // a nested structure stores the argument unchanged
};

struct Structure {
    const char* name;
    const char* doc;
    Path self;  // how its methods reach the class at call time, for `super()`
    Root root;
    std::array<const Name*, 3> params{};  // constructor parameters of its own
    std::span<const Field> fields{};
    // Hand-written bodies in place of the engine's, for what a structure does beyond its fields.
    Body read = nullptr;
    Body write = nullptr;
    Body check = nullptr;
    Body fetch_instances = nullptr;
};

// The class statement of a structure: its name, the module's `ReadWriteKaitaiStruct` as
// base, its doc string. Its body is added in order: enumerations, then the five methods
// (`add_structure_methods`), then nested classes.
ClassBuilder structure_class(const Setup& setup, const Structure& s, std::string qualname);
void add_structure_methods(ClassBuilder& cls, const Structure& s);
// A structure class with no nested members but its methods.
Ref make_structure_class(const Setup& setup, const Structure& s, std::string qualname);
// A top-level structure class with nothing nested, bound in the module under its name.
void bind_structure_class(const Setup& setup, const Structure& s);

// Pieces of the engine, for hand-written bodies.
Ref resolve(Borrowed globals, const Path& path);
Ref get(Borrowed o, const Name& name);
// The same within a run: found without running code while it can be, else as above.
Ref resolve(Borrowed globals, const Path& path, fast::Run& run);
Ref get(Borrowed self, const Name& name, fast::Run& run);
void set(Borrowed o, const Name& name, Borrowed value);
void set(Borrowed self, const Name& name, Borrowed value, fast::Run& run);
Ref call_method(Borrowed o, const Name& name);
Ref call_method(Borrowed o, const Name& name, Borrowed a);
Ref none();
// A child structure `cls(*args)`; a plain class (ours among them) is built without the type
// call's tuple. `built_on`: when the engine's own `__init__` built it, running no Python code, the
// stream it took for its `_io`; null otherwise.
Ref build_child(Borrowed cls, PyObject* const* args, std::size_t n, PyObject** built_on = nullptr);
// `self.<name> = cls(*args)`, then `self.<name>._read()`, within `run`: a child that the engine
// builds and reads running no Python code leaves the run going.
void read_child(Borrowed self, const Name& name, Borrowed cls, PyObject* const* args, std::size_t n, fast::Run& run);
// `len(v)`.
Py_ssize_t length(Borrowed v);
// `seq[i]`.
Ref item(Borrowed seq, Py_ssize_t i);
// `self._io.is_eof()`, as an `if` takes it.
bool at_end_of_stream(Borrowed self);
// `o.name(args)` when evaluating the arguments may run code: the method is taken
// first, as Python takes it before the arguments, and called without a bound method.
class Method {
public:
    Method(Borrowed o, const Name& name);
    template <class... Args>
    Ref operator()(const Args&... args) const {
        PyObject* v[] = {nullptr, Borrowed(args).get()...};
        return call(v, sizeof...(Args));
    }

    // `o.name()` on an object the engine has just built, handing it over new when nothing has
    // run since (`built_quiet`) and the method is the engine's.
    Ref call_new(bool built_quiet, StreamProof* proof = nullptr) const;

private:
    Ref call(PyObject** args, std::size_t n) const;  // args[0] is free for `o`
    Ref self_, function_;
    bool unbound_ = false;
};

void read_fields(Borrowed globals, Borrowed self, std::span<const Field> fields);
void read_fields(Borrowed globals, Borrowed self, std::span<const Field> fields, fast::Run& run);
void write_fields(Borrowed globals, Borrowed self, std::span<const Field> fields);
void check_fields(Borrowed globals, Borrowed self, std::span<const Field> fields);
// `super(<class>, self)._write__seq(io)`, with the built-in `super` of the set-up.
void write_base(Borrowed globals, const Path& cls, Borrowed self, Borrowed io);
// After a write that must end the stream: `ConsistencyError(field, size() - pos(), 0)` unless `is_eof()`.
void require_end_of_stream(Borrowed globals, Borrowed self, const Name& field);
// `raise ConsistencyError(field, size() - pos(), 0)`: the bytes left in `self._io` against none.
[[noreturn]] void raise_bytes_left(Borrowed globals, Borrowed self, const Name& field);
// `a != b` as an `if` takes it: a rich comparison and the truth of its result.
bool differ(Borrowed a, Borrowed b);
// `raise kaitaistruct.ConsistencyError(attr_id, actual, expected)`: the class is looked up
// first and the values taken after it, as the raise statement evaluates them. The
// runtime's constructor takes `expected` before `actual`, so they go by keyword.
Ref consistency_error_class(Borrowed globals);
[[noreturn]] void raise_consistency_error(Borrowed error_class, Borrowed attr_id, Borrowed actual,
                                          Borrowed expected);
// Every `_read` and `_check` that succeeds leaves the structure ready to write.
void mark_checked(Borrowed self);
void mark_checked(Borrowed self, fast::Run& run);
// `int(x)` for a flag: an exact int passes unchanged.
Ref int_of(Borrowed v);
// Whether the field's condition holds for `self` now.
bool holds(Borrowed self, const When& when);

}  // namespace vorn

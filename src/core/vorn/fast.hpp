#pragma once
// Fast paths past the byte-stream runtime's Python methods: the front the engine includes. Each
// does in C what kaitaistruct 0.11's own Python would do, and is taken only while nobody can
// tell: the runtime is that release, its functions are still the ones it defined (code and
// defaults included), the globals they read are unchanged, the objects are of its own types and
// shadow nothing on the instance. Each returns false when the general path must run; on its
// error paths a fast path first undoes what it changed, so the general path raises the runtime's
// own error with its own traceback.
//
// Behind this front, one room per concern, in `vorn/fast/`: `runtime` proves the runtime and the
// classes that rest on it; `stream` does the stream methods on a BytesIO; `attributes` stores and
// looks up a structure's attributes; `enumeration` resolves a plain `Enum`; `construction` builds
// structures; `run` keeps a method's steps under one proof. Each room builds on `runtime` only,
// and `run` on the others.
#include <array>
#include <cstdint>
#include <span>

#include "vorn/function.hpp"
#include "vorn/names.hpp"

namespace vorn::fast {

// `o.name = value` through the runtime's `ReadWriteKaitaiStruct.__setattr__`.
bool set_attribute(Borrowed o, Borrowed name, Borrowed value);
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
bool instantiate(Borrowed cls, PyObject* const* args, std::size_t n, Ref& result);
// Calls of the class `t` whose own `__init__` is `init` go through `instantiate` from now on;
// anything it declines takes the metaclass's call as before.
void take_over_class_calls(PyTypeObject* t, Borrowed init);
// Whether `o` is an instance of the runtime's `ReadWriteKaitaiStruct` (no Python code runs).
bool is_runtime_struct(Borrowed o);

// The steps of one method of one structure, taken in a row under one proof.
//
// What keeps a run quiet, the first rule to know before changing the engine: what the fast paths
// prove at a step (the runtime, the structure's class, the stream and what shadows nothing on it,
// the stream's bit state, `_dirty` already set) stays proven only while no Python code runs.
// 3.13 collects garbage only where Python code runs, never inside an allocation. So each step
// either proves that it ran none, or it ends the run: a store over a value whose release could
// run a finaliser, a look-up in a dict with a key whose comparison could run code, a call of
// anything not proven the runtime's or the engine's own, each ends it. The engine calls `end()`
// before anything else it does between two steps; a step that returns false has ended the run
// and changed nothing, and the general path takes over. The bit state a run holds back is stored
// (`settle()`) before anything could look at it. How a run hands its proof to a child's run and
// back is the second rule, written beside `StreamProof` (`vorn/function.hpp`).
class Run {
public:
    // What the run knows of `self` from the start.
    enum class Object : std::uint8_t {
        seen,       // nothing: it may hold any attribute
        allocated,  // just allocated: it holds none
        built,      // built by the engine's `__init__`: `_dirty` is set, and of the names that do not
                    // start with `_` it holds just those in `present`
    };
    explicit Run(Borrowed self, Object known = Object::seen, std::span<const Name* const> present = {})
        : self_(self.get()), known_(known), dirty_known_(known == Object::built), present_(present) {}
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // `self.<name> = value`.
    bool set_attribute(Borrowed name, Borrowed value);
    // `self.<name>` as the instance holds it, when it is exactly of `type` (any type: null).
    bool instance_attr(Borrowed name, PyTypeObject* type, Ref& result);
    // `o.<name>` for an object whose class defines nothing by that name: what its instance holds.
    bool held_by(Borrowed o, Borrowed name, Ref& result);
    // `<name>` of a module's globals, or `<name>.<attr>` of a plain module or class there.
    bool global(Borrowed globals, Borrowed name, PyObject* attr, Ref& result);
    // `self._io.<method>(count)`, with no argument when `count` is negative.
    bool read(Borrowed method, long long count, Ref& result);
    // `KaitaiStream.resolve_enum` and `<holder>.<attr>` (or `holder` itself), from the stream class
    // and the holder that the module's globals hold.
    bool enum_lookups(Borrowed stream_class, Borrowed holder, PyObject* attr, Ref& resolve, Ref& type);
    // `resolve(type, raw)` with what `enum_lookups` found.
    bool resolve_enum(Borrowed resolve, Borrowed type, Borrowed raw, Ref& member);
    // What the run has proven of its stream, for the read of a child built new on it; the
    // stream opened when it was not yet. False with the run going on when it cannot be proven.
    bool proof(StreamProof& out);
    // Take what the caller proved of the stream, while the run goes on as it began.
    void take_proof(StreamProof* p) { taken_proof_ = p; }
    // At the end of a read that ran no Python code: what the run proved besides, for the caller.
    void hand_back();
    // A child's read ran no Python code; only the stream's bit state has changed. `proof`: what
    // the run handed it, with what the child proved besides.
    void after_quiet_child(const StreamProof* proof);
    // Stores the bit state the run has changed, which nothing sees until then: before a step that
    // may run Python code while the run goes on.
    void settle();
    void end();
    // Whether nothing has ended the run: no Python code can have run since it began.
    bool quiet() const { return !ended_; }
    // How many times the run has ended: no Python code has run while this stays the same.
    unsigned ends() const { return ends_; }

private:
    bool may_hold(PyObject* key) const;
    bool replace(PyObject* key, PyObject* value, bool& quiet);
    bool open_struct() { return struct_open_ || prove_struct(); }
    bool prove_struct();
    bool open_stream();
    bool prove_read(int op);
    bool know_bits();

    PyObject* self_;  // borrowed from the method's arguments, which outlive the run
    Object known_;
    bool struct_open_ = false, dirty_known_, ended_ = false;
    std::uint64_t changeable_ = 0;  // of the structure's class: names whose class attribute may take stores
    std::span<const Name* const> present_;
    std::array<PyObject*, 16> stored_{};  // names stored by the run, which it may store again
    int n_stored_ = 0;
    std::uint64_t stored_mask_ = 0;  // a bit per stored name, by its address: most names are not there
    bool stream_open_ = false, bits_known_ = false;
    unsigned long long proven_ops_ = 0;  // stream methods already proven unshadowed
    Ref stream_, io_;
    long long bits_left_ = 0, bits_ = 0;
    bool write_mode_ = false;
    bool left_changed_ = false, bits_changed_ = false, mode_changed_ = false;
    unsigned ends_ = 0;
    StreamProof* taken_proof_ = nullptr;
};

}  // namespace vorn::fast

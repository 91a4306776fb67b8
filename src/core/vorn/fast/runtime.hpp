#pragma once
// Recognising the byte-stream runtime: that it is kaitaistruct 0.11, its functions the release's
// (by what they are, however they came to be there), the globals they read unchanged; proven
// afresh whenever anything it is made of may have changed. And the proofs of classes that rest on
// it, kept while neither the class nor the runtime changes. The other rooms of the fast paths
// build on this one; it knows nothing of them.
#include <array>
#include <cstdint>

#include "vorn/interpreter.hpp"
#include "vorn/names.hpp"

namespace vorn::fast {

// The functions of the runtime that the fast paths stand in for, or that those call.
enum Fn : int {
    f_setattr,
    f_write_seq,
    f_align,
    f_read_not_aligned,
    f_read_bytes,
    f_read_bytes_full,
    f_read_bits_be,
    f_write_align,
    f_write_not_aligned,
    f_ensure,
    f_write_bytes,
    f_write_bits_be,
    f_is_eof,
    f_size,
    f_pos,
    f_resolve_enum,               // from here to the integer reads: functions no stream call names
    f_byte_from_int,
    f_enum_new,
    f_enum_missing,
    f_enum_call,
    f_int_reads,                  // then one read per entry of `ints`
    f_int_writes = f_int_reads + 14,  // then one write per entry of `ints`
    f_count = f_int_writes + 14,
};

// The runtime's integer reads and writes: `read_<suffix>`, `write_<suffix>`, `packer_<suffix>`.
struct IntSpec {
    const char* suffix;
    const char* format;
    int size;
    bool is_signed;
    bool little;
};

inline constexpr IntSpec ints[14] = {
    {"s1", "b", 1, true, true},       {"s2be", ">h", 2, true, false}, {"s4be", ">i", 4, true, false},
    {"s8be", ">q", 8, true, false},   {"s2le", "<h", 2, true, true},  {"s4le", "<i", 4, true, true},
    {"s8le", "<q", 8, true, true},    {"u1", "B", 1, false, true},    {"u2be", ">H", 2, false, false},
    {"u4be", ">I", 4, false, false},  {"u8be", ">Q", 8, false, false}, {"u2le", "<H", 2, false, true},
    {"u4le", "<I", 4, false, true},   {"u8le", "<Q", 8, false, true},
};

// A function of the runtime as last proven: what it stays while these objects are the same.
struct Known {
    PyObject* entry = nullptr;  // as the class dict holds it: the function, or a staticmethod or classmethod
    PyObject* const* held = &entry;  // where the function is read from: `entry` itself, or in the wrapper
    PyObject* fn = nullptr;
    PyObject* code = nullptr;
    PyObject* defaults = nullptr;
    PyObject* kwdefaults = nullptr;
    PyObject* key = nullptr;  // the interned name the class dict holds it under
};

struct Runtime {
    bool tried = false;
    bool valid = false;       // the stream and structure paths
    bool enum_valid = false;  // the resolve_enum path besides
    unsigned provings = 0;    // how many times the runtime has been proven afresh
    PyObject* module = nullptr;
    PyObject* globals = nullptr;
    PyObject* builtins = nullptr;
    PyObject* enum_globals = nullptr;
    PyTypeObject* rwks = nullptr;
    PyTypeObject* ks = nullptr;
    PyTypeObject* enum_type = nullptr;  // EnumType
    PyTypeObject* enum_base = nullptr;  // Enum
    PyTypeObject* enum_flag = nullptr;  // Flag, whose subclasses miss otherwise
    PyTypeObject* bytesio = nullptr;
    PyObject* bio_read = nullptr;
    PyObject* bio_write = nullptr;
    PyObject* bio_tell = nullptr;
    PyObject* bio_seek = nullptr;
    std::array<Known, f_count> known{};
    // The packers `KaitaiStream.packer_<suffix>` and the format each packs by: `Struct.__init__` can
    // make one over in place with another format, which no version tells.
    std::array<PyObject*, 14> packers{}, packer_formats{};
    std::array<PyObject* const*, 14> packer_format_held{};  // where each packer keeps its format
    // What the validation saw; any change sends the next call to validate again.
    std::uint64_t globals_version = 0, builtins_version = 0, enum_globals_version = 0;
    unsigned rwks_version = 0, ks_version = 0, enum_type_version = 0, enum_base_version = 0;
};

extern Runtime rt;

// Whether the runtime is the release as proven, proving it afresh when anything it is made of
// changed. A MemoryError on the way travels on; nothing is proven while an error travels.
bool runtime_ok();

// Whether the function is still made of what was proven, its code and defaults, and still what
// its class's entry holds.
[[gnu::always_inline]] inline bool intact(const Known& k) {
    return k.fn && *k.held == k.fn &&
           PyFunction_GET_CODE(k.fn) == k.code && PyFunction_GET_DEFAULTS(k.fn) == k.defaults &&
           PyFunction_GET_KW_DEFAULTS(k.fn) == k.kwdefaults;
}

template <class... F>
[[gnu::always_inline]] inline bool intact(F... f) {
    return (intact(rt.known[f]) && ...);
}

// Whether the packer of `ints[i]` still packs by the format proven.
inline bool packer_intact(int i) { return *rt.packer_format_held[i] == rt.packer_formats[i]; }

// Which stream method of the runtime an object is: by the function, or by the name its class holds
// it under; -1 for none.
int known_by_function(PyObject* fn);
int known_by_name(PyObject* name);

// ---- Look-ups that run no Python code ------------------------------------------------------------

// What the dict `d` holds under `key`, or nothing; `d` holds string keys only, so no code runs.
Ref dict_entry(PyObject* d, const char* key);
// A module as `sys.modules` holds it, imported by nobody here; nothing when it is not there.
Ref loaded(const char* name);
// What the class's own dict holds under `name`, or nothing; its keys are strings only.
Ref class_entry(PyTypeObject* t, const char* name);
// The class `t` defines no data descriptor but the instance dict's and weak references' own.
bool plain_class(PyTypeObject* t);

// Releasing one of these runs no Python code: nothing refers to them weakly, and they own nothing.
inline bool inert(PyObject* v) {
    PyTypeObject* t = Py_TYPE(v);
    return v == Py_None || t == &PyLong_Type || t == &PyBool_Type || t == &PyBytes_Type || t == &PyUnicode_Type ||
           t == &PyFloat_Type;
}

// ---- Proofs of classes ---------------------------------------------------------------------------

// What `prove` found of a class, kept while the class and the runtime stay as they were: a change
// to the class gives it a version tag never used before (a freed class's tag included), and each
// proving of the runtime starts every class afresh. A version tag covers the class's dict and
// bases only: what rests on its metaclass or on the types of what it holds is asked at each use.
// `Proof{}` stands for nothing proven.
template <class Proof = bool>
class ClassProofs {
public:
    using Prove = Proof (*)(PyTypeObject*);
    explicit constexpr ClassProofs(Prove prove) : prove_(prove) {}

    Proof operator()(PyTypeObject* t) {
        Slot& slot = slots_[(reinterpret_cast<std::uintptr_t>(t) >> 4) & 63];
        const unsigned version = interp::type_version(t);
        if (version && slot.type == t && slot.version == version && slot.proving == rt.provings) return slot.proof;
        return prove(t, slot, version);
    }

private:
    struct Slot {
        PyTypeObject* type = nullptr;
        unsigned version = 0, proving = 0;
        Proof proof{};
    };

    [[gnu::noinline]] Proof prove(PyTypeObject* t, Slot& slot, unsigned version) {
        if (!version) {
            if (!PyUnstable_Type_AssignVersionTag(t)) return Proof{};
            version = interp::type_version(t);
        }
        slot = {t, version, rt.provings, prove_(t)};
        return slot.proof;
    }

    Prove prove_;
    std::array<Slot, 64> slots_{};
};

// Looking a string up along the classes of `t` runs no Python code.
bool string_keyed(PyTypeObject* t);

}  // namespace vorn::fast

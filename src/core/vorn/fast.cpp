#include "vorn/fast.hpp"

#include "vorn/function.hpp"
#include "vorn/interpreter.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <span>
#include <vector>

namespace vorn::fast {
namespace {

// ---- What the runtime is: its functions, by what they are ------------------------------------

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

struct IntSpec {
    const char* suffix;
    const char* format;
    int size;
    bool is_signed;
    bool little;
};

constexpr IntSpec ints[14] = {
    {"s1", "b", 1, true, true},       {"s2be", ">h", 2, true, false}, {"s4be", ">i", 4, true, false},
    {"s8be", ">q", 8, true, false},   {"s2le", "<h", 2, true, true},  {"s4le", "<i", 4, true, true},
    {"s8le", "<q", 8, true, true},    {"u1", "B", 1, false, true},    {"u2be", ">H", 2, false, false},
    {"u4be", ">I", 4, false, false},  {"u8be", ">Q", 8, false, false}, {"u2le", "<H", 2, false, true},
    {"u4le", "<I", 4, false, true},   {"u8le", "<Q", 8, false, true},
};

// What each function of the 0.11 release is, as `Digest` numbers it under CPython 3.13: a function
// with another number, wherever it came from, is not the release's and takes no fast path.
constexpr std::uint64_t release_digests[f_count] = {
    0x3184c439373c1989ULL,  // ReadWriteKaitaiStruct.__setattr__
    0xe2131e589712459bULL,  // ReadWriteKaitaiStruct._write__seq
    0x3b265a6ca44d071dULL,  // KaitaiStream.align_to_byte
    0x8eb662901058d945ULL,  // KaitaiStream._read_bytes_not_aligned
    0xfc8c41beaf180e6bULL,  // KaitaiStream.read_bytes
    0x05e53e556d4729e4ULL,  // KaitaiStream.read_bytes_full
    0x12cfb489b3098c4fULL,  // KaitaiStream.read_bits_int_be
    0x817ddf2f1ea3dbd7ULL,  // KaitaiStream.write_align_to_byte
    0xa7fe6c12de486770ULL,  // KaitaiStream._write_bytes_not_aligned
    0xacb6093311c52d1bULL,  // KaitaiStream._ensure_bytes_left_to_write
    0x2fe0f0919e23648eULL,  // KaitaiStream.write_bytes
    0x3bb0282e7fc3e635ULL,  // KaitaiStream.write_bits_int_be
    0xad1f44e58d033bfaULL,  // KaitaiStream.is_eof
    0xa11b16585f46771bULL,  // KaitaiStream.size
    0xe449e5a6328188d8ULL,  // KaitaiStream.pos
    0xec34ca2218d1c7cdULL,  // KaitaiStream.resolve_enum
    0xbee03695153cb742ULL,  // KaitaiStream.byte_from_int
    0x55f24c0a2c11a75fULL,  // Enum.__new__
    0x7d39d293b20a7f24ULL,  // Enum._missing_
    0xfbea5551d0b585a0ULL,  // EnumType.__call__
    0x9d410b87e061ad08ULL,  // KaitaiStream.read_s1
    0xfeb8fc1beb3cc0a7ULL,  // KaitaiStream.read_s2be
    0x66389c4f9976ac4dULL,  // KaitaiStream.read_s4be
    0xd7c0e74f4d062f49ULL,  // KaitaiStream.read_s8be
    0x1270c5f3eb14465bULL,  // KaitaiStream.read_s2le
    0x80f28da3d5f609c1ULL,  // KaitaiStream.read_s4le
    0x621ad06238eaff1dULL,  // KaitaiStream.read_s8le
    0x0c882232ddc048c4ULL,  // KaitaiStream.read_u1
    0xf99738eb8ba048dbULL,  // KaitaiStream.read_u2be
    0xfd9b02b44e759b61ULL,  // KaitaiStream.read_u4be
    0xc43d6d106afff7ddULL,  // KaitaiStream.read_u8be
    0x27b74c7a8dc9bad7ULL,  // KaitaiStream.read_u2le
    0xad3b4e72ba0f2b6dULL,  // KaitaiStream.read_u4le
    0x26448ca2ed703339ULL,  // KaitaiStream.read_u8le
    0xbd5bd8f816abbafdULL,  // KaitaiStream.write_s1
    0x2f0b62968bcae571ULL,  // KaitaiStream.write_s2be
    0x25098e3a1e441ba9ULL,  // KaitaiStream.write_s4be
    0x491e60d31f349ee1ULL,  // KaitaiStream.write_s8be
    0x5302bbfa0b770661ULL,  // KaitaiStream.write_s2le
    0x6618d8ffe8b6ddf1ULL,  // KaitaiStream.write_s4le
    0xc91f70c265230381ULL,  // KaitaiStream.write_s8le
    0xc91d51147c28f9d5ULL,  // KaitaiStream.write_u1
    0xff004fc087b31801ULL,  // KaitaiStream.write_u2be
    0xee40502cef621541ULL,  // KaitaiStream.write_u4be
    0x7b1478e99f1b6831ULL,  // KaitaiStream.write_u8be
    0xcf688b8368d3a391ULL,  // KaitaiStream.write_u2le
    0x734250603844ea09ULL,  // KaitaiStream.write_u4le
    0x936f5417fadae7f1ULL,  // KaitaiStream.write_u8le
};

struct Known {
    PyObject* entry = nullptr;  // as the class dict holds it (a function, staticmethod, classmethod)
    PyObject* fn = nullptr;
    PyObject* code = nullptr;
    PyObject* defaults = nullptr;
    PyObject* kwdefaults = nullptr;
    PyObject* key = nullptr;  // the interned name the class dict holds it under
};

// Names the fast paths read, store, or must find unshadowed on an instance.
constinit Name n_new{"__new__"}, n_missing{"_missing_"}, n_init{"__init__"};
constinit Name n_align{"align_to_byte"}, n_read_not_aligned{"_read_bytes_not_aligned"};
constinit Name n_write_align{"write_align_to_byte"}, n_write_not_aligned{"_write_bytes_not_aligned"};
constinit Name n_ensure{"_ensure_bytes_left_to_write"};
constinit Name n_bits{"bits"}, n_bits_left{"bits_left"}, n_bits_le{"bits_le"};
constinit Name n_bits_write_mode{"bits_write_mode"}, n_size_attr{"_size"};
constinit Name n_read{"read"}, n_write{"write"}, n_tell{"tell"}, n_seek{"seek"};
constinit Name n_member_map{"_member_map_"}, n_value2member_map{"_value2member_map_"};
constinit Name n_unnamed{"_unnamed"}, n_dict{"__dict__"}, n_weakref{"__weakref__"};

constexpr std::size_t kMaxConstructArgs = 7;

struct Runtime {
    bool tried = false;
    bool valid = false;       // the stream and structure paths
    bool enum_valid = false;  // the resolve_enum path besides
    PyObject* module = nullptr;
    PyObject* globals = nullptr;
    PyObject* builtins = nullptr;
    PyObject* enum_globals = nullptr;
    PyTypeObject* rwks = nullptr;
    PyTypeObject* ks = nullptr;
    PyTypeObject* enum_type = nullptr;  // EnumType
    PyTypeObject* enum_base = nullptr;  // Enum
    PyTypeObject* bytesio = nullptr;
    PyObject* bio_read = nullptr;
    PyObject* bio_write = nullptr;
    PyObject* bio_tell = nullptr;
    PyObject* bio_seek = nullptr;
    std::array<Known, f_count> known{};
    // The packers `KaitaiStream.packer_<suffix>` and the format each packs by: `Struct.__init__` can
    // make one over in place with another format, which no version tells.
    std::array<PyObject*, 14> packers{}, packer_formats{};
    // What the validation saw; any change sends the next call to validate again.
    std::uint64_t globals_version = 0, builtins_version = 0, enum_globals_version = 0;
    unsigned rwks_version = 0, ks_version = 0, enum_type_version = 0, enum_base_version = 0;
};

Runtime rt;

using interp::dict_version;
using interp::function_builtins;
using interp::type_version;

bool unchanged() {
    return rt.tried && dict_version(rt.globals) == rt.globals_version &&
           dict_version(rt.builtins) == rt.builtins_version &&
           dict_version(rt.enum_globals) == rt.enum_globals_version && type_version(rt.rwks) == rt.rwks_version &&
           type_version(rt.ks) == rt.ks_version && type_version(rt.enum_type) == rt.enum_type_version &&
           type_version(rt.enum_base) == rt.enum_base_version;
}

// What the dict `d` holds under `key`, or nothing; `d` holds string keys only, so no code runs.
Ref item(PyObject* d, const char* key) {
    PyObject* v = nullptr;
    ok(PyDict_GetItemStringRef(d, key, &v));
    return Ref::steal(v);
}

// A module as `sys.modules` holds it, imported by nobody here; nothing when it is not there.
Ref loaded(const char* name) {
    PyObject* modules = PyImport_GetModuleDict();
    if (!interp::keys_are_strings(modules)) return {};
    Ref m = item(modules, name);
    return m && PyModule_CheckExact(m.get()) && interp::keys_are_strings(PyModule_GetDict(m.get())) ? m : Ref{};
}

bool text_is(PyObject* v, const char* text) { return v && PyUnicode_CheckExact(v) && PyUnicode_EqualToUTF8(v, text); }

bool small_int_is(PyObject* v, long expected) {
    if (!v || !PyLong_CheckExact(v)) return false;
    int overflow = 0;
    return PyLong_AsLongAndOverflow(v, &overflow) == expected && !overflow;
}

// A number for what a function of the runtime does: its code (bytecode, constants, names,
// argument counts, flags, exception table, qualified name; not its file or lines) and, where
// asked, its defaults. The constants are taken by value: a frozenset by its members in any order.
class Digest {
public:
    std::uint64_t value() const { return h_; }

    // False for anything no function of the release holds.
    bool object(PyObject* o) {
        if (o == Py_None || o == Py_True || o == Py_False || o == Py_Ellipsis) {
            tag(o == Py_None ? 'N' : o == Py_True ? 'T' : o == Py_False ? 'F' : 'E');
            return true;
        }
        if (PyLong_CheckExact(o)) {
            int overflow = 0;
            const long long v = PyLong_AsLongLongAndOverflow(o, &overflow);
            tag('i');
            number(v);
            return !overflow;
        }
        if (PyFloat_CheckExact(o)) {
            const double v = PyFloat_AS_DOUBLE(o);
            tag('f');
            feed(&v, sizeof v);
            return true;
        }
        if (PyUnicode_CheckExact(o)) {
            Py_ssize_t n = 0;
            const char* text = PyUnicode_AsUTF8AndSize(o, &n);
            if (!text) {
                drop_error();
                return false;
            }
            tag('s');
            number(n);
            feed(text, static_cast<std::size_t>(n));
            return true;
        }
        if (PyBytes_CheckExact(o)) {
            tag('b');
            number(PyBytes_GET_SIZE(o));
            feed(PyBytes_AS_STRING(o), static_cast<std::size_t>(PyBytes_GET_SIZE(o)));
            return true;
        }
        if (PyTuple_CheckExact(o)) {
            tag('t');
            number(PyTuple_GET_SIZE(o));
            for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(o); ++i)
                if (!object(PyTuple_GET_ITEM(o, i))) return false;
            return true;
        }
        if (PyFrozenSet_CheckExact(o)) {
            std::vector<std::uint64_t> members;
            Ref each = own(PyObject_GetIter(o));
            while (Ref member = Ref::steal(PyIter_Next(each.get()))) {
                Digest d;
                if (!d.object(member.get())) return false;
                members.push_back(d.value());
            }
            if (PyErr_Occurred()) throw_error();
            std::sort(members.begin(), members.end());
            tag('z');
            for (std::uint64_t m : members) number(static_cast<long long>(m));
            return true;
        }
        if (PyCode_Check(o)) return code(reinterpret_cast<PyCodeObject*>(o));
        return false;
    }

    // The code's instructions are taken with the constant each loads in place of its index: no
    // instruction loads a docstring, and `-OO`, which strips them, moves the other constants up.
    bool code(PyCodeObject* c) {
        const interp::CodeParts parts = interp::code_parts(c);
        tag('c');
        for (int v : {parts.argcount, parts.posonlyargcount, parts.kwonlyargcount, parts.flags}) number(v);
        Ref bytecode = own(PyCode_GetCode(c));
        const auto* unit = reinterpret_cast<const unsigned char*>(PyBytes_AS_STRING(bytecode.get()));
        const Py_ssize_t n = PyBytes_GET_SIZE(bytecode.get());
        long long extended = 0;
        for (Py_ssize_t i = 0; i + 1 < n; i += 2) {
            const int op = unit[i];
            const long long arg = extended << 8 | unit[i + 1];
            if (interp::extends_argument(op)) {
                extended = arg;
                continue;
            }
            extended = 0;
            tag('o');
            number(op);
            if (!interp::loads_constant(op)) {
                number(arg);
            } else if (arg >= PyTuple_GET_SIZE(parts.consts) || !object(PyTuple_GET_ITEM(parts.consts, arg))) {
                return false;
            }
        }
        return object(parts.names) && object(parts.localsplusnames) && object(parts.localspluskinds) &&
               object(parts.exceptiontable) && object(parts.qualname);
    }

private:
    void feed(const void* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ static_cast<const unsigned char*>(p)[i]) * 0x100000001b3ULL;
    }
    void tag(char t) { feed(&t, 1); }
    void number(long long v) { feed(&v, sizeof v); }

    std::uint64_t h_ = 0xcbf29ce484222325ULL;
};

// The only free variable a method may have is the `__class__` cell that naming `super`
// creates; the runtime calls `super` with both arguments, so its contents never matter.
bool only_class_cell(PyObject* fn) {
    if (!PyFunction_GET_CLOSURE(fn)) return true;
    Ref free = own(PyCode_GetFreevars(reinterpret_cast<PyCodeObject*>(PyFunction_GET_CODE(fn))));
    return PyTuple_GET_SIZE(free.get()) == 1 && text_is(PyTuple_GET_ITEM(free.get(), 0), "__class__");
}

enum class Defaults : std::uint8_t {
    as_released,  // part of what the function is
    apart,        // proven by the caller; keyword defaults are left alone too
};

// A plain function of `module_name` defined as `qualname` in the file `file`, with the given
// globals and no closure, whose digest is the release's `fn`. Its code and defaults as they are
// now are what stays proven; the same objects as last proven are not digested again.
bool take_function(Fn which, PyObject* entry, PyObject* globals, const char* module_name, const char* qualname,
                   PyObject* file, Defaults defaults = Defaults::as_released) {
    Known& k = rt.known[which];
    Ref fn_ref = Ref::borrow(entry);
    if (entry && (Py_IS_TYPE(entry, &PyStaticMethod_Type) || Py_IS_TYPE(entry, &PyClassMethod_Type)))
        fn_ref = own(PyObject_GetAttrString(entry, "__func__"));
    PyObject* fn = fn_ref.get();
    if (!fn || !Py_IS_TYPE(fn, &PyFunction_Type)) return false;
    if (PyFunction_GET_GLOBALS(fn) != globals || !only_class_cell(fn)) return false;
    if (!text_is(PyFunction_GET_MODULE(fn), module_name)) return false;
    auto* code = reinterpret_cast<PyCodeObject*>(PyFunction_GET_CODE(fn));
    const interp::CodeParts parts = interp::code_parts(code);
    if (!text_is(parts.qualname, qualname)) return false;
    if (!file || !PyUnicode_Check(file) || !PyUnicode_Check(parts.filename) || PyUnicode_Compare(parts.filename, file) != 0)
        return false;
    PyObject* given = PyFunction_GET_DEFAULTS(fn);
    PyObject* given_kw = PyFunction_GET_KW_DEFAULTS(fn);
    if (k.entry == entry && k.fn == fn && k.code == reinterpret_cast<PyObject*>(code) && k.defaults == given &&
        k.kwdefaults == given_kw)
        return true;
    Digest d;
    if (!d.code(code)) return false;
    if (defaults == Defaults::as_released && (given_kw || !d.object(given ? given : Py_None))) return false;
#ifdef VORN_PRINT_DIGESTS
    // Takes the function as it is, so that every one is printed.
    std::fprintf(stderr, "0x%016llxULL,  // %s\n", static_cast<unsigned long long>(d.value()), qualname);
#else
    if (d.value() != release_digests[which]) return false;
#endif
    Py_XSETREF(k.entry, Py_NewRef(entry));
    Py_XSETREF(k.fn, fn_ref.release());
    Py_XSETREF(k.code, Py_NewRef(reinterpret_cast<PyObject*>(code)));
    Py_XSETREF(k.defaults, Py_XNewRef(given));
    Py_XSETREF(k.kwdefaults, Py_XNewRef(given_kw));
    return true;
}

bool intact(const Known& k) {
    return k.fn && PyFunction_GET_CODE(k.fn) == k.code && PyFunction_GET_DEFAULTS(k.fn) == k.defaults &&
           PyFunction_GET_KW_DEFAULTS(k.fn) == k.kwdefaults;
}

template <class... F>
bool intact(F... f) {
    return (intact(rt.known[f]) && ...);
}

// What the class's own dict holds under `name`, or nothing; its keys are strings only.
Ref class_entry(PyTypeObject* t, const char* name) {
    Ref d = own(PyType_GetDict(t));
    return item(d.get(), name);
}

bool is_builtin(PyObject* builtins, const char* name, PyObject* expected) {
    return expected && item(builtins, name).get() == expected;
}

bool builtin_function(PyObject* builtins, const char* name, PyObject* builtins_module) {
    Ref f = item(builtins, name);
    return f && PyCFunction_Check(f.get()) && PyCFunction_GET_SELF(f.get()) == builtins_module &&
           std::strcmp(interp::builtin_function_name(f.get()), name) == 0;
}

// The class `t` defines no data descriptor but the instance dict's and weak references' own.
bool plain_class(PyTypeObject* t) {
    Ref d = own(PyType_GetDict(t));
    Py_ssize_t pos = 0;
    PyObject *key, *value;
    while (PyDict_Next(d.get(), &pos, &key, &value)) {
        if (!Py_TYPE(value)->tp_descr_set) continue;
        if (!Py_IS_TYPE(value, &PyGetSetDescr_Type) || (key != n_dict.get() && key != n_weakref.get())) return false;
    }
    return true;
}

// A type the runtime names, held by `slot`, with a version tag that tells any change to it.
bool take_type(PyTypeObject*& slot, PyObject* t) {
    Py_XSETREF(slot, reinterpret_cast<PyTypeObject*>(Py_NewRef(t)));
    return PyUnstable_Type_AssignVersionTag(slot) && interp::class_keys_are_strings(slot);
}

// Whether the packer of `ints[i]` still packs by the format proven.
bool packer_intact(int i) { return interp::struct_format(rt.packers[i]) == rt.packer_formats[i]; }

bool validate_enum(PyObject* builtins, PyObject* builtins_module) {
    Ref enum_module = loaded("enum");
    if (!enum_module) return false;
    PyObject* g = PyModule_GetDict(enum_module.get());
    Py_XSETREF(rt.enum_globals, Py_NewRef(g));
    Ref file = item(g, "__file__");
    Ref enum_type = item(g, "EnumType");
    Ref enum_base = item(g, "Enum");
    if (!enum_type || !PyType_CheckExact(enum_type.get()) || !enum_base || !PyType_Check(enum_base.get()) ||
        Py_TYPE(enum_base.get()) != reinterpret_cast<PyTypeObject*>(enum_type.get()))
        return false;
    if (!take_type(rt.enum_type, enum_type.get()) || !take_type(rt.enum_base, enum_base.get())) return false;
    // EnumType: a subclass of type alone, adding no attribute look-up of its own.
    PyObject* mro = rt.enum_type->tp_mro;
    if (!mro || PyTuple_GET_SIZE(mro) != 3 || PyTuple_GET_ITEM(mro, 1) != reinterpret_cast<PyObject*>(&PyType_Type))
        return false;
    for (const char* name : {"__getattribute__", "__getattr__", "_member_map_", "_value2member_map_",
                             "__instancecheck__", "__subclasscheck__"})
        if (class_entry(rt.enum_type, name)) return false;
    if (rt.enum_type->tp_getattro != PyType_Type.tp_getattro) return false;
    auto& k = rt.known;
    // `EnumType.__call__(cls, value)` looks a member up when its `names` is the module's `_not_given`
    // default; its keyword defaults serve only the functional API.
    if (!take_function(f_enum_call, class_entry(rt.enum_type, "__call__").get(), g, "enum", "EnumType.__call__",
                       file.get(), Defaults::apart) ||
        !take_function(f_enum_new, class_entry(rt.enum_base, "__new__").get(), g, "enum", "Enum.__new__", file.get()) ||
        !take_function(f_enum_missing, class_entry(rt.enum_base, "_missing_").get(), g, "enum", "Enum._missing_",
                       file.get()) ||
        !Py_IS_TYPE(k[f_enum_missing].entry, &PyClassMethod_Type))
        return false;
    Ref not_given = item(g, "_not_given");
    PyObject* call_defaults = k[f_enum_call].defaults;
    if (!not_given || !call_defaults || PyTuple_GET_SIZE(call_defaults) != 1 ||
        PyTuple_GET_ITEM(call_defaults, 0) != not_given.get())
        return false;
    // What the value look-up and its failure read of the module and the built-ins.
    Ref flag = item(g, "Flag");
    if (!flag || !PyType_Check(flag.get()) || Py_TYPE(flag.get()) != rt.enum_type) return false;  // looked at, not kept
    for (const char* name : {"isinstance", "issubclass", "getattr"})
        if (item(g, name) || !builtin_function(builtins, name, builtins_module)) return false;
    for (const char* name : {"type", "ValueError", "TypeError", "KeyError", "Exception"})
        if (item(g, name)) return false;
    return is_builtin(builtins, "type", reinterpret_cast<PyObject*>(&PyType_Type)) &&
           is_builtin(builtins, "ValueError", PyExc_ValueError) && is_builtin(builtins, "TypeError", PyExc_TypeError) &&
           is_builtin(builtins, "KeyError", PyExc_KeyError) && is_builtin(builtins, "Exception", PyExc_Exception) &&
           function_builtins(k[f_enum_new].fn) == builtins && function_builtins(k[f_enum_call].fn) == builtins;
}

bool validate_runtime() {
    Ref module = loaded("kaitaistruct");
    if (!module) return false;
    PyObject* g = PyModule_GetDict(module.get());
    Py_XSETREF(rt.module, module.release());
    Py_XSETREF(rt.globals, Py_NewRef(g));
    if (!text_is(item(g, "__version__").get(), "0.11")) return false;
    Ref api = item(g, "API_VERSION");
    if (!api || !PyTuple_CheckExact(api.get()) || PyTuple_GET_SIZE(api.get()) != 2 ||
        !small_int_is(PyTuple_GET_ITEM(api.get(), 0), 0) || !small_int_is(PyTuple_GET_ITEM(api.get(), 1), 11))
        return false;
    Ref file = item(g, "__file__");
    Ref rwks = item(g, "ReadWriteKaitaiStruct");
    Ref ks = item(g, "KaitaiStream");
    Ref kstruct_ref = item(g, "KaitaiStruct");
    PyObject* kstruct = kstruct_ref.get();
    if (!rwks || !ks || !kstruct || !PyType_CheckExact(rwks.get()) || !PyType_CheckExact(ks.get()) ||
        !PyType_CheckExact(kstruct))
        return false;
    if (!take_type(rt.rwks, rwks.get()) || !take_type(rt.ks, ks.get())) return false;
    PyObject* rmro = rt.rwks->tp_mro;
    PyObject* smro = rt.ks->tp_mro;
    if (!rmro || PyTuple_GET_SIZE(rmro) != 3 || PyTuple_GET_ITEM(rmro, 1) != kstruct ||
        PyTuple_GET_ITEM(rmro, 2) != reinterpret_cast<PyObject*>(&PyBaseObject_Type) || !smro ||
        PyTuple_GET_SIZE(smro) != 2 || PyTuple_GET_ITEM(smro, 1) != reinterpret_cast<PyObject*>(&PyBaseObject_Type))
        return false;
    if (!plain_class(rt.rwks) || !plain_class(reinterpret_cast<PyTypeObject*>(kstruct)) || !plain_class(rt.ks))
        return false;
    for (PyTypeObject* t : {rt.rwks, reinterpret_cast<PyTypeObject*>(kstruct)})
        for (const char* name : {"_dirty", "_io", "_parent", "_root", "__getattribute__", "__getattr__"})
            if (class_entry(t, name)) return false;
    if (class_entry(reinterpret_cast<PyTypeObject*>(kstruct), "__setattr__")) return false;
    for (const char* name : {"bits", "bits_left", "bits_le", "bits_write_mode", "_io", "_size", "__getattribute__",
                             "__getattr__", "__setattr__"})
        if (class_entry(rt.ks, name)) return false;
    if (!(rt.ks->tp_flags & Py_TPFLAGS_MANAGED_DICT) || rt.ks->tp_getattro != PyObject_GenericGetAttr ||
        rt.ks->tp_setattro != PyObject_GenericSetAttr)
        return false;

    auto& k = rt.known;
    struct Def {
        Fn fn;
        PyTypeObject* cls;
        const char* name;
    };
    const Def defs[] = {
        {f_setattr, rt.rwks, "__setattr__"},
        {f_write_seq, rt.rwks, "_write__seq"},
        {f_align, rt.ks, "align_to_byte"},
        {f_read_not_aligned, rt.ks, "_read_bytes_not_aligned"},
        {f_read_bytes, rt.ks, "read_bytes"},
        {f_read_bytes_full, rt.ks, "read_bytes_full"},
        {f_read_bits_be, rt.ks, "read_bits_int_be"},
        {f_write_align, rt.ks, "write_align_to_byte"},
        {f_write_not_aligned, rt.ks, "_write_bytes_not_aligned"},
        {f_ensure, rt.ks, "_ensure_bytes_left_to_write"},
        {f_write_bytes, rt.ks, "write_bytes"},
        {f_write_bits_be, rt.ks, "write_bits_int_be"},
        {f_is_eof, rt.ks, "is_eof"},
        {f_size, rt.ks, "size"},
        {f_pos, rt.ks, "pos"},
        {f_resolve_enum, rt.ks, "resolve_enum"},
        {f_byte_from_int, rt.ks, "byte_from_int"},
    };
    // A method of the runtime's class `cls`, by what it is, and the name the class holds it under.
    auto take_method = [&](Fn fn, PyTypeObject* cls, const char* name) {
        char qualname[80];
        std::snprintf(qualname, sizeof qualname, "%s.%s", cls->tp_name, name);
        if (!take_function(fn, class_entry(cls, name).get(), g, "kaitaistruct", qualname, file.get())) return false;
        if (!k[fn].key) k[fn].key = own(PyUnicode_InternFromString(name)).release();
        return true;
    };
    for (const Def& d : defs)
        if (!take_method(d.fn, d.cls, d.name)) return false;
    if (!Py_IS_TYPE(k[f_resolve_enum].entry, &PyStaticMethod_Type) ||
        !Py_IS_TYPE(k[f_byte_from_int].entry, &PyStaticMethod_Type))
        return false;

    Ref struct_module = loaded("_struct");
    Ref struct_class = struct_module ? item(PyModule_GetDict(struct_module.get()), "Struct") : Ref{};
    // `packer_X.unpack` and `.pack`: a packer has no attributes of its own, and its class takes none.
    if (!struct_class || !PyType_Check(struct_class.get()) ||
        !PyType_HasFeature(reinterpret_cast<PyTypeObject*>(struct_class.get()), Py_TPFLAGS_IMMUTABLETYPE) ||
        reinterpret_cast<PyTypeObject*>(struct_class.get())->tp_dictoffset != 0)
        return false;
    for (int i = 0; i < 14; ++i) {
        char read[32], write[32], packer[32];
        std::snprintf(read, sizeof read, "read_%s", ints[i].suffix);
        std::snprintf(write, sizeof write, "write_%s", ints[i].suffix);
        std::snprintf(packer, sizeof packer, "packer_%s", ints[i].suffix);
        if (!take_method(static_cast<Fn>(f_int_reads + i), rt.ks, read) ||
            !take_method(static_cast<Fn>(f_int_writes + i), rt.ks, write))
            return false;
        Ref p = class_entry(rt.ks, packer);
        if (!p || reinterpret_cast<PyObject*>(Py_TYPE(p.get())) != struct_class.get()) return false;
        PyObject* format = interp::struct_format(p.get());
        if (!format || std::strcmp(PyBytes_AS_STRING(format), ints[i].format) != 0) return false;
        Py_XSETREF(rt.packers[i], p.release());
        Py_XSETREF(rt.packer_formats[i], Py_NewRef(format));
    }

    // The built-ins and globals the methods read on the paths done here.
    PyObject* builtins = function_builtins(k[f_setattr].fn);
    Ref builtins_module = loaded("builtins");
    if (!builtins_module || PyModule_GetDict(builtins_module.get()) != builtins) return false;
    for (const Known& known : k)
        if (known.fn && function_builtins(known.fn) != builtins && known.fn != k[f_enum_new].fn &&
            known.fn != k[f_enum_missing].fn && known.fn != k[f_enum_call].fn)
            return false;
    Py_XSETREF(rt.builtins, Py_NewRef(builtins));
    for (const char* name : {"super", "len", "bytearray", "bytes", "range", "ValueError", "AttributeError"})
        if (item(g, name)) return false;
    if (!is_builtin(builtins, "super", reinterpret_cast<PyObject*>(&PySuper_Type)) ||
        !is_builtin(builtins, "bytearray", reinterpret_cast<PyObject*>(&PyByteArray_Type)) ||
        !is_builtin(builtins, "bytes", reinterpret_cast<PyObject*>(&PyBytes_Type)) ||
        !is_builtin(builtins, "range", reinterpret_cast<PyObject*>(&PyRange_Type)) ||
        !is_builtin(builtins, "ValueError", PyExc_ValueError) ||
        !is_builtin(builtins, "AttributeError", PyExc_AttributeError) ||
        !builtin_function(builtins, "len", builtins_module.get()))
        return false;
    if (item(g, "PY2").get() != Py_False || item(g, "KaitaiStream").get() != ks.get() ||
        item(g, "ReadWriteKaitaiStruct").get() != rwks.get() || !small_int_is(item(g, "SEEK_END").get(), 2) ||
        !small_int_is(item(g, "SEEK_CUR").get(), 1))
        return false;

    Ref io_module = loaded("_io");
    Ref bytesio = io_module ? item(PyModule_GetDict(io_module.get()), "BytesIO") : Ref{};
    if (!bytesio || !PyType_Check(bytesio.get())) return false;
    Py_XSETREF(rt.bytesio, reinterpret_cast<PyTypeObject*>(bytesio.release()));
    if (!(rt.bytesio->tp_flags & Py_TPFLAGS_IMMUTABLETYPE)) return false;
    PyObject** slots[] = {&rt.bio_read, &rt.bio_write, &rt.bio_tell, &rt.bio_seek};
    const char* methods[] = {"read", "write", "tell", "seek"};
    for (int i = 0; i < 4; ++i) {
        Ref d = class_entry(rt.bytesio, methods[i]);
        if (!d || !Py_IS_TYPE(d.get(), &PyMethodDescr_Type)) return false;
        Py_XSETREF(*slots[i], d.release());
    }
    return true;
}


struct TypeProof {
    PyTypeObject* type = nullptr;
    unsigned version = 0;
    bool fast = false;
};

std::array<TypeProof, 64> struct_types, enum_types, string_keyed_types;
void index_known();

// Proves the runtime afresh. A MemoryError on the way travels on and leaves nothing proven, to be
// tried again at the next call; any other error makes a proof fail, as anything else unexpected does.
void validate() {
    struct_types.fill({});
    enum_types.fill({});
    string_keyed_types.fill({});
    rt.tried = rt.valid = rt.enum_valid = false;
    try {
        rt.valid = interp::keys_are_strings(PyImport_GetModuleDict()) && validate_runtime();
        if (rt.valid) {
            Ref builtins_module = loaded("builtins");
            rt.enum_valid = builtins_module && validate_enum(rt.builtins, builtins_module.get());
        }
    } catch (...) {
        set_caught_error();
        index_known();
        rt.valid = rt.enum_valid = false;
        drop_error();
    }
    index_known();
    rt.globals_version = dict_version(rt.globals);
    rt.builtins_version = dict_version(rt.builtins);
    rt.enum_globals_version = dict_version(rt.enum_globals);
    rt.rwks_version = type_version(rt.rwks);
    rt.ks_version = type_version(rt.ks);
    rt.enum_type_version = type_version(rt.enum_type);
    rt.enum_base_version = type_version(rt.enum_base);
    rt.tried = true;
    // A type whose version could not be assigned is never proven unchanged.
    if (!rt.rwks_version || !rt.ks_version) rt.valid = false;
    if (!rt.enum_type_version || !rt.enum_base_version) rt.enum_valid = false;
}

bool runtime_ok() {
    if (!unchanged()) {
        if (PyErr_Occurred()) return false;  // nothing is proven while an error travels
        validate();
    }
    return rt.valid;
}

// ---- Proofs per class, cached by type version -------------------------------------------------

template <class Prove>
bool proven(std::array<TypeProof, 64>& cache, PyTypeObject* t, Prove prove) {
    unsigned v = type_version(t);
    TypeProof& slot = cache[(reinterpret_cast<std::uintptr_t>(t) >> 4) & 63];
    if (v && slot.type == t && slot.version == v) return slot.fast;
    if (!v) {
        if (!PyUnstable_Type_AssignVersionTag(t)) return false;
        v = type_version(t);
    }
    // Version tags are never reused, so a stale entry of a freed type cannot match.
    slot = {t, v, prove(t)};
    return slot.fast;
}

// Storing an attribute of an instance of `t` runs the runtime's `__setattr__`, which
// `super()` would continue with `object.__setattr__`, on an instance dict, past no data
// descriptor of ours.
bool runtime_setattr(PyTypeObject* t) {
    if (t->tp_setattro != rt.rwks->tp_setattro || t->tp_getattro != rt.rwks->tp_getattro ||
        !(t->tp_flags & Py_TPFLAGS_MANAGED_DICT) || !interp::class_keys_are_strings(t))
        return false;
    Ref mro = Ref::borrow(t->tp_mro);
    if (!mro) return false;
    bool seen = false;
    for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(mro.get()); ++i) {
        auto* base = reinterpret_cast<PyTypeObject*>(PyTuple_GET_ITEM(mro.get(), i));
        if (base == rt.rwks) {
            seen = true;
            continue;
        }
        if (base == &PyBaseObject_Type) continue;
        if (class_entry(base, "__setattr__") || !plain_class(base)) return false;
        for (const char* name : {"_dirty", "_io", "_parent", "_root"})
            if (class_entry(base, name)) return false;
    }
    return seen;
}

// Looking a string up along the classes of `t` runs no Python code.
bool string_keyed(PyTypeObject* t) { return proven(string_keyed_types, t, interp::class_keys_are_strings); }

// The names that no class of a proven structure defines.
bool structure_own(PyObject* key) {
    return key == names::_dirty.get() || key == names::_io.get() || key == names::_parent.get() ||
           key == names::_root.get();
}

// Whether `object.__setattr__` hands a store of `key` to a class attribute, a data descriptor whose
// `__set__` runs code. Asked at each store: the type of a plain class attribute can gain `__set__`
// with no version of the structure's class changing.
bool descriptor_takes(PyTypeObject* t, PyObject* key) {
    PyObject* attr = interp::type_lookup(t, key);
    return attr && Py_TYPE(attr)->tp_descr_set;
}

// `__class__` and the like are data descriptors of `object` itself.
bool special_name(PyObject* key) {
    return PyUnicode_GET_LENGTH(key) >= 2 && PyUnicode_READ_CHAR(key, 0) == '_' && PyUnicode_READ_CHAR(key, 1) == '_';
}

bool marks_dirty(PyObject* key) {
    if (key == names::_io.get() || key == names::_dirty.get()) return false;
    if (key == names::_parent.get() || key == names::_root.get()) return true;
    if (PyUnicode_GET_LENGTH(key) == 0 || PyUnicode_READ_CHAR(key, 0) != '_') return true;
    return PyUnicode_EqualToUTF8(key, "_parent") || PyUnicode_EqualToUTF8(key, "_root") ||
           PyUnicode_Tailmatch(key, n_unnamed.get(), 0, PY_SSIZE_T_MAX, -1) == 1;
}

// Releasing one of these runs no Python code: nothing refers to them weakly, and they own nothing.
bool inert(PyObject* v) {
    PyTypeObject* t = Py_TYPE(v);
    return v == Py_None || t == &PyLong_Type || t == &PyBool_Type || t == &PyBytes_Type || t == &PyUnicode_Type ||
           t == &PyFloat_Type;
}

// ---- Streams ----------------------------------------------------------------------------------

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

// Whether the stream's own attributes hold something by the name of one of its class's methods.
bool shadowed(PyObject* stream, PyObject* name) {
    PyObject* found = nullptr;
    const int unbound = interp::method_lookup(stream, name, &found);
    if (!found) drop_error();
    Py_XDECREF(found);
    return unbound != 1;
}

// What the stream holds under `name`; nothing, with no error set, when it holds nothing.
Ref stream_attr(PyObject* stream, PyObject* name) {
    PyObject* v = PyObject_GenericGetAttr(stream, name);
    if (!v) drop_error();
    return Ref::steal(v);
}

bool open_stream(PyObject* self, std::initializer_list<const Name*> chain, Stream& s) {
    if (Py_TYPE(self) != rt.ks || !interp::own_keys_are_strings(self)) return false;
    s.self = self;
    if (s.top && shadowed(self, s.top)) return false;
    for (const Name* n : chain)
        if (shadowed(self, n->get())) return false;
    s.io = stream_attr(self, names::_io);
    if (!s.io || Py_TYPE(s.io.get()) != rt.bytesio || !interp::own_keys_are_strings(s.io.get())) return false;
    if (PyObject** io_dict = interp::instance_dict_slot(s.io.get()); io_dict && *io_dict) {
        Ref d = Ref::borrow(*io_dict);
        for (const Name* n : {&n_read, &n_write, &n_tell, &n_seek})
            if (ok(PyDict_Contains(d.get(), n->get()))) return false;
    }
    return true;
}

// A value that is exactly an int in [lo, hi].
bool exact_count(PyObject* v, long long lo, long long hi, long long& out) {
    if (!PyLong_CheckExact(v)) return false;
    int overflow = 0;
    out = PyLong_AsLongLongAndOverflow(v, &overflow);
    return !overflow && out >= lo && out <= hi;
}

// An attribute of the stream that is exactly an int in [lo, hi].
bool int_attr(const Stream& s, const Name& name, long long lo, long long hi, long long& out) {
    Ref v = stream_attr(s.self, name);
    return v && exact_count(v.get(), lo, hi, out);
}

bool bool_attr(const Stream& s, const Name& name, bool& out) {
    Ref v = stream_attr(s.self, name);
    if (v.get() != Py_True && v.get() != Py_False) return false;
    out = v.get() == Py_True;
    return true;
}

// A store of the stream's; storing a value over the very same object changes nothing anybody can
// see. The values replaced are ints and bools: releasing them runs no code. A store over a value
// the stream holds cannot fail; one of a name it lacks fails only as the runtime's own would.
void put(const Stream& s, const Name& name, PyObject* value) {
    if (stream_attr(s.self, name).get() == value) return;
    ok(PyObject_GenericSetAttr(s.self, name, value));
}
void put(const Stream& s, const Name& name, long long value) { put(s, name, own(PyLong_FromLongLong(value)).get()); }
// A store of a value that differs from the one read before.
void put_new(const Stream& s, const Name& name, long long value) {
    ok(PyObject_GenericSetAttr(s.self, name, own(PyLong_FromLongLong(value)).get()));
}
void put(const Stream& s, const Name& name, bool value) { put(s, name, value ? Py_True : Py_False); }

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

// A call that puts back what a fast path changed; any error of it travels on.
template <class... A>
void io_undo(PyObject* method, const Stream& s, A... args) {
    PyObject* v[] = {s.io.get(), args...};
    own(PyObject_Vectorcall(method, v, 1 + sizeof...(A), nullptr));
}

bool io_tell(const Stream& s, long long& out) {
    Ref t = io_call(rt.bio_tell, s);
    return t && exact_count(t.get(), 0, LLONG_MAX, out);
}

// Whether storing over what the stream holds under `name` runs no code: releasing the value replaced
// could run a finaliser, which could point the stream at another buffer.
bool replaceable(const Stream& s, const Name& name) {
    Ref v = stream_attr(s.self, name);
    return !v || inert(v.get());
}

void clear_bits(const Stream& s) {
    put(s, n_bits_left, 0LL);
    put(s, n_bits, 0LL);
}

// `align_to_byte()`: both stores happen even when the read that follows fails. False, with nothing
// changed, where a store could run code: the runtime's Python runs it and looks the buffer up after.
bool align(const Stream& s) {
    if (!replaceable(s, n_bits_left) || !replaceable(s, n_bits)) return false;
    clear_bits(s);
    return true;
}

// `_read_bytes_not_aligned(n)` that succeeds; on a short read, what was read is put back
// and nothing is returned, for the runtime to raise its own end of stream.
Ref read_not_aligned(const Stream& s, long long n) {
    Ref count = own(PyLong_FromLongLong(n));
    Ref r = io_call(rt.bio_read, s, count.get());
    if (!r) return {};
    const Py_ssize_t got = PyBytes_GET_SIZE(r.get());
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
        const int at = spec.little ? spec.size - 1 - i : i;
        u = u << 8 | p[at];
    }
    if (!spec.is_signed) return own(PyLong_FromUnsignedLongLong(u));
    const int shift = 64 - 8 * spec.size;
    const long long v = shift ? static_cast<long long>(u << shift) >> shift : static_cast<long long>(u);
    return own(PyLong_FromLongLong(v));
}

// `packer.pack(v)` for an exact int in range; nothing for anything the runtime must refuse.
bool pack(const IntSpec& spec, PyObject* v, unsigned char* out) {
    if (!PyLong_CheckExact(v)) return false;
    unsigned long long u = 0;
    if (spec.is_signed) {
        int overflow = 0;
        const long long x = PyLong_AsLongLongAndOverflow(v, &overflow);
        if (overflow) return false;
        const int bits = 8 * spec.size;
        if (bits < 64 && (x < -(1LL << (bits - 1)) || x >= (1LL << (bits - 1)))) return false;
        u = static_cast<unsigned long long>(x);
    } else {
        u = PyLong_AsUnsignedLongLong(v);
        if (u == static_cast<unsigned long long>(-1) && PyErr_Occurred()) {
            drop_error();
            return false;
        }
        if (spec.size < 8 && u >> (8 * spec.size)) return false;
    }
    for (int i = 0; i < spec.size; ++i) {
        const int at = spec.little ? i : spec.size - 1 - i;
        out[at] = static_cast<unsigned char>(u >> (8 * i));
    }
    return true;
}

// `_write_bytes_not_aligned(buf)` that succeeds; false with nothing changed otherwise.
bool write_not_aligned(const Stream& s, PyObject* buf, Py_ssize_t n) {
    long long tell = 0, size = 0;
    if (!io_tell(s, tell) || !int_attr(s, n_size_attr, 0, PY_SSIZE_T_MAX, size) || n > size - tell) return false;
    return static_cast<bool>(io_call(rt.bio_write, s, buf));
}

// `write_align_to_byte()`: a pending byte of bits goes out first; false with nothing changed.
bool write_align(const Stream& s) {
    long long left = 0, bits = 0;
    bool le = false;
    if (!int_attr(s, n_bits_left, LLONG_MIN, 7, left)) return false;
    if (left <= 0) return true;
    if (!int_attr(s, n_bits, 0, 255, bits) || !bool_attr(s, n_bits_le, le)) return false;
    const long long b = le ? bits : bits << (8 - left);
    if (b > 255) return false;
    const unsigned char byte = static_cast<unsigned char>(b);
    Ref buf = own(PyBytes_FromStringAndSize(reinterpret_cast<const char*>(&byte), 1));
    clear_bits(s);
    if (write_not_aligned(s, buf.get(), 1)) return true;
    put(s, n_bits_left, left);
    put(s, n_bits, bits);
    return false;
}

bool write_bytes(const Stream& s, PyObject* buf, Py_ssize_t n) { return write_align(s) && write_not_aligned(s, buf, n); }

constexpr long long kLargeRead = 8 * 1024 * 1024;  // from here on the runtime asks the stream's size first
constexpr long long kSmallIntMax = 256;              // the interpreter keeps one int of each value up to here

bool read_int(const IntSpec& spec, const Stream& s, Ref& result) {
    if (!align(s)) return false;
    Ref r = read_not_aligned(s, spec.size);
    if (!r) return false;
    result = number_of(spec, reinterpret_cast<const unsigned char*>(PyBytes_AS_STRING(r.get())));
    return true;
}

// What `read_bits_int_be(n)` makes of the bit state (`left`, `bits`): the bits still wanted from the
// stream and the `bits_left` it stores before it reads them.
struct BitsPlan {
    long long needed, new_left;
    BitsPlan(long long n, long long left) : needed(n - left), new_left(((left - n) % 8 + 8) % 8) {}
    long long bytes() const { return needed > 0 ? (needed - 1) / 8 + 1 : 0; }
};

// The rest of `read_bits_int_be(n)` once the bytes it wanted (`r`, if any) are read: its result,
// and the new `bits`.
Ref bits_value(const BitsPlan& plan, long long bits, PyObject* r, long long& new_bits) {
    unsigned long long res = 0;
    unsigned long long kept = static_cast<unsigned long long>(bits);
    if (r) {
        const auto* p = reinterpret_cast<const unsigned char*>(PyBytes_AS_STRING(r));
        for (Py_ssize_t i = 0; i < PyBytes_GET_SIZE(r); ++i) res = res << 8 | p[i];
        kept = res;
        res = res >> plan.new_left | static_cast<unsigned long long>(bits) << plan.needed;
    } else {
        res = static_cast<unsigned long long>(bits) >> -plan.needed;
    }
    Ref value = own(PyLong_FromUnsignedLongLong(res));
    new_bits = static_cast<long long>(kept & ((1ULL << plan.new_left) - 1));
    return value;
}

// Stores the bit state that changed.
void put_bits(const Stream& s, long long old_left, long long old_bits, long long left, long long bits) {
    if (left != old_left) put_new(s, n_bits_left, left);
    if (bits != old_bits) put_new(s, n_bits, bits);
}

// The runtime stores `bits_write_mode` and `bits_left` before it reads, so a read that fails
// otherwise than short finds them stored; a short read puts them back for the general path.
bool read_bits_be(const Stream& s, PyObject* width, Ref& result) {
    long long n = 0, left = 0, bits = 0;
    bool mode = false;
    if (!exact_count(width, 0, 32, n) || !int_attr(s, n_bits_left, 0, 32, left) ||
        !int_attr(s, n_bits, 0, (1LL << 24) - 1, bits) || !bool_attr(s, n_bits_write_mode, mode))
        return false;
    const BitsPlan plan(n, left);
    put(s, n_bits_write_mode, false);
    put(s, n_bits_left, plan.new_left);
    Ref r;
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
    const unsigned long long val = static_cast<unsigned long long>(v) & ((1ULL << n) - 1);
    const long long to_write = left + n;
    const long long bytes_needed = (to_write - 1) / 8 + 1;
    if (!io_tell(s, tell) || !int_attr(s, n_size_attr, 0, PY_SSIZE_T_MAX, size)) return false;
    const long long pending = left > 0 ? 1 : 0;
    if (bytes_needed - pending > size - (tell + pending)) return false;
    const long long whole = to_write / 8;
    const long long new_left = to_write % 8;
    unsigned long long new_bits;
    if (whole > 0) {
        new_bits = val & ((1ULL << new_left) - 1);
        unsigned long long out = val >> new_left | static_cast<unsigned long long>(bits) << (n - new_left);
        unsigned char buf[8];
        for (long long i = whole - 1; i >= 0; --i, out >>= 8) buf[i] = static_cast<unsigned char>(out & 0xff);
        Ref bytes = own(PyBytes_FromStringAndSize(reinterpret_cast<const char*>(buf), whole));
        if (!write_not_aligned(s, bytes.get(), whole)) return false;
    } else {
        new_bits = static_cast<unsigned long long>(bits) << n | val;
    }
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
    Ref end = io_call(rt.bio_seek, s, zero.get(), end_whence.get());
    if (!end) return {};
    io_undo(rt.bio_seek, s, cur.get());
    return end;
}

// Which known function an object is, by identity: a small open-addressed table, built
// afresh at every validation (the known functions then hold what it points at).
class KnownIndex {
public:
    void build(PyObject* Known::*key, int from, int to) {
        slots_.fill({nullptr, -1});
        for (int i = from; i < to; ++i) {
            PyObject* k = rt.known[i].*key;
            if (!k || (i >= f_resolve_enum && i < f_int_reads)) continue;
            std::size_t h = hash(k);
            while (slots_[h].first) h = (h + 1) % slots_.size();
            slots_[h] = {k, i};
        }
    }
    int find(PyObject* k) const {
        for (std::size_t h = hash(k); slots_[h].first; h = (h + 1) % slots_.size())
            if (slots_[h].first == k) return slots_[h].second;
        return -1;
    }

private:
    std::size_t hash(PyObject* k) const { return (reinterpret_cast<std::uintptr_t>(k) >> 4) % slots_.size(); }
    std::array<std::pair<PyObject*, int>, 128> slots_{};
};

KnownIndex by_function, by_name;  // the stream methods, by function and by name

void index_known() {
    by_function.build(&Known::fn, f_align, f_count);
    by_name.build(&Known::key, f_align, f_count);
}

const std::initializer_list<const Name*> read_chain = {&names::read_bytes, &n_align, &n_read_not_aligned};
const std::initializer_list<const Name*> write_chain = {&names::write_bytes, &n_write_align, &n_write_not_aligned,
                                                        &n_ensure};

bool stream_op(int op, PyObject* self, PyObject* const* args, std::size_t n, Ref& result, PyObject* top = nullptr) {
    Stream s;
    s.top = top;
    if (op >= f_int_reads && op < f_int_writes) {
        if (n != 0 || !intact(op, f_read_bytes, f_align, f_read_not_aligned) || !packer_intact(op - f_int_reads) ||
            !open_stream(self, read_chain, s))
            return false;
        return read_int(ints[op - f_int_reads], s, result);
    }
    if (op >= f_int_writes && op < f_count) {
        const IntSpec& spec = ints[op - f_int_writes];
        unsigned char buf[8];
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
            result = io_call(rt.bio_read, s);
            return static_cast<bool>(result);
        }
        case f_read_bits_be:
            if (n != 1 || !intact(f_read_bits_be, f_read_not_aligned) || !open_stream(self, {&n_read_not_aligned}, s))
                return false;
            return read_bits_be(s, args[0], result);
        case f_write_bytes:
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
            result = own(PyLong_FromLongLong(tell + (write_mode && left > 0 ? 1 : 0)));
            return true;
        }
        default:
            return false;
    }
}

// ---- Enumerations -----------------------------------------------------------------------------

bool int_keyed(PyObject* map);

// `E(v)` for an int runs EnumType.__call__ and Enum.__new__ and, on a miss, Enum._missing_.
bool plain_enum(PyTypeObject* t) {
    if (Py_TYPE(t) != rt.enum_type || !interp::class_keys_are_strings(t)) return false;
    if (interp::type_lookup(t, n_new) != rt.known[f_enum_new].fn) return false;
    if (interp::type_lookup(t, n_missing) != rt.known[f_enum_missing].entry) return false;
    PyObject* members = interp::type_lookup(t, n_member_map);
    PyObject* values = interp::type_lookup(t, n_value2member_map);
    return members && values && PyDict_CheckExact(members) && PyDict_CheckExact(values);
}

}  // namespace

bool stream_call(Borrowed function, Borrowed self, PyObject* const* args, std::size_t n, Ref& result) {
    if (Py_TYPE(self.get()) != rt.ks && rt.tried) return false;
    if (!runtime_ok()) return false;
    const int op = by_function.find(function);
    if (op < 0) return false;
    return stream_op(op, self, args, n, result);
}

bool stream_call_named(Borrowed self, Borrowed name, PyObject* const* args, std::size_t n, Ref& result) {
    if (Py_TYPE(self.get()) != rt.ks || !runtime_ok()) return false;
    const int op = by_name.find(name);
    if (op < 0) return false;
    return stream_op(op, self, args, n, result, name);
}

bool resolve_enum(Borrowed function, Borrowed type, Borrowed raw, Ref& result) {
    if (!runtime_ok() || !rt.enum_valid || function.get() != rt.known[f_resolve_enum].fn ||
        !PyLong_CheckExact(raw.get()) || !PyType_Check(type.get()) ||
        !intact(f_resolve_enum, f_enum_call, f_enum_new, f_enum_missing))
        return false;
    auto* t = reinterpret_cast<PyTypeObject*>(type.get());
    // The class's version does not tell its metaclass swapped (`E.__class__ = Meta`): asked each time.
    if (Py_TYPE(t) != rt.enum_type || !proven(enum_types, t, plain_enum)) return false;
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

bool store(Borrowed o, Borrowed name, Borrowed value) {
    if (!PyUnicode_CheckExact(name.get()) || !runtime_ok() || !intact(f_setattr)) return false;
    if (!proven(struct_types, Py_TYPE(o.get()), runtime_setattr) || special_name(name) ||
        descriptor_takes(Py_TYPE(o.get()), name))
        return false;
    // No class of the object has a data descriptor: both stores go to the instance's
    // attributes, which are left in place (a dict made for them would cost every collection).
    // Either can only fail for want of memory, and that travels on with `_dirty` stored, as the
    // runtime's two stores leave it.
    if (marks_dirty(name)) ok(PyObject_GenericSetAttr(o, names::_dirty, Py_True));
    ok(PyObject_GenericSetAttr(o, name, value));
    return true;
}

bool write_base(Borrowed function, Borrowed self, Borrowed io) {
    if (!runtime_ok() || function.get() != rt.known[f_write_seq].fn || !intact(f_write_seq, f_setattr) ||
        !proven(struct_types, Py_TYPE(self.get()), runtime_setattr))
        return false;
    if (io.get() != Py_None && !store(self, names::_io.get(), io)) return false;
    PyObject* dirty = nullptr;
    ok(PyObject_GetOptionalAttr(self, names::_dirty, &dirty));
    const bool clean = dirty == Py_False;
    Py_XDECREF(dirty);
    // Anything but a clean object is the runtime's to raise.
    return clean;
}

namespace {

// `cls(*args, **kwargs)` built without the argument tuple; init gets the keywords as they came.
bool construct_call(Borrowed cls, PyObject* const* args, std::size_t nargs, PyObject* kwnames, Ref& result) {
    const std::size_t n = nargs + (kwnames ? PyTuple_GET_SIZE(kwnames) : 0);
    if (!PyType_Check(cls.get()) || !Py_IS_TYPE(cls.get(), &PyType_Type) || n > kMaxConstructArgs || !runtime_ok())
        return false;
    auto* t = reinterpret_cast<PyTypeObject*>(cls.get());
    if (t->tp_new != PyBaseObject_Type.tp_new || t->tp_init != rt.rwks->tp_init ||
        (t->tp_flags & Py_TPFLAGS_IS_ABSTRACT) || !string_keyed(t))
        return false;
    PyObject* found = interp::type_lookup(t, n_init);
    if (!found || !(Py_TYPE(found)->tp_flags & Py_TPFLAGS_METHOD_DESCRIPTOR) || !PyVectorcall_Function(found))
        return false;
    Ref init = Ref::borrow(found);
    if (Py_EnterRecursiveCall(" while calling a Python object")) throw_error();
    struct Leave {
        ~Leave() { Py_LeaveRecursiveCall(); }
    } leave;
    Ref obj = own(t->tp_alloc(t, 0));
    PyObject* full[kMaxConstructArgs + 1] = {obj.get()};
    for (std::size_t i = 0; i < n; ++i) full[i + 1] = args[i];
    // The engine's own `__init__` gets the object new: it holds no attribute yet.
    Handoff& h = handoff();
    if (is_engine_function(init.get())) h.next = obj.get();
    Ref none = Ref::steal(PyObject_Vectorcall(init.get(), full, nargs + 1, kwnames));
    h.next = nullptr;
    if (!none) throw_error();
    if (none.get() != Py_None) {
        PyErr_Format(PyExc_TypeError, "__init__() should return None, not '%.200s'", Py_TYPE(none.get())->tp_name);
        throw_error();
    }
    result = std::move(obj);
    return true;
}

// What calling the class does, through the metaclass's own call with an argument tuple.
PyObject* metaclass_call(PyObject* cls, PyObject* const* args, std::size_t nargs, PyObject* kwnames) {
    ternaryfunc call = Py_TYPE(cls)->tp_call;
    Ref tuple = own(PyTuple_New(static_cast<Py_ssize_t>(nargs)));
    for (std::size_t i = 0; i < nargs; ++i) PyTuple_SET_ITEM(tuple.get(), i, Py_NewRef(args[i]));
    Ref kwargs;
    if (kwnames) {
        kwargs = own(PyDict_New());
        for (Py_ssize_t k = 0; k < PyTuple_GET_SIZE(kwnames); ++k)
            ok(PyDict_SetItem(kwargs.get(), PyTuple_GET_ITEM(kwnames, k), args[nargs + k]));
    }
    if (Py_EnterRecursiveCall(" while calling a Python object")) throw_error();
    PyObject* r = call(cls, tuple.get(), kwargs.get());
    Py_LeaveRecursiveCall();
    return r;
}

PyObject* class_vectorcall(PyObject* cls, PyObject* const* args, std::size_t nargsf, PyObject* kwnames) {
    const std::size_t nargs = PyVectorcall_NARGS(nargsf);
    try {
        if (Ref made; construct_call(cls, args, nargs, kwnames, made)) return made.release();
        return metaclass_call(cls, args, nargs, kwnames);
    } catch (...) {
        set_caught_error();
        return nullptr;
    }
}

}  // namespace

bool construct(Borrowed cls, PyObject* const* args, std::size_t n, Ref& result) {
    return construct_call(cls, args, n, nullptr, result);
}

void adopt_class(PyTypeObject* t, Borrowed init) {
    if (t->tp_vectorcall || !Py_IS_TYPE(t, &PyType_Type) || !interp::class_keys_are_strings(t)) return;
    if (class_entry(t, "__init__").get() == init.get()) t->tp_vectorcall = class_vectorcall;
}

bool is_runtime_struct(Borrowed o) {
    static PyObject* base = nullptr;
    if (!base) {
        Ref module = loaded("kaitaistruct");
        Ref cls = module ? item(PyModule_GetDict(module.get()), "ReadWriteKaitaiStruct") : Ref{};
        if (!cls || !PyType_Check(cls.get())) return true;  // no runtime to ask: store as before
        base = cls.release();
    }
    return PyObject_TypeCheck(o.get(), reinterpret_cast<PyTypeObject*>(base));
}

// ---- Runs ---------------------------------------------------------------------------------------

namespace {

// `self.<key>` as the instance holds it, when no class of a proven structure has anything under
// `key` (a class attribute could run its `__get__`); nothing when there is none. False, with
// nothing changed: that class attribute.
bool instance_value(PyObject* self, PyObject* key, Ref& out) {
    if (!structure_own(key) && interp::type_lookup(Py_TYPE(self), key)) return false;
    PyObject* v = nullptr;
    ok(PyObject_GetOptionalAttr(self, key, &v));
    out = Ref::steal(v);
    return true;
}

// `object.__setattr__(self, key, value)` on a proven structure; `quiet` is cleared when releasing
// the value it replaces could have run Python code. False, with nothing changed, as
// `instance_value`; a store that fails (it can only want memory) travels on as the runtime's would.
bool store_instance(PyObject* self, PyObject* key, PyObject* value, bool& quiet) {
    Ref old;
    if (!instance_value(self, key, old)) return false;
    if (old.get() == value) return true;  // nobody can tell the same object stored again
    ok(PyObject_GenericSetAttr(self, key, value));
    if (old && !inert(old.get()) && Py_REFCNT(old.get()) == 1) quiet = false;
    return true;
}

}  // namespace

// A run that ends well has settled: what is left to store here is left by an error on its way
// out, which finds the stream as the runtime's own stores would have left it.
Run::~Run() {
    if (!(left_changed_ || bits_changed_ || mode_changed_)) return;
    PyObject* error = PyErr_GetRaisedException();
    try {
        settle();
    } catch (const PyError&) {
        // A store that fails as well is raised in the first error's place, which becomes its
        // context, as an error raised while handling another is.
        PyObject* second = PyErr_GetRaisedException();
        if (error && second) PyException_SetContext(second, error);
        else Py_XDECREF(error);
        error = second;
    }
    if (error) PyErr_SetRaisedException(error);
}

// Only values the interpreter keeps one of for good are held back, over values the stream holds,
// so storing them cannot fail.
void Run::settle() {
    if (!(left_changed_ || bits_changed_ || mode_changed_)) return;
    const bool mode = std::exchange(mode_changed_, false), left = std::exchange(left_changed_, false),
               bits = std::exchange(bits_changed_, false);
    const Stream s{nullptr, stream_.get(), io_};
    if (mode) put(s, n_bits_write_mode, write_mode_);
    if (left) put_new(s, n_bits_left, bits_left_);
    if (bits) put_new(s, n_bits, bits_);
}

void Run::end() {
    settle();
    ended_ = true;
    ++ends_;
    adopted_ = nullptr;
    known_ = Object::seen;
    struct_open_ = dirty_known_ = stream_open_ = bits_known_ = false;
    proven_ops_ = 0;
    stream_ = io_ = Ref{};
}

bool Run::open_struct() {
    if (struct_open_) return true;
    struct_open_ = runtime_ok() && intact(f_setattr) && proven(struct_types, Py_TYPE(self_), runtime_setattr) &&
                   interp::own_keys_are_strings(self_);
    return struct_open_;
}

namespace {
std::uint64_t name_bit(PyObject* key) { return 1ULL << ((reinterpret_cast<std::uintptr_t>(key) >> 4) & 63); }
}  // namespace

// Whether `self` may hold `key` with a value whose release could run Python code.
bool Run::may_hold(PyObject* key) const {
    if (key == names::_dirty.get() && dirty_known_) return false;  // it holds True
    if (known_ == Object::seen || n_stored_ == static_cast<int>(stored_.size())) return true;
    if (stored_mask_ & name_bit(key))
        for (int i = 0; i < n_stored_; ++i)
            if (stored_[i] == key) return true;
    if (known_ == Object::allocated) return false;
    if (PyUnicode_READ_CHAR(key, 0) == '_') return true;
    for (const Name* n : present_)
        if (n->get() == key) return true;
    return false;
}

bool Run::store(Borrowed name, Borrowed value) {
    PyObject* key = name.get();
    if (!PyUnicode_CheckExact(key) || PyUnicode_GET_LENGTH(key) == 0 || special_name(key) || !open_struct() ||
        descriptor_takes(Py_TYPE(self_), key)) {
        end();
        return false;
    }
    bool quiet = true;
    // No class of a proven structure defines `_dirty`: a store of it is never declined.
    if (!dirty_known_ && marks_dirty(key)) {
        if (may_hold(names::_dirty)) replace(names::_dirty, Py_True, quiet);
        else ok(PyObject_GenericSetAttr(self_, names::_dirty, Py_True));
        dirty_known_ = true;
    }
    if (key == names::_dirty.get() && dirty_known_ && value.get() == Py_True) return true;
    const bool held = may_hold(key);
    if (!held) {
        ok(PyObject_GenericSetAttr(self_, key, value));
    } else if (!replace(key, value, quiet)) {
        end();
        return false;
    }
    if (!held && n_stored_ < static_cast<int>(stored_.size())) {
        stored_[n_stored_++] = key;
        stored_mask_ |= name_bit(key);
    }
    if (key == names::_dirty.get()) dirty_known_ = value.get() == Py_True;
    if (!quiet) end();
    return true;
}

// A store over a value whose release may run code, which must find the stream as the runtime
// would have left it.
bool Run::replace(PyObject* key, PyObject* value, bool& quiet) {
    settle();
    return store_instance(self_, key, value, quiet);
}

bool Run::instance_attr(Borrowed name, PyTypeObject* type, Ref& result) {
    if (open_struct() && instance_value(self_, name, result) && result && (!type || Py_IS_TYPE(result.get(), type)))
        return true;
    end();
    return false;
}

bool Run::held_by(Borrowed o, Borrowed name, Ref& result) {
    PyTypeObject* t = Py_TYPE(o.get());
    if (t->tp_getattro == PyObject_GenericGetAttr && PyUnicode_CheckExact(name.get()) && string_keyed(t) &&
        interp::own_keys_are_strings(o) && !interp::type_lookup(t, name)) {
        result = Ref::steal(PyObject_GenericGetAttr(o, name));
        if (result) return true;
        drop_error();
    }
    end();
    return false;
}

namespace {

// What a dict holds under a string, found without running code; nothing when it cannot be.
PyObject* quiet_item(PyObject* d, PyObject* key) {
    if (!PyDict_CheckExact(d) || !interp::keys_are_strings(d)) return nullptr;
    PyObject* v = PyDict_GetItemWithError(d, key);
    if (!v && PyErr_Occurred()) throw_error();
    return v;
}

// `<cls>.<attr>` for a class under the metaclass `type`, which defines nothing by that name, found
// without running code: no `__get__` to call.
PyObject* quiet_class_attr(PyObject* cls, PyObject* attr) {
    if (!Py_IS_TYPE(cls, &PyType_Type) || interp::type_lookup(&PyType_Type, attr)) return nullptr;
    auto* t = reinterpret_cast<PyTypeObject*>(cls);
    if (!string_keyed(t)) return nullptr;
    PyObject* v = interp::type_lookup(t, attr);
    return v && !Py_TYPE(v)->tp_descr_get ? v : nullptr;
}

}  // namespace

bool Run::global(Borrowed globals, Borrowed name, PyObject* attr, Ref& result) {
    PyObject* v = quiet_item(globals, name);
    if (v && attr) {
        PyObject* holder = v;
        v = nullptr;
        if (PyModule_CheckExact(holder) && !interp::type_lookup(&PyModule_Type, attr))
            v = quiet_item(PyModule_GetDict(holder), attr);
        else
            v = quiet_class_attr(holder, attr);
    }
    if (v) {
        result = Ref::borrow(v);
        return true;
    }
    end();
    return false;
}

void Run::hand_back() {
    StreamProof* p = adopted_;
    if (!p) return;
    p->bits_known = false;
    if (!stream_open_ || stream_.get() != p->stream) return;
    settle();
    p->ops |= proven_ops_;
    p->bits_known = bits_known_;
    p->write_mode = write_mode_;
    p->bits_left = bits_left_;
    p->bits = bits_;
}

void Run::after_quiet_child(const StreamProof* proof) {
    bits_known_ = false;
    if (!proof || !stream_open_ || stream_.get() != proof->stream) return;
    proven_ops_ |= proof->ops;
    bits_known_ = proof->bits_known;
    write_mode_ = proof->write_mode;
    bits_left_ = proof->bits_left;
    bits_ = proof->bits;
}

bool Run::proof(StreamProof& out) {
    if (!open_struct() || !open_stream()) return false;
    settle();
    out = {stream_.get(), io_.get(), proven_ops_, bits_known_, write_mode_, bits_left_, bits_};
    return true;
}

bool Run::open_stream() {
    if (stream_open_) return true;
    // A proof is handed only to a child that the engine has just built on that very stream.
    if (adopted_) {
        stream_ = Ref::borrow(adopted_->stream);
        io_ = Ref::borrow(adopted_->io);
        proven_ops_ = adopted_->ops;
        bits_known_ = adopted_->bits_known;
        write_mode_ = adopted_->write_mode;
        bits_left_ = adopted_->bits_left;
        bits_ = adopted_->bits;
        stream_open_ = true;
        return true;
    }
    Ref io;
    if (!instance_value(self_, names::_io, io) || !io) return false;
    Stream s;
    if (!fast::open_stream(io.get(), {}, s)) return false;
    stream_ = std::move(io);
    io_ = std::move(s.io);
    stream_open_ = true;
    return true;
}

// The method called by name and the ones it calls are the runtime's, and nothing on the stream
// shadows them.
bool Run::prove_read(int op) {
    const unsigned long long bit = 1ULL << op;
    if (proven_ops_ & bit) return true;
    static constexpr int int_read[] = {f_read_bytes, f_align, f_read_not_aligned};
    static constexpr int bytes_read[] = {f_align, f_read_not_aligned};
    static constexpr int full_read[] = {f_align};
    static constexpr int bits_read[] = {f_read_not_aligned};
    std::span<const int> calls;
    if (op >= f_int_reads && op < f_int_writes) calls = int_read;
    else if (op == f_read_bytes) calls = bytes_read;
    else if (op == f_read_bytes_full) calls = full_read;
    else if (op == f_read_bits_be) calls = bits_read;
    else return false;
    if (!intact(rt.known[op]) || (op >= f_int_reads && !packer_intact(op - f_int_reads))) return false;
    for (int fn : calls)
        if (!intact(rt.known[fn])) return false;
    for (int fn : calls)
        if (shadowed(stream_.get(), rt.known[fn].key)) return false;
    if (shadowed(stream_.get(), rt.known[op].key)) return false;
    proven_ops_ |= bit;
    return true;
}

bool Run::know_bits() {
    if (bits_known_) return true;
    const Stream s{nullptr, stream_.get(), io_};
    bits_known_ = fast::int_attr(s, n_bits_left, 0, 32, bits_left_) && fast::int_attr(s, n_bits, 0, (1LL << 24) - 1, bits_) &&
                  bool_attr(s, n_bits_write_mode, write_mode_);
    return bits_known_;
}

bool Run::read(Borrowed method, long long count, Ref& result) {
    const int op = by_name.find(method);
    if (op < 0 || !open_struct() || !open_stream() || (!(proven_ops_ >> op & 1) && !prove_read(op)) || !know_bits()) {
        end();
        return false;
    }
    const Stream s{nullptr, stream_.get(), io_};
    bool done = false;
    if (op == f_read_bits_be) {
        if (count < 0 || count > 32) {
            end();
            return false;
        }
        // The runtime stores `bits_write_mode` and `bits_left` before it reads: an error out of the
        // read finds them stored, but for a short read, which puts them back for the general path.
        const BitsPlan plan(count, bits_left_);
        const bool mode = write_mode_, mode_changed = mode_changed_, left_changed = left_changed_;
        const long long left = bits_left_;
        mode_changed_ |= write_mode_;
        write_mode_ = false;
        left_changed_ |= plan.new_left != bits_left_;
        bits_left_ = plan.new_left;
        Ref r;
        if (plan.bytes() && !(r = read_not_aligned(s, plan.bytes()))) {
            write_mode_ = mode;
            mode_changed_ = mode_changed;
            bits_left_ = left;
            left_changed_ = left_changed;
            end();
            return false;
        }
        long long new_bits = 0;
        result = bits_value(plan, bits_, r.get(), new_bits);
        bits_changed_ |= new_bits != bits_;
        bits_ = new_bits;
        if (bits_ > kSmallIntMax) {
            put_new(s, n_bits, bits_);
            bits_changed_ = false;
        }
        done = true;
    } else {
        // `align_to_byte()` stores both even when the read then fails.
        left_changed_ |= bits_left_ != 0;
        bits_changed_ |= bits_ != 0;
        bits_left_ = bits_ = 0;
        if (op == f_read_bytes_full) {
            result = io_call(rt.bio_read, s);
        } else if (op == f_read_bytes) {
            if (count >= 0 && count < kLargeRead) result = read_not_aligned(s, count);
        } else {
            const IntSpec& spec = ints[op - f_int_reads];
            if (Ref r = read_not_aligned(s, spec.size))
                result = number_of(spec, reinterpret_cast<const unsigned char*>(PyBytes_AS_STRING(r.get())));
        }
        done = static_cast<bool>(result);
    }
    if (!done) end();
    return done;
}

bool Run::enum_lookups(Borrowed stream_class, Borrowed holder, PyObject* attr, Ref& resolve, Ref& type) {
    if (!open_struct() || !rt.enum_valid || stream_class.get() != reinterpret_cast<PyObject*>(rt.ks)) {
        end();
        return false;
    }
    PyObject* found = attr ? quiet_class_attr(holder, attr) : holder.get();
    if (!found) {
        end();
        return false;
    }
    resolve = Ref::borrow(rt.known[f_resolve_enum].fn);
    type = Ref::borrow(found);
    return true;
}

namespace {

// A value map whose keys are all exact ints: looking an int up in it compares no other kind of
// key. Proven per (map, version); every change to a dict gives it a version never used before.
bool int_keyed(PyObject* map) {
    struct Proof {
        PyObject* map = nullptr;
        std::uint64_t version = 0;
    };
    static std::array<Proof, 64> proofs{};
    Proof& slot = proofs[(reinterpret_cast<std::uintptr_t>(map) >> 4) & 63];
    const std::uint64_t version = dict_version(map);
    if (slot.map == map && slot.version == version && version) return true;
    Py_ssize_t pos = 0;
    PyObject *key, *value;
    while (PyDict_Next(map, &pos, &key, &value))
        if (!PyLong_CheckExact(key)) return false;
    slot = {map, version};
    return true;
}

}  // namespace

bool Run::resolve_enum(Borrowed resolve, Borrowed type, Borrowed raw, Ref& member) {
    if (fast::resolve_enum(resolve, type, raw, member)) return true;
    end();
    return false;
}

}  // namespace vorn::fast

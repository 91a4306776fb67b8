#include "vorn/fast/runtime.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace vorn::fast {
namespace {

using interp::dict_version;
using interp::function_builtins;
using interp::type_version;

// What each function of the 0.11 release is, as `Digest` numbers it under CPython 3.13: a function
// with another number, wherever it came from, is not the release's and takes no fast path. A build
// with `VORN_PRINT_DIGESTS=ON` prints the number of each function it validates, in this form.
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

constinit Name n_dict{"__dict__"}, n_weakref{"__weakref__"};

bool unchanged() {
    return rt.tried && dict_version(rt.globals) == rt.globals_version &&
           dict_version(rt.builtins) == rt.builtins_version &&
           dict_version(rt.enum_globals) == rt.enum_globals_version && type_version(rt.rwks) == rt.rwks_version &&
           type_version(rt.ks) == rt.ks_version && type_version(rt.enum_type) == rt.enum_type_version &&
           type_version(rt.enum_base) == rt.enum_base_version;
}

bool text_is(PyObject* v, const char* text) { return v && PyUnicode_CheckExact(v) && PyUnicode_EqualToUTF8(v, text); }

bool small_int_is(PyObject* v, long expected) {
    if (!v || !PyLong_CheckExact(v)) return false;
    int overflow = 0;
    return PyLong_AsLongAndOverflow(v, &overflow) == expected && !overflow;
}

// A number for what a function of the runtime does: its code (instructions with the constants they
// load, names, argument counts, flags, exception table, qualified name; not its file, lines or
// docstring) and, where asked, its defaults. Constants are taken by value: a frozenset by its
// members in any order.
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
    const bool wrapped = entry && interp::is_method_wrapper(entry);
    Ref fn_ref = Ref::borrow(wrapped ? *interp::wrapped_function(entry) : entry);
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
    // `held` moves off the old entry before its release, which can run code.
    Ref old_entry = Ref::steal(std::exchange(k.entry, Py_NewRef(entry)));
    k.held = wrapped ? interp::wrapped_function(entry) : &k.entry;
    Py_XSETREF(k.fn, fn_ref.release());
    Py_XSETREF(k.code, Py_NewRef(reinterpret_cast<PyObject*>(code)));
    Py_XSETREF(k.defaults, Py_XNewRef(given));
    Py_XSETREF(k.kwdefaults, Py_XNewRef(given_kw));
    return true;
}

bool is_builtin(PyObject* builtins, const char* name, PyObject* expected) {
    return expected && dict_entry(builtins, name).get() == expected;
}

bool builtin_function(PyObject* builtins, const char* name, PyObject* builtins_module) {
    Ref f = dict_entry(builtins, name);
    return f && PyCFunction_Check(f.get()) && PyCFunction_GET_SELF(f.get()) == builtins_module &&
           std::strcmp(interp::builtin_function_name(f.get()), name) == 0;
}

// A type the runtime names, held by `slot`, with a version tag that tells any change to it.
bool take_type(PyTypeObject*& slot, PyObject* t) {
    Py_XSETREF(slot, reinterpret_cast<PyTypeObject*>(Py_NewRef(t)));
    return PyUnstable_Type_AssignVersionTag(slot) && interp::class_keys_are_strings(slot);
}

bool validate_enum(PyObject* builtins, PyObject* builtins_module) {
    Ref enum_module = loaded("enum");
    if (!enum_module) return false;
    PyObject* g = PyModule_GetDict(enum_module.get());
    Py_XSETREF(rt.enum_globals, Py_NewRef(g));
    Ref file = dict_entry(g, "__file__");
    Ref enum_type = dict_entry(g, "EnumType");
    Ref enum_base = dict_entry(g, "Enum");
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
    Ref not_given = dict_entry(g, "_not_given");
    PyObject* call_defaults = k[f_enum_call].defaults;
    if (!not_given || !call_defaults || PyTuple_GET_SIZE(call_defaults) != 1 ||
        PyTuple_GET_ITEM(call_defaults, 0) != not_given.get())
        return false;
    // What the value look-up and its failure read of the module and the built-ins.
    Ref flag = dict_entry(g, "Flag");
    if (!flag || !PyType_Check(flag.get()) || Py_TYPE(flag.get()) != rt.enum_type) return false;
    Py_XSETREF(rt.enum_flag, reinterpret_cast<PyTypeObject*>(flag.release()));
    for (const char* name : {"isinstance", "issubclass", "getattr"})
        if (dict_entry(g, name) || !builtin_function(builtins, name, builtins_module)) return false;
    for (const char* name : {"type", "ValueError", "TypeError", "KeyError", "Exception"})
        if (dict_entry(g, name)) return false;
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
    if (!text_is(dict_entry(g, "__version__").get(), "0.11")) return false;
    Ref api = dict_entry(g, "API_VERSION");
    if (!api || !PyTuple_CheckExact(api.get()) || PyTuple_GET_SIZE(api.get()) != 2 ||
        !small_int_is(PyTuple_GET_ITEM(api.get(), 0), 0) || !small_int_is(PyTuple_GET_ITEM(api.get(), 1), 11))
        return false;
    Ref file = dict_entry(g, "__file__");
    Ref rwks = dict_entry(g, "ReadWriteKaitaiStruct");
    Ref ks = dict_entry(g, "KaitaiStream");
    Ref kstruct_ref = dict_entry(g, "KaitaiStruct");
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
    Ref struct_class = struct_module ? dict_entry(PyModule_GetDict(struct_module.get()), "Struct") : Ref{};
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
        PyObject* const* held = interp::struct_format(p.get());
        PyObject* format = held ? *held : nullptr;
        if (!format || !PyBytes_CheckExact(format) || std::strcmp(PyBytes_AS_STRING(format), ints[i].format) != 0)
            return false;
        // The place read moves to the new packer before the old one's release, which can run code.
        Ref old_packer = Ref::steal(std::exchange(rt.packers[i], p.release()));
        rt.packer_format_held[i] = held;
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
        if (dict_entry(g, name)) return false;
    if (!is_builtin(builtins, "super", reinterpret_cast<PyObject*>(&PySuper_Type)) ||
        !is_builtin(builtins, "bytearray", reinterpret_cast<PyObject*>(&PyByteArray_Type)) ||
        !is_builtin(builtins, "bytes", reinterpret_cast<PyObject*>(&PyBytes_Type)) ||
        !is_builtin(builtins, "range", reinterpret_cast<PyObject*>(&PyRange_Type)) ||
        !is_builtin(builtins, "ValueError", PyExc_ValueError) ||
        !is_builtin(builtins, "AttributeError", PyExc_AttributeError) ||
        !builtin_function(builtins, "len", builtins_module.get()))
        return false;
    if (dict_entry(g, "PY2").get() != Py_False || dict_entry(g, "KaitaiStream").get() != ks.get() ||
        dict_entry(g, "ReadWriteKaitaiStruct").get() != rwks.get() || !small_int_is(dict_entry(g, "SEEK_END").get(), 2) ||
        !small_int_is(dict_entry(g, "SEEK_CUR").get(), 1))
        return false;

    Ref io_module = loaded("_io");
    Ref bytesio = io_module ? dict_entry(PyModule_GetDict(io_module.get()), "BytesIO") : Ref{};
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

// Proves the runtime afresh. A MemoryError on the way travels on and leaves nothing proven, to be
// tried again at the next call; any other error makes a proof fail, as anything else unexpected does.
void validate() {
    ++rt.provings;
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

}  // namespace

Runtime rt;

bool runtime_ok() {
    if (!unchanged()) {
        if (PyErr_Occurred()) return false;  // nothing is proven while an error travels
        validate();
    }
    return rt.valid;
}


Ref dict_entry(PyObject* d, const char* key) {
    PyObject* v = nullptr;
    ok(PyDict_GetItemStringRef(d, key, &v));
    return Ref::steal(v);
}

Ref loaded(const char* name) {
    PyObject* modules = PyImport_GetModuleDict();
    if (!interp::keys_are_strings(modules)) return {};
    Ref m = dict_entry(modules, name);
    return m && PyModule_CheckExact(m.get()) && interp::keys_are_strings(PyModule_GetDict(m.get())) ? m : Ref{};
}

Ref class_entry(PyTypeObject* t, const char* name) {
    Ref d = own(PyType_GetDict(t));
    return dict_entry(d.get(), name);
}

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

int known_by_function(PyObject* fn) { return by_function.find(fn); }

int known_by_name(PyObject* name) { return by_name.find(name); }

bool string_keyed(PyTypeObject* t) {
    static ClassProofs<> proofs(interp::class_keys_are_strings);
    return proofs(t);
}

}  // namespace vorn::fast

/*
 * Runs the interpreter's two-phase initialisation for each extension module of the package: the
 * create slot makes the module object from its spec, and the exec slot does the common set-up and
 * then the module's own body. A `ModuleInfo` record ties the definition back to the one module and
 * the one interpreter it was made in. The same file does the imports a module set-up asks for and
 * follows a class statement's steps for the classes it makes: bases through `__mro_entries__`, the
 * metaclass, `__prepare__`, namespace entries in order, then the metaclass call. `builtins_dict`
 * and `super_type`, filled in by the first exec, are read later by every module's methods.
 */
#include "vorn/module.hpp"

#include <cstring>

namespace vorn {
namespace {

// Shared by every method of the module in this file's extension: the
// built-ins namespace, and the built-in `super` as the set-up found it.
PyObject* builtins_dict = nullptr;
PyObject* super_type = nullptr;

// Copies `spec.<from>` into `globals[to]`. A spec without the attribute leaves the entry unset;
// with `allow_none` false a None value is skipped too, so `__path__` is set only where
// `submodule_search_locations` holds something.
void copy_spec_attr(Borrowed spec, Borrowed globals, const char* from, const char* to, bool allow_none) {
    PyObject* value = nullptr;
    // 1 means found, 0 means absent with no error set, and -1 is turned into a `PyError` by `ok`.
    if (ok(PyObject_GetOptionalAttrString(spec, from, &value)) == 0) return;
    Ref v = Ref::steal(value);
    if (allow_none || v.get() != Py_None) ok(PyDict_SetItemString(globals, to, v.get()));
}

// The create slot. The cast is sound because `def` leads the record. A second interpreter of the
// process is refused with ImportError. In the first interpreter, once a module exists, it is
// handed back again rather than made anew, and `module_exec` then sees its own module and does
// nothing.
PyObject* module_create(PyObject* spec, PyModuleDef* def) {
    auto& info = *reinterpret_cast<ModuleInfo*>(def);
    // -1 comes back with an error already set.
    const std::int64_t interpreter = PyInterpreterState_GetID(PyInterpreterState_Get());
    if (interpreter == -1) return nullptr;
    if (info.interpreter == -1) {
        info.interpreter = interpreter;
    } else if (info.interpreter != interpreter) {
        PyErr_SetString(PyExc_ImportError,
                        "Interpreter change detected - this module can only be loaded into one interpreter per process.");
        return nullptr;
    }
    if (info.module) return Py_NewRef(info.module);
    try {
        Ref name = own(PyObject_GetAttrString(spec, "name"));
        Ref module = own(PyModule_NewObject(name.get()));
        Borrowed globals = PyModule_GetDict(module.get());
        copy_spec_attr(spec, globals, "loader", "__loader__", true);
        copy_spec_attr(spec, globals, "origin", "__file__", true);
        copy_spec_attr(spec, globals, "parent", "__package__", true);
        copy_spec_attr(spec, globals, "submodule_search_locations", "__path__", false);
        // Ownership of the new module passes to the interpreter.
        return module.release();
    } catch (...) {
        // Turns a `PyError` or `std::bad_alloc` into the error the interpreter finds set when it
        // gets null.
        set_caught_error();
        return nullptr;
    }
}

// `Py_Version` packs the running interpreter's version one byte per part, major version in the top
// byte. For example 0x030D00F0 gives major 3 and minor 13. Only the major and minor versions are
// compared with those built against. If a warnings filter turns the RuntimeWarning into an error,
// `ok` throws it.
void warn_on_other_runtime(const char* full_name) {
    const int major = static_cast<int>((Py_Version >> 24) & 0xFF);
    const int minor = static_cast<int>((Py_Version >> 16) & 0xFF);
    if (major == PY_MAJOR_VERSION && minor == PY_MINOR_VERSION) return;
    ok(PyErr_WarnFormat(PyExc_RuntimeWarning, 1,
                        "compile time Python version %d.%d of module '%.100s' %s runtime version %d.%d",
                        PY_MAJOR_VERSION, PY_MINOR_VERSION, full_name, "does not match", major, minor));
}

// The exec slot. A second exec of the module already recorded returns 0. Any other module object
// under the same definition is refused, since the body runs only once per process.
int module_exec(PyObject* module) {
    auto& info = *reinterpret_cast<ModuleInfo*>(PyModule_GetDef(module));
    if (info.module) {
        if (info.module == module) return 0;
        PyErr_Format(PyExc_RuntimeError,
                     "Module '%s' has already been imported. Re-initialisation is not supported.", info.def.m_name);
        return -1;
    }
    // Recorded before the body runs and cleared again at the end on any failure, so a later import
    // can make and run the module afresh.
    info.module = Py_NewRef(module);
    try {
        Borrowed globals = PyModule_GetDict(module);
        // A new reference to the `builtins` module, which becomes the module's `__builtins__`.
        Ref builtins = own(PyImport_AddModuleRef("builtins"));
        ok(PyDict_SetItemString(globals, "__builtins__", builtins.get()));
        warn_on_other_runtime(info.full_name);
        // The built-ins dict is taken once, by the first module executed, and kept for the
        // process. `super` is replaced on every exec, so `builtin_super` gives what the latest
        // set-up found.
        if (!builtins_dict) builtins_dict = Py_NewRef(PyModule_GetDict(builtins.get()));
        Py_XSETREF(super_type, own(PyObject_GetAttrString(builtins.get(), "super")).release());
        join_handoff();
        Setup setup(info, module, globals);
        try {
            // An error from the body gains a traceback entry named `init <full name>` in the
            // source file, and then goes on to the outer handler.
            info.body(setup);
        } catch (const PyError&) {
            add_traceback((std::string("init ") + info.full_name).c_str(), info.source_file, globals);
            throw;
        }
        // Bound only after the body has succeeded.
        setup.bind("__test__", own(PyDict_New()));
        return 0;
    } catch (...) {
        set_caught_error();
    }
    Py_CLEAR(info.module);
    return -1;
}

// Follows `from m import name`: an attribute of `m` first, then the submodule
// `<m.__name__>.<name>` if it is already in `sys.modules`, and ImportError otherwise.
Ref import_name(Borrowed from, const char* name) {
    PyObject* value = nullptr;
    if (ok(PyObject_GetOptionalAttrString(from, name, &value)) == 1) return Ref::steal(value);
    PyObject* package = nullptr;
    if (PyObject_GetOptionalAttrString(from, "__name__", &package) == 1) {
        Ref package_name = Ref::steal(package);
        Ref full = own(PyUnicode_FromFormat("%S.%s", package_name.get(), name));
        // A new reference, or null: with no error set, no such module is loaded.
        PyObject* loaded = PyImport_GetModule(full.get());
        if (loaded) return Ref::steal(loaded);
        if (PyErr_Occurred()) throw_error();
    }
    // Also drops any error from reading `__name__`, which the ImportError below replaces.
    PyErr_Clear();
    Ref name_obj = own(PyUnicode_FromString(name));
    PyErr_Format(PyExc_ImportError, "cannot import name %S", name_obj.get());
    throw_error();
}

// `__mro_entries__` of each base, as a class statement applies it.
Ref resolve_bases(Borrowed orig_bases) {
    // Bases that are types are taken as they are, without being asked for `__mro_entries__`.
    const Py_ssize_t n = PyTuple_GET_SIZE(orig_bases.get());
    Ref list = own(PyList_New(0));
    bool changed = false;
    for (Py_ssize_t i = 0; i < n; ++i) {
        PyObject* base = PyTuple_GET_ITEM(orig_bases.get(), i);
        PyObject* entries = nullptr;
        if (PyType_Check(base) || ok(PyObject_GetOptionalAttrString(base, "__mro_entries__", &entries)) == 0) {
            ok(PyList_Append(list.get(), base));
            continue;
        }
        Ref method = Ref::steal(entries);
        // Called with the whole original tuple, as a class statement does. Its tuple result is
        // spliced in where the base stood.
        Ref replaced = own(PyObject_CallOneArg(method.get(), orig_bases.get()));
        if (!PyTuple_Check(replaced.get())) {
            PyErr_SetString(PyExc_TypeError, "__mro_entries__ must return a tuple");
            throw_error();
        }
        Ref tail = own(PySequence_List(replaced.get()));
        // A slice at the very end appends every item of `tail`.
        ok(PyList_SetSlice(list.get(), PY_SSIZE_T_MAX, PY_SSIZE_T_MAX, tail.get()));
        changed = true;
    }
    // When nothing was replaced, the original tuple itself comes back, and `ClassBuilder::create`
    // relies on that identity to leave out `__orig_bases__`.
    if (!changed) return Ref::borrow(orig_bases);
    return own(PyList_AsTuple(list.get()));
}

// Starts from the first base's metaclass (`type` when there are no bases) and keeps whichever is
// the subclass at each step. For example, bases with metaclasses `type` and `EnumType` give
// `EnumType`. Two metaclasses where neither derives from the other raise TypeError.
Ref most_derived_metaclass(Borrowed bases) {
    const Py_ssize_t n = PyTuple_GET_SIZE(bases.get());
    PyTypeObject* winner = n ? Py_TYPE(PyTuple_GET_ITEM(bases.get(), 0)) : &PyType_Type;
    for (Py_ssize_t i = 0; i < n; ++i) {
        PyTypeObject* candidate = Py_TYPE(PyTuple_GET_ITEM(bases.get(), i));
        if (PyType_IsSubtype(winner, candidate)) continue;
        if (PyType_IsSubtype(candidate, winner)) {
            winner = candidate;
            continue;
        }
        PyErr_SetString(PyExc_TypeError,
                        "metaclass conflict: the metaclass of a derived class must be a (non-strict) subclass "
                        "of the metaclasses of all its bases");
        throw_error();
    }
    return Ref::borrow(reinterpret_cast<PyObject*>(winner));
}

}  // namespace

// `source_file` keeps what follows the last '/', so "src/x/foo.cpp" becomes "foo.cpp". The
// definition has no methods and no per-module state; its slots are create, exec, then the
// terminator. `interpreter` at -1 means no interpreter has made the module yet.
ModuleInfo::ModuleInfo(const char* short_name, const char* full, const char* source, void (*setup_body)(Setup&))
    : def{PyModuleDef_HEAD_INIT, short_name, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr},
      full_name(full),
      source_file(std::strrchr(source, '/') ? std::strrchr(source, '/') + 1 : source),
      body(setup_body),
      slots{{Py_mod_create, reinterpret_cast<void*>(module_create)},
            {Py_mod_exec, reinterpret_cast<void*>(module_exec)},
            {0, nullptr}},
      interpreter(-1),
      module(nullptr) {
    // The definition points into this same object, so the record has to stay where it was built.
    def.m_slots = slots;
}

// Hands the definition to the import system; the create and exec slots run later, from the import.
PyObject* module_entry(ModuleInfo& info) { return PyModuleDef_Init(&info.def); }

// Null until some module of the process has been executed.
Borrowed builtin_super() { return super_type; }

// Both look-ups are plain dict reads. The built-ins searched are the dict taken at the first
// set-up, not the module's `__builtins__` entry.
Ref lookup_global(Borrowed globals, const Name& name) {
    PyObject* value = nullptr;
    if (ok(PyDict_GetItemRef(globals, name, &value)) == 1) return Ref::steal(value);
    if (builtins_dict && ok(PyDict_GetItemRef(builtins_dict, name, &value)) == 1) return Ref::steal(value);
    PyErr_Format(PyExc_NameError, "name '%U' is not defined", name.get());
    throw_error();
}

void Setup::bind(const char* name, Borrowed value) const { ok(PyDict_SetItemString(globals_, name, value)); }

// Each name is interned into one `fromlist`, the module is imported once, and then each name is
// bound in the order given, through `import_name`, so a submodule is also found.
void Setup::import_from(const char* module, int level, std::initializer_list<const char*> from) const {
    Ref fromlist = own(PyList_New(0));
    for (const char* name : from) {
        Ref n = own(PyUnicode_InternFromString(name));
        ok(PyList_Append(fromlist.get(), n.get()));
    }
    Ref fromtuple = own(PyList_AsTuple(fromlist.get()));
    // A level of 2 makes the import relative to the parent of the module's package: `from ..vendor
    // import kaitaistruct`.
    Ref imported = own(PyImport_ImportModuleLevel(module, globals_, nullptr, fromtuple.get(), level));
    for (const char* name : from) bind(name, import_name(imported, name));
}

void Setup::import_as(const char* module, int level, const char* name, const char* as) const {
    Ref fromlist = own(Py_BuildValue("(s)", name));
    Ref imported = own(PyImport_ImportModuleLevel(module, globals_, nullptr, fromlist.get(), level));
    bind(as, import_name(imported, name));
}

// Runs at call time and binds nothing. `name` has to be a `str`, since its UTF-8 text is what
// `import_name` looks for.
Ref import_from(Borrowed globals, const char* module, int level, Borrowed name) {
    Ref fromlist = own(PyTuple_Pack(1, name.get()));
    Ref imported = own(PyImport_ImportModuleLevel(module, globals, nullptr, fromlist.get(), level));
    const char* text = PyUnicode_AsUTF8(name);
    if (!text) throw_error();
    return import_name(imported, text);
}

void Setup::import_runtime() const {
    // Binds `kaitaistruct`, the global that `require_runtime_api` and the consistency errors read
    // later.
    import_from("vendor", 2, {"kaitaistruct"});
    import_from("vendor.kaitaistruct", 2, {"ReadWriteKaitaiStruct", "KaitaiStream", "BytesIO"});
}

void Setup::require_runtime_api() const {
    static PyObject* oldest = nullptr;  // (0, 9): both the default and the comparand
    // Built once and kept for the process.
    if (!oldest) oldest = own(Py_BuildValue("(ii)", 0, 9)).release();
    Ref runtime = global(names::kaitaistruct);
    PyObject* found = nullptr;
    // A runtime without `API_VERSION` counts as (0, 9), which passes the test.
    ok(PyObject_GetOptionalAttr(runtime.get(), names::API_VERSION, &found));
    Ref version = found ? Ref::steal(found) : Ref::borrow(oldest);
    Ref older = own(PyObject_RichCompare(version.get(), oldest, Py_LT));
    if (!truth(older)) return;
    // The global is read again for the message, just as the raise statement reads it afresh.
    Ref runtime_again = global(names::kaitaistruct);
    Ref text = own(PyObject_GetAttr(runtime_again.get(), names::__version__));
    Ref format = own(PyUnicode_FromString("Incompatible Kaitai Struct Python API: 0.9 or later is required, but you have %s"));
    // `%` formatting of the format string with the runtime's `__version__`.
    Ref message = own(PyNumber_Remainder(format.get(), text.get()));
    raise_object(own(PyObject_CallOneArg(PyExc_Exception, message.get())));
}

// Follows a class statement's steps in order: bases resolved, metaclass chosen, `__prepare__(name,
// bases)` called without keywords where the metaclass has one, and then `__module__`,
// `__qualname__` and `__doc__` set ahead of every other entry.
ClassBuilder::ClassBuilder(const Setup& setup, const char* name, std::string qualname, Borrowed base, const char* doc)
    : setup_(setup), qualname_(std::move(qualname)) {
    name_ = own(PyUnicode_FromString(name));
    orig_bases_ = own(PyTuple_Pack(1, base.get()));
    bases_ = resolve_bases(orig_bases_);
    meta_ = most_derived_metaclass(bases_);
    PyObject* prepare = nullptr;
    if (ok(PyObject_GetOptionalAttrString(meta_.get(), "__prepare__", &prepare)) == 1) {
        Ref p = Ref::steal(prepare);
        PyObject* args[] = {name_.get(), bases_.get()};
        ns_ = own(PyObject_Vectorcall(p.get(), args, 2, nullptr));
        // The namespace `__prepare__` returns has to be a mapping; anything else is refused with
        // TypeError, naming both types.
        if (!PyMapping_Check(ns_.get())) {
            PyErr_Format(PyExc_TypeError, "%.200s.__prepare__() must return a mapping, not %.200s",
                         reinterpret_cast<PyTypeObject*>(meta_.get())->tp_name, Py_TYPE(ns_.get())->tp_name);
            throw_error();
        }
    } else {
        ns_ = own(PyDict_New());
    }
    set("__module__", own(PyUnicode_FromString(setup.full_name())));
    set("__qualname__", own(PyUnicode_FromString(qualname_.c_str())));
    if (doc) set("__doc__", own(PyUnicode_FromString(doc)));
}

// The key is interned.
void ClassBuilder::set(const char* key, Borrowed value) {
    Ref k = own(PyUnicode_InternFromString(key));
    set(k, value);
}

// The namespace can be any mapping, so this can run its `__setitem__`; an enumeration's namespace,
// for example, sees members in the order they are set.
void ClassBuilder::set(Borrowed key, Borrowed value) { ok(PyObject_SetItem(ns_.get(), key, value)); }

Ref ClassBuilder::create() {
    // Set only when `resolve_bases` made a new tuple.
    if (bases_.get() != orig_bases_.get()) set("__orig_bases__", orig_bases_);
    PyObject* args[] = {name_.get(), bases_.get(), ns_.get()};
    // `metaclass(name, bases, namespace)`, which makes the class.
    return own(PyObject_Vectorcall(meta_.get(), args, 3, nullptr));
}

void add_method(ClassBuilder& cls, const Signature& sig, const void* context) {
    const Setup& setup = cls.setup();
    const std::string qualname = cls.qualname() + "." + sig.name;
    const std::string traceback = std::string(setup.full_name()) + "." + qualname;
    // The function's qualified name is `<class qualname>.<name>`, and its traceback entry prefixes
    // the module's full name.
    cls.set(sig.name, make_function(sig, qualname.c_str(), traceback.c_str(), setup.home(), context));
}

void define_function(const Setup& setup, const Signature& sig, const void* context) {
    const std::string traceback = std::string(setup.full_name()) + "." + sig.name;
    setup.bind(sig.name, make_function(sig, sig.name, traceback.c_str(), setup.home(), context));
}

// The base is whatever the module's `Enum` global holds at this point. Each member is set as an
// int, in list order, before the metaclass call.
Ref make_enum(const Setup& setup, const char* name, std::string qualname, const std::vector<EnumMember>& members) {
    ClassBuilder enumeration(setup, name, std::move(qualname), setup.global(names::Enum), nullptr);
    for (const EnumMember& m : members) enumeration.set(m.name.c_str(), own(PyLong_FromLongLong(m.value)));
    return enumeration.create();
}

}  // namespace vorn

#pragma once
// Module entry and once-per-process set-up, imports, the runtime API test,
// and class and enumeration creation as a class statement does it.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "vorn/function.hpp"

namespace vorn {

class Setup;

// One per extension module. The interpreter and module record is process-wide:
// a module belongs to the first interpreter that creates it and is set up once.
struct ModuleInfo {
    PyModuleDef def;  // first, so the definition leads back to its module
    const char* full_name;
    const char* source_file;
    void (*body)(Setup&);  // the module's own steps, after the common ones
    PyModuleDef_Slot slots[3];
    std::int64_t interpreter;
    PyObject* module;

    ModuleInfo(const char* short_name, const char* full_name, const char* source_file, void (*body)(Setup&));
};

PyObject* module_entry(ModuleInfo& info);

#define VORN_MODULE(short_name, full_name, body)                                               \
    static ::vorn::ModuleInfo vorn_module_info(#short_name, full_name, __FILE__, body);        \
    PyMODINIT_FUNC PyInit_##short_name(void) { return ::vorn::module_entry(vorn_module_info); }

// What every module's methods share once some module of the process is set up.
Borrowed builtin_super();

// A module-level name, looked up at the time of use: the module namespace,
// then the built-ins; NameError when neither has it.
Ref lookup_global(Borrowed globals, const Name& name);

class Setup {
public:
    Setup(const ModuleInfo& info, Borrowed module, Borrowed globals) : info_(info), module_(module), globals_(globals) {}

    Borrowed globals() const { return globals_; }
    const char* full_name() const { return info_.full_name; }
    FunctionHome home() const { return {globals_, info_.full_name, info_.source_file}; }

    Ref global(const Name& name) const { return lookup_global(globals_, name); }
    void bind(const char* name, Borrowed value) const;

    // `from <module> import <names>` at the given level (0: absolute).
    void import_from(const char* module, int level, std::initializer_list<const char*> from) const;
    // `from <module> import <name> as <as>`.
    void import_as(const char* module, int level, const char* name, const char* as) const;
    // The standard imports of a structure module.
    void import_runtime() const;
    void import_enum() const { import_from("enum", 0, {"Enum"}); }
    // Refuse a byte-stream runtime older than API 0.9.
    void require_runtime_api() const;

private:
    const ModuleInfo& info_;
    Borrowed module_;
    Borrowed globals_;
};

// `from <module> import <name>` run by a function at the given level, relative to the
// package of its module `globals`; the value is returned, nothing is bound.
Ref import_from(Borrowed globals, const char* module, int level, Borrowed name);

// A class statement with one base: `__mro_entries__`, the metaclass and its
// `__prepare__`, then the namespace entries in order, then the metaclass call.
class ClassBuilder {
public:
    ClassBuilder(const Setup& setup, const char* name, std::string qualname, Borrowed base, const char* doc);

    const std::string& qualname() const { return qualname_; }
    const Setup& setup() const { return setup_; }
    void set(const char* key, Borrowed value);
    void set(Borrowed key, Borrowed value);
    Ref create();

private:
    const Setup& setup_;
    std::string qualname_;
    Ref name_, orig_bases_, bases_, meta_, ns_;
};

struct EnumMember {
    std::string name;
    long long value;
};

// A method of the top-level class being built: `<Class>.<name>`, with the traceback entry
// `<module>.<Class>.<name>`.
void add_method(ClassBuilder& cls, const Signature& sig, const void* context = nullptr);
// A module function, bound in the module under its name; traceback entry `<module>.<name>`.
void define_function(const Setup& setup, const Signature& sig, const void* context = nullptr);

// An enumeration derived from the module's `Enum`, members assigned one by one.
Ref make_enum(const Setup& setup, const char* name, std::string qualname, const std::vector<EnumMember>& members);

}  // namespace vorn

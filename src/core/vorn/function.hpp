#pragma once
// Python-level functions written in C++: methods and module functions that
// bind like a `def`, carry its names, and take their arguments by the rules
// of a generated module (every parameter by position or by keyword, None for
// an optional parameter left out, the interpreter's TypeError texts).
#include <array>
#include <cstdint>

#include "vorn/names.hpp"

namespace vorn {

inline constexpr int kMaxParams = 8;

struct Function;

// The body of a function: `args` holds one object per parameter, in order,
// with None in place of an optional parameter the caller left out.
using Body = Ref (*)(const Function& fn, PyObject* const* args);

struct Annotation {
    const char* name;  // a parameter name, or "return"
    const char* text;  // stored as text, never enforced
};

struct Signature {
    const char* name;  // plain name, as the error texts show it
    Body body;
    std::array<const Name*, kMaxParams> params{};
    int n_params = 0;
    int n_required = 0;  // the leading parameters without a default
    std::array<Annotation, 4> annotations{};
};

// `self` plus `optional` trailing parameters that default to None.
Signature method_signature(const char* name, Body body, std::initializer_list<const Name*> params,
                           int optional);
// A module function whose parameters are all required.
Signature function_signature(const char* name, Body body, std::initializer_list<const Name*> params);

// Where a function lives: what its `__module__`, globals and traceback entry say.
struct FunctionHome {
    Borrowed globals;
    const char* module_name;  // full dotted name of the module
    const char* source_file;  // shown in traceback entries
};

struct Function {
    PyObject_HEAD
    vectorcallfunc vectorcall;
    Signature sig;
    const void* context;  // what the body works on (a structure description, ...)
    PyObject* name;
    PyObject* qualname;
    PyObject* module;
    PyObject* globals;
    PyObject* defaults;
    PyObject* annotations;
    PyObject* dict;
    PyObject* traceback_name;
    PyObject* traceback_code;
    const char* source_file;

    template <class T>
    const T& ctx() const noexcept {
        return *static_cast<const T*>(context);
    }
};

Ref make_function(const Signature& sig, const char* qualname, const char* traceback_name,
                  const FunctionHome& home, const void* context);

// Add an entry named `name` to the traceback of the error being raised.
void add_traceback(const char* name, const char* source_file, Borrowed globals);

}  // namespace vorn

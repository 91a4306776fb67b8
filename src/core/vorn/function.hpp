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
    bool receives_new = false;  // the body asks `take_new` whether `self` came new from the engine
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

// What a read has proven of its stream: it is the runtime's stream over a BytesIO, and nothing on
// it shadows the methods in `ops`. Borrowed, and true only while no Python code runs.
//
// The hand-off of a proof between a parent's run and its child's, the second rule to know before
// changing the engine (the first, what keeps a run quiet, is beside `fast::Run`):
// - A parent hands its proof only to a child that the engine's own construction has just built
//   (`fast::instantiate`), whose engine `__init__` took that very stream as its `_io`, with no
//   Python code run since (`built_on`, `Run::proof`); it stores its held-back bit state first.
// - The proof travels with the child as `Handoff::next_proof`, is given to the child's `_read`
//   with the child (`take_new`), and starts the child's run (`Run::take_proof`).
// - A child's `_read` whose run ended quietly hands back what it proved besides and the bit state
//   it left (`Run::hand_back`), and says so (`Handoff::read`); the parent's run goes on with that
//   (`Run::after_quiet_child`).
// - Anything else (a child built by Python code, a `_read` of a subclass, a child's run that
//   ended) ends the parent's run, and its next step proves the stream afresh.
struct StreamProof {
    PyObject* stream = nullptr;
    PyObject* io = nullptr;
    unsigned long long ops = 0;
    bool bits_known = false;  // and the bit state it holds is this
    bool write_mode = false;
    long long bits_left = 0, bits = 0;
};

// What the engine's calls hand each other about an object the engine has just built and no
// Python code has seen: one per process, shared by every module of the package, each of which
// links its own copy of the engine.
struct Handoff {
    PyObject* next = nullptr;     // the next call of an engine function gets this `self` new
    StreamProof* next_proof = nullptr;  // and with it what its caller proved of the stream
    PyObject* current = nullptr;  // the `self` the running body got new, until it takes it
    StreamProof* proof = nullptr;  // handed with `current`
    PyObject* built = nullptr;    // the object whose engine `__init__` has just ended quietly
    PyObject* built_on = nullptr;  // and the stream it stored as its `_io`
    PyObject* read = nullptr;     // the object whose engine `_read` has just ended quietly
    std::array<PyTypeObject*, 64> function_types{};  // the engine function type of each module
    int n_function_types = 0;
};
Handoff& handoff();
// Joins this module's engine to the process's hand-off; once per module, at its set-up.
void join_handoff();
// Whether `f` is a function of some module's engine.
bool is_engine_function(PyObject* f);
// Whether the running body got `self` new; asked once, first thing. `proof`: what the caller
// proved of the stream, if anything.
inline bool take_new(PyObject* self, StreamProof** proof = nullptr) {
    Handoff& h = handoff();
    const bool got = h.current == self;
    if (proof) *proof = got ? h.proof : nullptr;
    h.current = nullptr;
    h.proof = nullptr;
    return got;
}

// Add an entry named `name` to the traceback of the error being raised.
void add_traceback(const char* name, const char* source_file, Borrowed globals);

}  // namespace vorn

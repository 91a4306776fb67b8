/*
 * Builds the methods every generated structure class gets (`__init__`, `_read`,
 * `_fetch_instances`, `_write__seq`, `_check`) from a `Structure` list of fields, plus the helpers
 * that generated code calls. A read goes field by field through `read_fields`. At each step it
 * takes a `fast::Run` path where the run allows it; otherwise it ends the run and makes the same
 * look-ups and calls as the equivalent Python statement, in the same order. Helpers compare
 * `run.ends()` before and after a step to tell whether what they cached still holds. The `Handoff`
 * record carries, from `build_child` and `init_body` to `read_new` and `read_body`, what a child's
 * construction and read left behind. Writing and checking use plain attribute access, with no run.
 */
#include "vorn/structure.hpp"

#include "vorn/fast.hpp"
#include "vorn/interpreter.hpp"

#include <algorithm>

namespace vorn {
namespace {

// A new int, or a throw.
Ref small_int(long v) { return own(PyLong_FromLong(v)); }

// Parameters fill the front of a fixed array and end at the first null, so {&a, &b, nullptr} gives
// 2.
int count_params(const Structure& s) {
    int k = 0;
    while (k < static_cast<int>(s.params.size()) && s.params[k]) ++k;
    return k;
}

// Lists of another module's structures and of values; defined at the end of the file.
void read_child(Borrowed globals, Borrowed self, const Field& f, fast::Run& run);
void read_new(Borrowed child, PyObject* built_on, fast::Run& run);
void read_list(Borrowed globals, Borrowed self, const Field& f, fast::Run& run);
void write_values(Borrowed self, const Field& f);
void check_list(Borrowed globals, Borrowed self, const Field& f);

// A computed count, a constant, or `self.<param> - constant`. For example, param `len` with
// constant 2 gives `self.len - 2`. With constant 0 the parameter itself comes back, so no
// `__sub__` runs.
Ref count_value(Borrowed self, const Count& c) {
    if (c.computed) return c.computed(self);
    if (!c.param) return small_int(c.constant);
    Ref param = get(self, *c.param);
    if (!c.constant) return param;
    return own(PyNumber_Subtract(param.get(), small_int(c.constant).get()));
}

Ref length_of(Borrowed v) { return own(PyLong_FromSsize_t(length(v))); }

// The count a field's stream operation takes, when the run can work it out: a constant, or an
// int parameter of the instance less a constant.
bool run_count(const Count& c, fast::Run& run, long long& count) {
    if (c.computed) return false;
    if (!c.param) {
        count = c.constant;
        return true;
    }
    Ref param;
    if (!run.instance_attr(c.param->get(), &PyLong_Type, param)) return false;
    int overflow = 0;
    const long long v = PyLong_AsLongLongAndOverflow(param.get(), &overflow);
    if (overflow || v < c.constant || v - c.constant > (1LL << 40)) {
        run.end();
        return false;
    }
    count = v - c.constant;
    return true;
}

Ref read_raw(Borrowed self, const Field& f, fast::Run& run) {
    long long count = -1;
    if (f.wire.arg == Wire::none || run_count(f.count, run, count)) {
        // With no argument, the count stays -1.
        if (Ref r; run.read(f.wire.read->get(), count, r)) return r;
    }
    run.end();
    Ref io = get(self, names::_io);
    // With no argument to evaluate between the look-up and the call, the call goes by name.
    if (!f.count.param) {
        Ref arg = f.wire.arg == Wire::none ? Ref{} : small_int(f.count.constant);
        PyObject* args[] = {arg.get()};
        if (Ref r; fast::stream_call_named(io, f.wire.read->get(), args, arg ? 1 : 0, r)) return r;
    }
    // The bound method is taken before the count is worked out, as `self._io.read_x(self.n - c)`
    // evaluates.
    const Method read(io, *f.wire.read);
    if (f.wire.arg == Wire::none) return read();
    return read(count_value(self, f.count));
}

// A list just stored in `self.<name>`, while the run shows that it is still there.
class StoredList {
public:
    // If storing the list ended the run, `ends_` starts out matching nothing, so appends go
    // through the attribute from the start.
    StoredList(Borrowed self, const Name& name, fast::Run& run) : list_(own(PyList_New(0))), run_(run) {
        const unsigned ends = run.ends();
        set(self, name, list_, run);
        ends_ = run.ends() == ends ? ends : ~0u;
    }
    // `self.<name>.append(v)`.
    void append(Borrowed self, const Name& name, Borrowed v) const {
        // While the count is unchanged, the instance still holds this list, and the append goes
        // straight to it.
        if (run_.ends() == ends_) {
            ok(PyList_Append(list_.get(), v.get()));
            return;
        }
        run_.end();
        // Otherwise `self.<name>.append(v)` is looked up and called as Python would do it.
        call_method(get(self, name), names::append, v);
    }
    bool held() const { return run_.ends() == ends_; }
    // After a step that may have run code: held again while the instance still holds it.
    bool held_again(const Name& name) {
        Ref v;
        // Back to direct appends only if the run finds a list in the attribute and it is this very
        // object.
        if (!held() && run_.instance_attr(name.get(), &PyList_Type, v) && v.get() == list_.get()) ends_ = run_.ends();
        return held();
    }
    PyObject* list() const { return list_.get(); }

private:
    Ref list_;
    fast::Run& run_;
    unsigned ends_;
};

// The class and arguments that build each child of a list, looked up again only once Python code
// may have run since: until then they are the same objects.
class ChildMaking {
public:
    template <class LookUp>
    void for_next(const fast::Run& run, LookUp look_up) {
        // The class and arguments are kept while the run's count is unchanged since they were last
        // found.
        if (made_at_ == run.ends() && cls) return;
        look_up(*this);
        // Taken after the look-up, so an end caused by the look-up itself does not force the next
        // child to look up again.
        made_at_ = run.ends();
    }
    Ref build(fast::Run& run, PyObject*& built_on) {
        run.settle();
        PyObject* a[] = {args[0].get(), args[1].get(), args[2].get()};
        // Slots beyond `n` are null and go unused.
        return build_child(cls, a, n, &built_on);
    }

    Ref cls;
    std::array<Ref, 3> args;
    std::size_t n = 0;

private:
    unsigned made_at_ = 0;
};

// A fixed number of children, each `Type(self._io, self, self._root)`, built, read, then appended
// to `self.<name>`.
void read_children(Borrowed globals, Borrowed self, const Field& f, fast::Run& run) {
    StoredList list(self, *f.name, run);
    ChildMaking making;
    for (long i = 0; i < f.count.constant; ++i) {
        list.held_again(*f.name);
        making.for_next(run, [&](ChildMaking& m) {
            m.cls = resolve(globals, f.type, run);
            m.args = {get(self, names::_io, run), Ref::borrow(self), get(self, names::_root, run)};
            m.n = 3;
        });
        PyObject* built_on = nullptr;
        Ref child = making.build(run, built_on);
        read_new(child, built_on, run);
        list.append(self, *f.name, child);
    }
}

// `KaitaiStream.resolve_enum` and the field's enumeration, found by the run without running
// code, or by the look-ups the generated code makes.
void member_lookups(Borrowed globals, const Field& f, fast::Run& run, Ref& resolve_enum, Ref& type) {
    Ref stream_class, holder;
    if (run.global(globals, names::KaitaiStream.get(), nullptr, stream_class) &&
        run.global(globals, f.type.global->get(), nullptr, holder) &&
        run.enum_lookups(stream_class, holder, f.type.attr ? f.type.attr->get() : nullptr, resolve_enum, type))
        return;
    run.end();
    resolve_enum = get(lookup_global(globals, names::KaitaiStream), names::resolve_enum);
    type = resolve(globals, f.type);
}

// The value a field's stream operation read, converted as the field takes it.
Ref field_value(const Field& f, fast::Run& run, Ref raw) {
    // Made once and kept for the process.
    static PyObject* zero = small_int(0).release();
    switch (f.as) {
        case As::flag:
            // An int compared with an int runs no code.
            if (!PyLong_CheckExact(raw.get())) run.end();
            // `raw != 0`, as the object the comparison returns: True or False for an int.
            return own(PyObject_RichCompare(raw.get(), zero, Py_NE));
        case As::ascii:
            // Decoding a bytes object runs no Python code; anything else ends the run first.
            if (!PyBytes_CheckExact(raw.get())) run.end();
            return call_method(raw, names::decode, names::ASCII.get());
        default:
            return raw;
    }
}

// `child._read()` for a child the engine has just built; `built_on`: the stream its engine
// `__init__` took, when that ended quietly and no Python code has run since. Such a child on the
// run's own stream gets what the run proved of it, and the run goes on past a read of it that runs
// no Python code.
void read_new(Borrowed child, PyObject* built_on, fast::Run& run) {
    const bool built_quiet = built_on;
    // A child built any other way ends the run, since its construction may have run code.
    if (built_quiet) run.settle();
    else run.end();
    const Method read(child, names::_read);
    StreamProof proof;
    // A proof counts only when it is about the very stream the child's `__init__` took.
    const bool proven = built_quiet && run.proof(proof) && proof.stream == built_on;
    Handoff& h = handoff();
    // Cleared first, so that only this child's own read can mark it.
    h.read = nullptr;
    read.call_new(built_quiet, proven ? &proof : nullptr);
    // The run goes on only when the child's read left this child in the handoff; otherwise it
    // ends.
    if (h.read == child.get()) run.after_quiet_child(proven ? &proof : nullptr);
    else run.end();
    h.read = nullptr;
}

void read_field(Borrowed globals, Borrowed self, const Field& f, fast::Run& run) {
    switch (f.as) {
        case As::children:
            read_children(globals, self, f, run);
            return;
        case As::child:
            read_child(globals, self, f, run);
            return;
        case As::child_list:
        case As::values:
            read_list(globals, self, f, run);
            return;
        case As::member: {
            Ref resolve_enum, type;
            member_lookups(globals, f, run, resolve_enum, type);
            // The read comes after both look-ups, as in `KaitaiStream.resolve_enum(Enum,
            // self._io.read_u1())`.
            Ref raw = read_raw(self, f, run);
            Ref member;
            if (!run.resolve_enum(resolve_enum, type, raw, member)) {
                PyObject* args[] = {type.get(), raw.get()};
                // `resolve_enum(type, raw)`, called as Python would call it.
                member = own(PyObject_Vectorcall(resolve_enum.get(), args, 2, nullptr));
            }
            set(self, *f.name, member, run);
            return;
        }
        default:
            set(self, *f.name, field_value(f, run, read_raw(self, f, run)), run);
            return;
    }
}

// The value of a field as its write operation takes it.
Ref wire_value(Borrowed self, const Field& f) {
    Ref v = get(self, *f.name);
    switch (f.as) {
        case As::flag:
            return int_of(v);
        case As::member:
            return get(v, names::value);
        case As::ascii:
            return call_method(v, names::encode, names::ASCII.get());
        default:
            return v;
    }
}

void write_field(Borrowed globals, Borrowed self, const Field& f) {
    if (f.as == As::child) {
        // `self.<name>._write__seq(self._io)`: the method is looked up before `self._io` is read.
        const Method write(get(self, *f.name), names::_write__seq);
        write(get(self, names::_io));
        return;
    }
    if (f.as == As::values) return write_values(self, f);
    if (f.as == As::children || f.as == As::child_list) {
        // The length is taken once, but each child is fetched afresh through `self.<name>` on
        // every pass.
        const Py_ssize_t n = length(get(self, *f.name));
        for (Py_ssize_t i = 0; i < n; ++i) {
            const Method write(item(get(self, *f.name), i), names::_write__seq);
            write(get(self, names::_io));
        }
        return;
    }
    const Method write(get(self, names::_io), *f.wire.write);
    if (f.wire.arg == Wire::width) {
        Ref width = small_int(f.count.constant);
        // `write_x(width, value)`: the constant goes first, and the width is made before the value
        // is read.
        write(width, wire_value(self, f));
    } else {
        write(wire_value(self, f));
    }
    // After the write, the stream has to be at its end, or ConsistencyError is raised.
    if (f.to_end) require_end_of_stream(globals, self, *f.name);
}

Ref measured_length(Borrowed self, const Field& f) {
    Ref v = get(self, *f.name);
    // Text is measured in its encoded bytes, so "abc" gives 3.
    if (f.as == As::ascii) v = call_method(v, names::encode, names::ASCII.get());
    return length_of(v);
}

// One child's link, `self.<list>[i].<link>`, read afresh.
Ref child_link(Borrowed self, const Field& f, Py_ssize_t i, const Name& link) {
    return get(item(get(self, *f.name), i), link);
}

// C++ leaves the order of a call's arguments open; Python takes operands from left to
// right, so each left operand below is taken in a statement of its own.
void check_children(Borrowed globals, Borrowed self, const Field& f) {
    Ref expected = small_int(f.count.constant);
    // On a difference, the error class is found and then the length is taken again, as the raise
    // statement would evaluate them.
    if (differ(length_of(get(self, *f.name)), expected)) {
        Ref error = consistency_error_class(globals);
        raise_consistency_error(error, f.name->get(), length_of(get(self, *f.name)), expected);
    }
    const Py_ssize_t n = length(get(self, *f.name));
    for (Py_ssize_t i = 0; i < n; ++i) {
        Ref child_root = child_link(self, f, i, names::_root);
        // Compared with `!=`, not identity, so `__ne__` decides.
        if (differ(child_root, get(self, names::_root))) {
            Ref error = consistency_error_class(globals);
            Ref actual = child_link(self, f, i, names::_root);
            raise_consistency_error(error, f.name->get(), actual, get(self, names::_root));
        }
        Ref child_parent = child_link(self, f, i, names::_parent);
        if (differ(child_parent, self)) {
            Ref error = consistency_error_class(globals);
            raise_consistency_error(error, f.name->get(), child_link(self, f, i, names::_parent), self);
        }
    }
}

void check_field(Borrowed globals, Borrowed self, const Field& f) {
    if (f.as == As::children) return check_children(globals, self, f);
    if (f.as == As::child_list || f.as == As::values) return check_list(globals, self, f);
    Ref length = measured_length(self, f);
    if (differ(length, count_value(self, f.count))) {
        Ref error = consistency_error_class(globals);
        Ref actual = measured_length(self, f);
        raise_consistency_error(error, f.name->get(), actual, count_value(self, f.count));
    }
}

// The plain Python function that `super(type, self).<name>` would bind to `self`, found
// along the same method resolution order; nothing when super would find anything else,
// or when the set-up's `super` is not the built-in one. Calling it with `self` first is
// the bound call, without the super object and the method.
Ref base_function(Borrowed type, Borrowed self, const Name& name) {
    // The fallback is needed whenever `super` has been replaced, `type` is not a class, `self` is
    // a class, or `self` is not an instance of `type`.
    if (builtin_super().get() != reinterpret_cast<PyObject*>(&PySuper_Type) || !PyType_Check(type.get()) ||
        PyType_Check(self.get()) ||
        !PyType_IsSubtype(Py_TYPE(self.get()), reinterpret_cast<PyTypeObject*>(type.get())))
        return {};
    // Holds the method resolution order alive while its class dicts are read.
    Ref mro = Ref::borrow(Py_TYPE(self.get())->tp_mro);
    if (!mro) return {};
    const Py_ssize_t n = PyTuple_GET_SIZE(mro.get());
    Py_ssize_t i = 0;
    while (i < n && PyTuple_GET_ITEM(mro.get(), i) != type.get()) ++i;
    // The search starts just past `type`, as `super(type, self)` does.
    for (++i; i < n; ++i) {
        Ref dict = own(PyType_GetDict(reinterpret_cast<PyTypeObject*>(PyTuple_GET_ITEM(mro.get(), i))));
        // A key of another kind could run its `__eq__`, and super's own look-up would run it again.
        if (!interp::keys_are_strings(dict.get())) return {};
        PyObject* found = nullptr;
        if (ok(PyDict_GetItemRef(dict.get(), name, &found)) == 0) continue;
        Ref f = Ref::steal(found);
        // The first class that holds the name decides: anything but a plain function, such as a
        // classmethod or a property, leaves the work to `super`.
        return PyFunction_Check(found) ? f : Ref{};
    }
    return {};
}

// Whether `if x:` runs no Python code for `x`.
bool plain_truth(PyObject* x) {
    // Other objects need no code for `if x:` only when their type defines none of the hooks truth
    // uses, and then they are always true.
    if (x == Py_None || PyBool_Check(x)) return true;
    const PyTypeObject* t = Py_TYPE(x);
    return !(t->tp_as_number && t->tp_as_number->nb_bool) && !(t->tp_as_mapping && t->tp_as_mapping->mp_length) &&
           !(t->tp_as_sequence && t->tp_as_sequence->sq_length);
}

Ref init_body(const Function& fn, PyObject* const* a) {
    const Structure& s = fn.ctx<Structure>();
    // Arguments arrive as self, the k parameters, then `_io`, `_parent` and `_root`. With k = 1,
    // for example, they are (self, p, io, parent, root).
    Borrowed self = a[0];
    const bool allocated = take_new(self);
    fast::Run run(self, allocated ? fast::Run::Object::allocated : fast::Run::Object::seen);
    if (!Py_TYPE(self.get())->tp_vectorcall)
        fast::take_over_class_calls(Py_TYPE(self.get()), reinterpret_cast<PyObject*>(const_cast<Function*>(&fn)));
    const int k = count_params(s);
    set(self, names::_io, a[k + 1], run);
    set(self, names::_parent, a[k + 2], run);
    Borrowed root = a[k + 3];
    // `_root` is `root if root else self`, and a truth test that may run code ends the run first.
    if (s.root == Root::self_when_false && !plain_truth(root)) run.end();
    set(self, names::_root, s.root == Root::self_when_false && !truth(root) ? self : root, run);
    // The parameters are set after `_io`, `_parent` and `_root`.
    for (int i = 0; i < k; ++i) set(self, *s.params[i], a[i + 1], run);
    // Only a freshly allocated instance whose run stayed quiet leaves itself and its stream for
    // `build_child` to find.
    if (allocated && run.quiet()) {
        handoff().built = self;
        handoff().built_on = a[k + 1];
    }
    return none();
}

Ref read_body(const Function& fn, PyObject* const* a) {
    const Structure& s = fn.ctx<Structure>();
    const std::span<const Name* const> params(s.params.data(), count_params(s));
    StreamProof* proof = nullptr;
    const bool is_new = take_new(a[0], &proof);
    fast::Run run(a[0], is_new ? fast::Run::Object::built : fast::Run::Object::seen, params);
    run.take_proof(proof);
    read_fields(fn.globals, a[0], s.fields, run);
    // Sets `_dirty` to False on a runtime structure once every field is read.
    mark_checked(a[0], run);
    if (is_new && run.quiet()) {
        run.hand_back();
        // Marks this read for `read_new`, which continues its own run only after seeing this.
        handoff().read = a[0];
    }
    run.settle();
    return none();
}

Ref fetch_body(const Function& fn, PyObject* const* a) {
    for (const Field& f : fn.ctx<Structure>().fields) {
        // Only fields that hold structures, or lists of them or of values, have instances to
        // fetch.
        if (f.as != As::child && f.as != As::children && f.as != As::child_list && f.as != As::values) continue;
        if (!holds(a[0], f.when)) continue;
        if (f.as == As::child) {
            call_method(get(a[0], *f.name), names::_fetch_instances);
            continue;
        }
        if (f.as == As::values) {
            // For a list of values, only the length is taken.
            length(get(a[0], *f.name));
            continue;
        }
        const Py_ssize_t n = length(get(a[0], *f.name));
        // The length is taken once, and each item is fetched afresh.
        for (Py_ssize_t i = 0; i < n; ++i) call_method(item(get(a[0], *f.name), i), names::_fetch_instances);
    }
    return none();
}

Ref write_body(const Function& fn, PyObject* const* a) {
    const Structure& s = fn.ctx<Structure>();
    // The base class's `_write__seq(io)` runs before this class's own fields.
    write_base(fn.globals, s.self, a[0], a[1]);
    write_fields(fn.globals, a[0], s.fields);
    return none();
}

Ref check_body(const Function& fn, PyObject* const* a) {
    check_fields(fn.globals, a[0], fn.ctx<Structure>().fields);
    mark_checked(a[0]);
    return none();
}

}  // namespace

// A new reference to None.
Ref none() { return Ref::borrow(Py_None); }

Py_ssize_t length(Borrowed v) {
    const Py_ssize_t n = PyObject_Length(v);
    if (n < 0) throw_error();
    return n;
}

Ref item(Borrowed seq, Py_ssize_t i) {
    // A list of the exact type, in range, is read directly; the same item indexing would give,
    // with no `__getitem__` to run.
    if (PyList_CheckExact(seq.get()) && i < PyList_GET_SIZE(seq.get()))
        return Ref::borrow(PyList_GET_ITEM(seq.get(), i));
    Ref index = own(PyLong_FromSsize_t(i));
    return own(PyObject_GetItem(seq, index.get()));
}

// The truth of `self._io.is_eof()`.
bool at_end_of_stream(Borrowed self) { return truth(call_method(get(self, names::_io), names::is_eof)); }

Method::Method(Borrowed o, const Name& name) : self_(Ref::borrow(o)) {
    PyObject* found = nullptr;
    // 1 when the look-up found a plain function still to be bound to `o`, so calls pass `o` first;
    // 0 for any other attribute value.
    unbound_ = interp::method_lookup(o, name, &found) == 1;
    if (!found) throw_error();
    function_ = Ref::steal(found);
}

Ref Method::call_new(bool built_quiet, StreamProof* proof) const {
    // The handoff is used only for a quietly built child whose unbound `_read` is the engine's own
    // function; every other call is plain.
    if (!built_quiet || !unbound_ || !is_engine_function(function_.get())) return (*this)();
    Handoff& h = handoff();
    h.next = self_.get();
    h.next_proof = proof;
    struct Clear {
        Handoff& h;
        // Reset even when the call throws.
        ~Clear() { h.next = nullptr; h.next_proof = nullptr; }
    } clear{h};
    return (*this)();
}

Ref Method::call(PyObject** args, std::size_t n) const {
    // The caller's array keeps its first slot free: it holds `self` for an unbound function, or
    // else lends the callee room through `PY_VECTORCALL_ARGUMENTS_OFFSET`.
    if (Ref result; unbound_ && fast::stream_call(function_, self_, args + 1, n, result)) return result;
    if (!unbound_)
        return own(PyObject_Vectorcall(function_.get(), args + 1, n | PY_VECTORCALL_ARGUMENTS_OFFSET, nullptr));
    args[0] = self_.get();
    return own(PyObject_Vectorcall(function_.get(), args, n + 1, nullptr));
}

Ref resolve(Borrowed globals, const Path& path) {
    Ref v = lookup_global(globals, *path.global);
    // A path such as {Foo, Bar} gives `Foo.Bar`.
    return path.attr ? get(v, *path.attr) : v;
}

Ref get(Borrowed o, const Name& name) { return own(PyObject_GetAttr(o, name)); }

Ref resolve(Borrowed globals, const Path& path, fast::Run& run) {
    // Falls back to the plain look-up whenever the run cannot do it.
    if (Ref v; run.global(globals, path.global->get(), path.attr ? path.attr->get() : nullptr, v)) return v;
    return resolve(globals, path);
}

Ref get(Borrowed self, const Name& name, fast::Run& run) {
    if (Ref v; run.instance_attr(name.get(), nullptr, v)) return v;
    return get(self, name);
}

// `self.<name> = cls(*args); self.<name>._read()`.
void read_child(Borrowed self, const Name& name, Borrowed cls, PyObject* const* args, std::size_t n, fast::Run& run) {
    PyObject* built_on = nullptr;
    run.settle();
    Ref child = build_child(cls, args, n, &built_on);
    if (!built_on) run.end();
    const unsigned ends = run.ends();
    set(self, name, child, run);
    // If storing ran nothing, the child is still what the attribute holds. Otherwise `self.<name>`
    // is read afresh, and the child it gives counts as built by unknown means.
    const bool linked = run.ends() == ends;
    read_new(linked ? child : get(self, name), linked ? built_on : nullptr, run);
}

void set(Borrowed o, const Name& name, Borrowed value) {
    if (!fast::set_attribute(o, name.get(), value)) ok(PyObject_SetAttr(o, name, value));
}

void set(Borrowed self, const Name& name, Borrowed value, fast::Run& run) {
    if (!run.set_attribute(name.get(), value)) set(self, name, value);
}

Ref call_method(Borrowed o, const Name& name) { return Method(o, name)(); }

Ref call_method(Borrowed o, const Name& name, Borrowed a) { return Method(o, name)(a); }

void read_fields(Borrowed globals, Borrowed self, std::span<const Field> fields) {
    fast::Run run(self);
    read_fields(globals, self, fields, run);
    run.settle();
}

void read_fields(Borrowed globals, Borrowed self, std::span<const Field> fields, fast::Run& run) {
    for (const Field& f : fields) {
        // A conditional field ends the run before its test, which may run code.
        if (f.when.test != When::always) run.end();
        if (holds(self, f.when)) read_field(globals, self, f, run);
    }
}

void write_fields(Borrowed globals, Borrowed self, std::span<const Field> fields) {
    for (const Field& f : fields)
        if (holds(self, f.when)) write_field(globals, self, f);
}

void check_fields(Borrowed globals, Borrowed self, std::span<const Field> fields) {
    for (const Field& f : fields)
        if (f.checked && holds(self, f.when)) check_field(globals, self, f);
}

void write_base(Borrowed globals, const Path& cls, Borrowed self, Borrowed io) {
    Ref type = resolve(globals, cls);
    if (Ref base = base_function(type, self, names::_write__seq)) {
        if (fast::write_base(base, self, io)) return;
        // The bound call `super(type, self)._write__seq(io)` would make, with `self` passed first.
        PyObject* args[] = {self.get(), io.get()};
        own(PyObject_Vectorcall(base.get(), args, 2, nullptr));
        return;
    }
    PyObject* args[] = {type.get(), self.get()};
    // `super(type, self)._write__seq(io)` through the set-up's `super`.
    Ref proxy = own(PyObject_Vectorcall(builtin_super(), args, 2, nullptr));
    call_method(proxy, names::_write__seq, io);
}

void require_end_of_stream(Borrowed globals, Borrowed self, const Name& field) {
    if (!at_end_of_stream(self)) raise_bytes_left(globals, self, field);
}

void raise_bytes_left(Borrowed globals, Borrowed self, const Name& field) {
    Ref error = consistency_error_class(globals);
    Ref size = call_method(get(self, names::_io), names::size);
    Ref pos = call_method(get(self, names::_io), names::pos);
    // `ConsistencyError(field, size() - pos(), 0)`: the class is found first, then size, then pos.
    raise_consistency_error(error, field.get(), own(PyNumber_Subtract(size.get(), pos.get())), small_int(0));
}

// The result of `!=` need not be a bool, so its truth is taken.
bool differ(Borrowed a, Borrowed b) { return truth(own(PyObject_RichCompare(a, b, Py_NE))); }

Ref consistency_error_class(Borrowed globals) {
    return get(lookup_global(globals, names::kaitaistruct), names::ConsistencyError);
}

void raise_consistency_error(Borrowed error_class, Borrowed attr_id, Borrowed actual, Borrowed expected) {
    // Three keyword names, made once for the process; the call below passes no positional
    // arguments.
    static PyObject* keywords = own(Py_BuildValue("(sss)", "attr_id", "actual", "expected")).release();
    PyObject* args[] = {attr_id.get(), actual.get(), expected.get()};
    raise_object(own(PyObject_Vectorcall(error_class, args, 0, keywords)));
}

// Only a structure of the runtime has the flag: the message's check accepts any object
// with the attributes it reads, `__slots__` and all.
void mark_checked(Borrowed self) {
    fast::Run run(self);
    mark_checked(self, run);
    run.settle();
}

void mark_checked(Borrowed self, fast::Run& run) {
    // Only a runtime structure gets `_dirty`.
    if (fast::is_runtime_struct(self)) set(self, names::_dirty, Py_False, run);
}

// Only a child that the engine's own construction built has run no Python code: anything else
// that builds it (a factory, a metaclass's call, a mock) may have run any.
Ref build_child(Borrowed cls, PyObject* const* args, std::size_t n, PyObject** built_on) {
    Handoff& h = handoff();
    h.built = nullptr;  // an object built and freed before may have had this one's address
    Ref made;
    const bool by_engine = fast::instantiate(cls, args, n, made);
    if (!by_engine) made = own(PyObject_Vectorcall(cls, const_cast<PyObject**>(args), n, nullptr));
    // A stream counts only when the engine built the object and the handoff names this very
    // object.
    if (built_on) *built_on = by_engine && h.built == made.get() ? h.built_on : nullptr;
    // Cleared so no later build finds this one's pointers.
    h.built = h.built_on = nullptr;
    return made;
}

Ref int_of(Borrowed v) {
    if (PyLong_CheckExact(v)) return Ref::borrow(v);
    // `int(v)` for anything but an exact int; True, for example, gives 1.
    return own(PyNumber_Long(v));
}

void add_structure_methods(ClassBuilder& cls, const Structure& s) {
    const int k = count_params(s);
    Signature init = method_signature("__init__", init_body, {}, 3);
    init.receives_new = true;
    // `__init__` takes the structure's own parameters, then `_io`, `_parent` and `_root`, the
    // layout `init_body` reads.
    for (int i = 0; i < k; ++i) init.params[init.n_params++] = s.params[i];
    for (const Name* p : {&names::_io, &names::_parent, &names::_root}) init.params[init.n_params++] = p;
    init.n_required = 1 + k;

    Signature read = method_signature("_read", s.read ? s.read : read_body, {}, 0);
    // A structure's own `_read` replaces `read_body`, and only the engine's own read is marked
    // `receives_new`.
    read.receives_new = !s.read;
    const Signature methods[] = {
        init,
        read,
        method_signature("_fetch_instances", s.fetch_instances ? s.fetch_instances : fetch_body, {}, 0),
        method_signature("_write__seq", s.write ? s.write : write_body, {&names::io}, 1),
        method_signature("_check", s.check ? s.check : check_body, {}, 0),
    };
    const Setup& setup = cls.setup();
    for (const Signature& m : methods) {
        const std::string qualname = cls.qualname() + "." + m.name;
        const std::string traceback = std::string(setup.full_name()) + "." + s.name + "." + m.name;
        // Each method carries `&s`, which the bodies read back as their `Structure`, so the
        // description has to outlive the class.
        cls.set(m.name, make_function(m, qualname.c_str(), traceback.c_str(), setup.home(), &s));
    }
}

ClassBuilder structure_class(const Setup& setup, const Structure& s, std::string qualname) {
    // The base is the module's `ReadWriteKaitaiStruct` global at the time the class is built.
    return ClassBuilder(setup, s.name, std::move(qualname), setup.global(names::ReadWriteKaitaiStruct), s.doc);
}

Ref make_structure_class(const Setup& setup, const Structure& s, std::string qualname) {
    ClassBuilder cls = structure_class(setup, s, std::move(qualname));
    add_structure_methods(cls, s);
    return cls.create();
}

void bind_structure_class(const Setup& setup, const Structure& s) {
    // A top-level class, whose qualified name is its own name.
    setup.bind(s.name, make_structure_class(setup, s, s.name));
}

bool holds(Borrowed self, const When& when) {
    switch (when.test) {
        case When::always:
            return true;
        case When::truth:
            // The truth of `self.<attr>`.
            return truth(get(self, *when.attr));
        case When::greater: {
            Ref value = get(self, *when.attr);
            // `self.<attr> > constant`, and its truth.
            return truth(own(PyObject_RichCompare(value.get(), small_int(when.constant).get(), Py_GT)));
        }
    }
    return true;
}

namespace {

// How many times `for _ in range(count)` runs: the count through `__index__`, as `range`
// takes it, and none when it is negative.
Py_ssize_t repetitions(Borrowed count) {
    Ref index = own(PyNumber_Index(count));
    int overflow = 0;
    const long long n = PyLong_AsLongLongAndOverflow(index.get(), &overflow);
    if (n == -1 && PyErr_Occurred()) throw_error();
    // A count too large to hold repeats `PY_SSIZE_T_MAX` times; a negative one repeats none. A
    // count of 5 gives 5, and -3 gives 0.
    if (overflow) return overflow > 0 ? PY_SSIZE_T_MAX : 0;
    return n < 0 ? 0 : static_cast<Py_ssize_t>(n);
}

// `self.<arg[0]>.<arg[1]>`: the parameter a child of a list is built with.
Ref child_argument(Borrowed self, const Field& f) {
    Ref v = get(self, *f.arg[0]);
    return f.arg[1] ? get(v, *f.arg[1]) : v;
}

Ref child_argument(Borrowed self, const Field& f, fast::Run& run) {
    Ref v = get(self, *f.arg[0], run);
    if (!f.arg[1]) return v;
    // The second step goes through the run where it can.
    if (Ref w; run.held_by(v, f.arg[1]->get(), w)) return w;
    return get(v, *f.arg[1]);
}

// `<module>.<Class>(<arg>, self._io)`: neither parent nor root, which the child sets itself.
void foreign_child_making(Borrowed globals, Borrowed self, const Field& f, fast::Run& run, ChildMaking& m) {
    m.cls = resolve(globals, f.type, run);
    Ref arg = f.arg[0] ? child_argument(self, f, run) : Ref{};
    Ref io = get(self, names::_io, run);
    // The arguments are `(arg, io)` when there is an argument, or `(io)` alone.
    m.n = arg ? 2 : 1;
    if (arg) m.args = {std::move(arg), std::move(io), Ref{}};
    else m.args = {std::move(io), Ref{}, Ref{}};
}

// Two consistency checks that raise `ConsistencyError(field, actual(), expected())` on a
// difference, taking the class and then both values afresh, as the raise statement does.
template <class Actual, class Expected>
void require_equal(Borrowed globals, const Field& f, Actual actual, Expected expected) {
    // `actual` is evaluated before `expected`, and on a difference both are evaluated again, after
    // the error class.
    Ref left = actual();
    if (!differ(left, expected())) return;
    Ref error = consistency_error_class(globals);
    Ref found = actual();
    raise_consistency_error(error, f.name->get(), found, expected());
}

void read_child(Borrowed globals, Borrowed self, const Field& f, fast::Run& run) {
    Ref cls = resolve(globals, f.type, run);
    Ref io = get(self, names::_io, run);
    PyObject* args[] = {io.get()};
    // The child is built from the stream alone.
    vorn::read_child(self, *f.name, cls, args, 1, run);
}

// The list is in place before its length is worked out, and the length is taken once.
void read_list(Borrowed globals, Borrowed self, const Field& f, fast::Run& run) {
    StoredList list(self, *f.name, run);
    ChildMaking making;
    long long count = 0;
    const Py_ssize_t n = run_count(f.repeat, run, count) ? static_cast<Py_ssize_t>(std::max(count, 0LL))
                                                              : (run.end(), repetitions(count_value(self, f.repeat)));
    for (Py_ssize_t i = 0; i < n; ++i) {
        if (list.held_again(*f.name) && f.as == As::values) {
            // While the instance still holds the list, each value goes straight into it.
            ok(PyList_Append(list.list(), read_raw(self, f, run).get()));
            continue;
        }
        if (f.as == As::values) {
            run.end();
            // Otherwise `self.<name>.append` is looked up before the value is read, as Python
            // evaluates `self.x.append(self._io.read_x())`.
            const Method append(get(self, *f.name), names::append);
            append(read_raw(self, f, run));
            continue;
        }
        // Each child is `Class(arg, self._io)`, or `Class(self._io)` when there is no argument,
        // found again only after code may have run.
        making.for_next(run, [&](ChildMaking& m) { foreign_child_making(globals, self, f, run, m); });
        PyObject* built_on = nullptr;
        Ref child = making.build(run, built_on);
        read_new(child, built_on, run);
        list.append(self, *f.name, child);
    }
}

void write_values(Borrowed self, const Field& f) {
    const Py_ssize_t n = length(get(self, *f.name));
    for (Py_ssize_t i = 0; i < n; ++i) {
        // Looked up afresh for every value, with `self._io` taken before `self.<name>[i]`.
        const Method write(get(self, names::_io), *f.wire.write);
        write(item(get(self, *f.name), i));
    }
}

// The list's length against `repeat`; then each child's parameter against the one it is
// built with, or each value's byte count against the operation's.
void check_list(Borrowed globals, Borrowed self, const Field& f) {
    // With `repeat` as 3 and a list of 2 items, for example, this raises `ConsistencyError(name,
    // 2, 3)`.
    require_equal(
        globals, f, [&] { return length_of(get(self, *f.name)); }, [&] { return count_value(self, f.repeat); });
    const Py_ssize_t n = length(get(self, *f.name));
    for (Py_ssize_t i = 0; i < n; ++i) {
        // Only a list of children with a parameter link is compared item by item; each child's
        // parameter is set against the argument it would be built with.
        if (f.as == As::child_list && f.arg_param) {
            require_equal(
                globals, f, [&] { return get(item(get(self, *f.name), i), *f.arg_param); },
                [&] { return child_argument(self, f); });
        } else if (f.as == As::values && f.wire.arg == Wire::count) {
            // Each value's length, against the count its read operation takes.
            require_equal(
                globals, f, [&] { return length_of(item(get(self, *f.name), i)); },
                [&] { return count_value(self, f.count); });
        }
    }
}

}  // namespace

}  // namespace vorn

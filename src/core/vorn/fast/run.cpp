// The run: the steps of one method of one structure taken in a row under one proof (see `Run` in
// `vorn/fast.hpp` for the rule that keeps it quiet, and `StreamProof` in `vorn/function.hpp` for
// how a parent's run and its child's hand the proof to each other).
#include "vorn/fast.hpp"
#include "vorn/fast/attributes.hpp"
#include "vorn/fast/stream.hpp"

namespace vorn::fast {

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
    taken_proof_ = nullptr;
    known_ = Object::seen;
    struct_open_ = dirty_known_ = stream_open_ = bits_known_ = false;
    proven_ops_ = 0;
    stream_ = io_ = Ref{};
}

bool Run::prove_struct() {
    if (!runtime_ok() || !intact(f_setattr)) return false;
    const StoreProof proof = store_proof(Py_TYPE(self_));
    changeable_ = proof.changeable;
    struct_open_ = proof.through_runtime && interp::own_keys_are_strings(self_);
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

bool Run::set_attribute(Borrowed name, Borrowed value) {
    PyObject* key = name.get();
    if (!PyUnicode_CheckExact(key) || PyUnicode_GET_LENGTH(key) == 0 || special_name(key) || !open_struct() ||
        descriptor_takes(changeable_, Py_TYPE(self_), key)) {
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
    return set_instance_value(self_, key, value, quiet);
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
    StreamProof* p = taken_proof_;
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
    if (taken_proof_) {
        stream_ = Ref::borrow(taken_proof_->stream);
        io_ = Ref::borrow(taken_proof_->io);
        proven_ops_ = taken_proof_->ops;
        bits_known_ = taken_proof_->bits_known;
        write_mode_ = taken_proof_->write_mode;
        bits_left_ = taken_proof_->bits_left;
        bits_ = taken_proof_->bits;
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
    const int op = known_by_name(method);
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
    if (!open_struct() || !rt.enum_valid || stream_class.get() != reinterpret_cast<PyObject*>(rt.ks) ||
        !intact(f_resolve_enum)) {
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

bool Run::resolve_enum(Borrowed resolve, Borrowed type, Borrowed raw, Ref& member) {
    if (fast::resolve_enum(resolve, type, raw, member)) return true;
    end();
    return false;
}

}  // namespace vorn::fast

#include "vorn/fast/attributes.hpp"

#include "vorn/fast.hpp"

namespace vorn::fast {
namespace {

constinit Name n_unnamed{"_unnamed"};

// An object of a type that can still gain `__set__`, or whose class can be swapped: one that is not
// immutable, or a module, whose class can become any subclass of the module type.
bool could_become_descriptor(PyObject* o) {
    return !(Py_TYPE(o)->tp_flags & Py_TPFLAGS_IMMUTABLETYPE) || PyModule_Check(o);
}

StoreProof prove_store(PyTypeObject* t) {
    if (t->tp_setattro != rt.rwks->tp_setattro || t->tp_getattro != rt.rwks->tp_getattro ||
        !(t->tp_flags & Py_TPFLAGS_MANAGED_DICT) || !interp::class_keys_are_strings(t))
        return {};
    Ref mro = Ref::borrow(t->tp_mro);
    if (!mro) return {};
    StoreProof proof;
    for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(mro.get()); ++i) {
        auto* base = reinterpret_cast<PyTypeObject*>(PyTuple_GET_ITEM(mro.get(), i));
        if (base == &PyBaseObject_Type) continue;
        Ref d = own(PyType_GetDict(base));
        Py_ssize_t pos = 0;
        PyObject *key, *value;
        while (PyDict_Next(d.get(), &pos, &key, &value))
            if (could_become_descriptor(value)) proof.changeable |= name_hash_bit(key);
        if (base == rt.rwks) {
            proof.through_runtime = true;
            continue;
        }
        if (class_entry(base, "__setattr__") || !plain_class(base)) return {};
        for (const char* name : {"_dirty", "_io", "_parent", "_root"})
            if (class_entry(base, name)) return {};
    }
    return proof.through_runtime ? proof : StoreProof{};
}

// The names that no class of a proven structure defines.
bool structure_own(PyObject* key) {
    return key == names::_dirty.get() || key == names::_io.get() || key == names::_parent.get() ||
           key == names::_root.get();
}

}  // namespace

StoreProof store_proof(PyTypeObject* t) {
    static ClassProofs<StoreProof> proofs(prove_store);
    return proofs(t);
}

bool marks_dirty(PyObject* key) {
    if (key == names::_io.get() || key == names::_dirty.get()) return false;
    if (key == names::_parent.get() || key == names::_root.get()) return true;
    if (PyUnicode_GET_LENGTH(key) == 0 || PyUnicode_READ_CHAR(key, 0) != '_') return true;
    return PyUnicode_EqualToUTF8(key, "_parent") || PyUnicode_EqualToUTF8(key, "_root") ||
           PyUnicode_Tailmatch(key, n_unnamed.get(), 0, PY_SSIZE_T_MAX, -1) == 1;
}

bool instance_value(PyObject* self, PyObject* key, Ref& out) {
    if (!structure_own(key) && interp::type_lookup(Py_TYPE(self), key)) return false;
    PyObject* v = nullptr;
    ok(PyObject_GetOptionalAttr(self, key, &v));
    out = Ref::steal(v);
    return true;
}

bool set_instance_value(PyObject* self, PyObject* key, PyObject* value, bool& quiet) {
    Ref old;
    if (!instance_value(self, key, old)) return false;
    if (old.get() == value) return true;  // nobody can tell the same object stored again
    ok(PyObject_GenericSetAttr(self, key, value));
    if (old && !inert(old.get()) && Py_REFCNT(old.get()) == 1) quiet = false;
    return true;
}

bool set_attribute(Borrowed o, Borrowed name, Borrowed value) {
    if (!PyUnicode_CheckExact(name.get()) || !runtime_ok() || !intact(f_setattr)) return false;
    PyTypeObject* t = Py_TYPE(o.get());
    const StoreProof proof = store_proof(t);
    if (!proof.through_runtime || special_name(name) || descriptor_takes(proof.changeable, t, name)) return false;
    // Both stores go to the instance's attributes, which are left in place (a dict made for them
    // would cost every collection). Either can only fail for want of memory, and that travels on
    // with `_dirty` stored, as the runtime's two stores leave it.
    if (marks_dirty(name)) ok(PyObject_GenericSetAttr(o, names::_dirty, Py_True));
    ok(PyObject_GenericSetAttr(o, name, value));
    return true;
}

bool write_base(Borrowed function, Borrowed self, Borrowed io) {
    if (!runtime_ok() || function.get() != rt.known[f_write_seq].fn || !intact(f_write_seq, f_setattr) ||
        !store_proof(Py_TYPE(self.get())).through_runtime)
        return false;
    if (io.get() != Py_None && !set_attribute(self, names::_io.get(), io)) return false;
    PyObject* dirty = nullptr;
    ok(PyObject_GetOptionalAttr(self, names::_dirty, &dirty));
    const bool clean = dirty == Py_False;
    Py_XDECREF(dirty);
    // Anything but a clean object is the runtime's to raise.
    return clean;
}

bool is_runtime_struct(Borrowed o) {
    static PyObject* base = nullptr;
    if (!base) {
        Ref module = loaded("kaitaistruct");
        Ref cls = module ? dict_entry(PyModule_GetDict(module.get()), "ReadWriteKaitaiStruct") : Ref{};
        if (!cls || !PyType_Check(cls.get())) return true;  // no runtime to ask: store as before
        base = cls.release();
    }
    return PyObject_TypeCheck(o.get(), reinterpret_cast<PyTypeObject*>(base));
}

}  // namespace vorn::fast

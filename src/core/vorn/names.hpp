/*
 * Each `Name` here is constant-initialised, holding only its text until `get` first runs, so a
 * name needs no interpreter until a module's set-up or methods use it. From then on the same
 * interned `str` comes back every time, and the caller is given no reference of its own to
 * release. Copying is deleted, so every use goes through the single object that caches it.
 */
#pragma once
// Interned attribute and parameter names. A `Name` is declared as constant
// data and interned on first use; the interned string is kept for the life of
// the process, so hot paths look attributes up without making a string.
#include "vorn/ref.hpp"

namespace vorn {

class Name {
public:
    explicit constexpr Name(const char* text) noexcept : text_(text) {}
    Name(const Name&) = delete;
    Name& operator=(const Name&) = delete;

    const char* text() const noexcept { return text_; }
    // A failed intern throws and leaves the cache null, so the next call tries again.
    PyObject* get() const {
        if (!obj_) [[unlikely]]
            intern();
        return obj_;
    }
    // Lets a name go straight into C API calls; the first conversion may throw.
    operator PyObject*() const { return get(); }

private:
    void intern() const {
        obj_ = PyUnicode_InternFromString(text_);
        if (!obj_) throw_error();
    }
    const char* text_;
    // Mutable so that `get` can fill it in through a const name; the reference is never given
    // back.
    mutable PyObject* obj_ = nullptr;
};

// Names of the structure protocol and of the byte-stream runtime.
namespace names {
inline constinit Name self{"self"};
inline constinit Name io{"io"};
inline constinit Name _io{"_io"};
inline constinit Name _parent{"_parent"};
inline constinit Name _root{"_root"};
inline constinit Name _dirty{"_dirty"};
inline constinit Name _read{"_read"};
inline constinit Name _write__seq{"_write__seq"};
inline constinit Name _check{"_check"};
inline constinit Name _fetch_instances{"_fetch_instances"};
inline constinit Name __init__{"__init__"};
inline constinit Name __str__{"__str__"};

inline constinit Name kaitaistruct{"kaitaistruct"};
inline constinit Name ReadWriteKaitaiStruct{"ReadWriteKaitaiStruct"};
inline constinit Name KaitaiStream{"KaitaiStream"};
inline constinit Name BytesIO{"BytesIO"};
inline constinit Name Enum{"Enum"};
inline constinit Name ConsistencyError{"ConsistencyError"};
inline constinit Name API_VERSION{"API_VERSION"};
inline constinit Name __version__{"__version__"};
inline constinit Name resolve_enum{"resolve_enum"};
inline constinit Name value{"value"};
inline constinit Name append{"append"};
inline constinit Name encode{"encode"};
inline constinit Name decode{"decode"};
inline constinit Name ASCII{"ASCII"};

inline constinit Name read_u1{"read_u1"};
inline constinit Name read_u2le{"read_u2le"};
inline constinit Name read_u4le{"read_u4le"};
inline constinit Name read_s4le{"read_s4le"};
inline constinit Name read_u4be{"read_u4be"};
inline constinit Name read_bits_int_be{"read_bits_int_be"};
inline constinit Name read_bytes{"read_bytes"};
inline constinit Name read_bytes_full{"read_bytes_full"};
inline constinit Name write_u1{"write_u1"};
inline constinit Name write_u2le{"write_u2le"};
inline constinit Name write_u4le{"write_u4le"};
inline constinit Name write_s4le{"write_s4le"};
inline constinit Name write_u4be{"write_u4be"};
inline constinit Name write_bits_int_be{"write_bits_int_be"};
inline constinit Name write_bytes{"write_bytes"};
inline constinit Name is_eof{"is_eof"};
inline constinit Name size{"size"};
inline constinit Name pos{"pos"};
}  // namespace names

}  // namespace vorn

#pragma once
// Helpers of the text renderings.
#include <span>

#include "vorn/module.hpp"

namespace vorn {

// `format(value, "")`: the value as an f-string inserts it.
Ref format_value(Borrowed value);
// `data.hex()`: bytes as lower-case hex digits.
Ref hex_of(Borrowed data);
// What a hand-written `__str__` may return: exactly a str, or None; else
// TypeError "Expected str, got <type>".
Ref str_or_none(Ref result);
// The pieces, each a str, run together.
Ref concat(std::span<const Ref> pieces);

// A hand-written text form: `class <name>(<base>)` whose body is one method,
// `def __str__(self) -> "str"`, the base taken from the module namespace.
// `self_annotation` is the text annotating `self`, or nullptr for none.
Ref text_form_class(const Setup& setup, const char* name, const Name& base, Body str_body,
                    const char* self_annotation);

}  // namespace vorn

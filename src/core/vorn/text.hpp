#pragma once
// Helpers of the text renderings.
#include <span>

#include "vorn/ref.hpp"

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

}  // namespace vorn

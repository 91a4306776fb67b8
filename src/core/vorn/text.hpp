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
// `format(vorn_epoch_seconds_to_datetime(rec.<seconds>), "")`, the module-level utility
// looked up before the field is read.
Ref date_time_text(const Function& fn, Borrowed rec, const Name& seconds);

// A text piece and the field whose text follows it: ", power_fail=" and `power_fail`.
struct Labelled {
    constexpr Labelled(const char* label_text, const Name& shown) noexcept : label(label_text), field(&shown) {}
    Name label;
    const Name* field;
};

// Each label followed by `format(rec.<field>, "")`, every field read and converted before
// the next is read, then `closing`.
Ref render_fields(Borrowed rec, std::span<const Labelled> fields, const Name& closing);

// The hand-written text form of a generated structure: the class `<class_name>`, derived
// from the module-level `<base>` and adding only `__str__`, which returns what the module
// function `<pretty_print>`, looked up at each call, gives for the instance (exactly a
// str, or None); then that module function, which runs `render` on its one argument `rec`.
// Without `pretty_print`, `__str__` runs `render` on `self` and returns its text as it is.
struct TextForm {
    const char* class_name;
    const Name* base;
    const Name* pretty_print;
    Body render;
    const char* self_annotation = nullptr;  // the text annotating `self` of `__str__`, if any
};
void add_text_form(const Setup& setup, const TextForm& form);

}  // namespace vorn

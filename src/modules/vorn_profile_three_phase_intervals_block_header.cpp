// The one-line text of a three-phase interval block's header: its start time as
// a date-time and its channel ids in hex.
#include "vorn/structure.hpp"
#include "vorn/text.hpp"

namespace {
using namespace vorn;

constinit Name VornProfileThreePhaseIntervalsBlockHeaderGenerated{"VornProfileThreePhaseIntervalsBlockHeaderGenerated"};
constinit Name pretty_print{"vorn_profile_three_phase_intervals_block_header_pretty_print"};
constinit Name block_start_time{"block_start_time"};
constinit Name interval_duration{"interval_duration"};
constinit Name num_channel_ids{"num_channel_ids"};
constinit Name channel_ids{"channel_ids"};

constinit Name block_start_time_label{"VornProfileThreePhaseIntervalsBlockHeader(block_start_time="};
constinit Name interval_duration_label{", interval_duration="};
constinit Name num_channel_ids_label{", num_channel_ids="};
constinit Name channel_ids_label{", channel_ids=("};
constinit Name closing{"))"};
constinit Name separator{", "};

// `", ".join(id.hex() for id in rec.channel_ids)`; what fails inside the generator gains
// its entry, and a StopIteration there becomes the generator's RuntimeError.
Ref channel_ids_text(const Function& fn, Borrowed rec) {
    // channel_ids is looked up and iterated. If it is not iterable, the failure comes from
    // PyObject_GetIter, before the try block, so it gains no genexpr entry.
    Ref iterator = own(PyObject_GetIter(get(rec, channel_ids).get()));
    Ref texts = own(PyList_New(0));
    try {
        // PyIter_Next returns NULL both at the end and on error. Only the PyErr_Occurred check
        // after the loop tells the two apart.
        while (PyObject* next = PyIter_Next(iterator.get())) {
            Ref id = Ref::steal(next);
            // Each id's hex text is appended in iteration order. A failure in hex_of or in the
            // append throws into the handler below.
            ok(PyList_Append(texts.get(), hex_of(id).get()));
        }
        if (PyErr_Occurred()) throw_error();
    } catch (const PyError&) {
        add_traceback("genexpr", fn.source_file, fn.globals);
        // This follows Python's rule for generators: a StopIteration that escapes inside one is
        // replaced by a RuntimeError. The original StopIteration becomes both the cause and the
        // context of the new error.
        if (PyErr_ExceptionMatches(PyExc_StopIteration)) {
            Ref stop = Ref::steal(PyErr_GetRaisedException());
            PyErr_SetString(PyExc_RuntimeError, "generator raised StopIteration");
            Ref error = Ref::steal(PyErr_GetRaisedException());
            PyException_SetCause(error.get(), Ref(stop).release());
            PyException_SetContext(error.get(), stop.release());
            PyErr_SetRaisedException(error.release());
        }
        throw;
    }
    // With no channels the list is empty and the join gives "", so the text reads
    // "channel_ids=()".
    return own(PyUnicode_Join(separator, texts.get()));
}

Ref render(const Function& fn, PyObject* const* a) {
    Borrowed rec = a[0];
    // The ids text is built before any other piece. A failure while iterating therefore surfaces
    // before the start time is converted.
    Ref ids = channel_ids_text(fn, rec);
    // Pieces are joined in order with no extra separators. An example result is
    // "VornProfileThreePhaseIntervalsBlockHeader(block_start_time=<date-time>,
    // interval_duration=<n>, num_channel_ids=2, channel_ids=(<hex>, <hex>))".
    const Ref pieces[] = {Ref::borrow(block_start_time_label), date_time_text(fn, rec, block_start_time),
                          Ref::borrow(interval_duration_label), format_value(get(rec, interval_duration)),
                          Ref::borrow(num_channel_ids_label), format_value(get(rec, num_channel_ids)),
                          Ref::borrow(channel_ids_label), ids,
                          Ref::borrow(closing)};
    return concat(pieces);
}

void setup(Setup& s) {
    s.import_as("generated.vorn_profile_three_phase_intervals_block_header", 1,
                "VornProfileThreePhaseIntervalsBlockHeader", "VornProfileThreePhaseIntervalsBlockHeaderGenerated");
    // vorn_epoch_seconds_to_datetime is imported from util during setup, next to the generated
    // class.
    s.import_from("util", 1, {"vorn_epoch_seconds_to_datetime"});
    add_text_form(s, {"VornProfileThreePhaseIntervalsBlockHeader", &VornProfileThreePhaseIntervalsBlockHeaderGenerated,
                      &pretty_print, render});
}

}  // namespace

VORN_MODULE(vorn_profile_three_phase_intervals_block_header,
            "vorn_frame_protocol.vorn_profile_three_phase_intervals_block_header", setup)

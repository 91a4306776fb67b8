// The text of a frame: its header fields, the text of its data envelope
// (which decodes the payload) and its CRC, on one line.
#include "vorn/structure.hpp"
#include "vorn/text.hpp"

namespace {
using namespace vorn;

constinit Name VornData{"VornData"};
constinit Name VornFrameGenerated{"VornFrameGenerated"};
constinit Name seq_num{"seq_num"};
constinit Name ack_nak_code{"ack_nak_code"};
constinit Name name{"name"};
constinit Name frame_length{"frame_length"};
constinit Name source_device_type{"source_device_type"};
constinit Name source_address{"source_address"};
constinit Name destination_device_type{"destination_device_type"};
constinit Name destination_address{"destination_address"};
constinit Name control{"control"};
constinit Name data{"data"};
constinit Name crc16{"crc16"};

// The literal pieces of the text, before each value and after the last.
constinit Name labels[] = {
    Name{"VornFrame(seq="}, Name{", ack_nak_code="}, Name{", len="}, Name{", src="}, Name{":"},
    Name{", dst="},         Name{":"},               Name{", control="}, Name{", data=["}, Name{"], crc="},
    Name{")"},
};

// The ten values, in the order of the text.
Ref frame_text(const Function& fn, PyObject* const* a) {
    Borrowed self = a[0];
    Ref texts[10];
    texts[0] = format_value(get(self, seq_num));
    texts[1] = format_value(get(get(self, ack_nak_code), name));
    texts[2] = format_value(get(self, frame_length));
    texts[3] = format_value(hex_of(get(self, source_device_type)));
    texts[4] = format_value(hex_of(get(self, source_address)));
    texts[5] = format_value(hex_of(get(self, destination_device_type)));
    texts[6] = format_value(hex_of(get(self, destination_address)));
    texts[7] = format_value(get(self, control));
    {
        Ref envelope_text = get(lookup_global(fn.globals, VornData), names::__str__);
        Ref envelope = get(self, data);
        texts[8] = format_value(own(PyObject_CallOneArg(envelope_text.get(), envelope.get())));
    }
    texts[9] = format_value(hex_of(get(self, crc16)));

    Ref pieces[21];
    for (int i = 0; i < 10; ++i) {
        pieces[2 * i] = Ref::borrow(labels[i]);
        pieces[2 * i + 1] = std::move(texts[i]);
    }
    pieces[20] = Ref::borrow(labels[10]);
    return concat(pieces);
}

void setup(Setup& s) {
    s.import_from("vorn_data", 1, {"VornData"});
    s.import_as("generated.vorn_frame", 1, "VornFrame", "VornFrameGenerated");
    s.bind("VornFrame", text_form_class(s, "VornFrame", VornFrameGenerated, frame_text, nullptr));
}

}  // namespace

VORN_MODULE(vorn_frame, "vorn_frame_protocol.vorn_frame", setup)

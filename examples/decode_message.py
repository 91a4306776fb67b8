"""Decode two message payloads: a register reading of element A and a serial number."""
from vorn_frame_protocol.generated.vorn_message import VornMessage
from vorn_frame_protocol.vendor.kaitaistruct import BytesIO, KaitaiStream

PAYLOADS = [
    (VornMessage.ObjectIdType.read_element_a, bytes.fromhex("39300000" "05000000" "d2040000" "00000000")),
    (VornMessage.ObjectIdType.serial, b"VM12345678"),
]

for object_id, payload in PAYLOADS:
    message = VornMessage(len(payload), object_id, KaitaiStream(BytesIO(payload)))
    message._read()
    record = message.message
    fields = {name: value for name, value in vars(record).items() if not name.startswith("_")}
    print(f"{object_id.name} -> {type(record).__name__}: {fields}")

"""Decode the default payload of a meter's answer to an object read, and the message it carries."""
import importlib.util

from vorn_frame_protocol.generated.vorn_default_request_response import VornDefaultRequestResponse
from vorn_frame_protocol.vendor.kaitaistruct import BytesIO, KaitaiStream

received = bytes.fromhex("600100" "00") + b"SN0123456789"  # object 0x600100 (serial number), read

payload = VornDefaultRequestResponse(len(received), KaitaiStream(BytesIO(received)))
payload._read()
print("default payload", received.hex())
print(f"  object_id = {payload.object_id.hex()}")
print(f"  read_write = {payload.read_write.name}")
print(f"  payload = {payload.payload.hex()}")

if importlib.util.find_spec("vorn_frame_protocol.generated.vorn_message") is None:
    print("  (vorn_message is not installed: the message itself is not decoded)")
else:
    from vorn_frame_protocol.generated.vorn_message import VornMessage

    # Taken as most significant byte first: 60 01 00 is the identifier 0x600100.
    object_id = VornMessage.ObjectIdType(int.from_bytes(payload.object_id, "big"))
    message = VornMessage(len(payload.payload), object_id, KaitaiStream(BytesIO(payload.payload)))
    message._read()
    print(f"  message {object_id.name}: {type(message.message).__qualname__}")
    for name, value in vars(message.message).items():
        if not name.startswith("_"):
            print(f"    {name} = {value!r}")

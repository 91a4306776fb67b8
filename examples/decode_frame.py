"""Render a received frame, from its bytes, as one line of text down to its decoded payload."""
from vorn_frame_protocol.vendor.kaitaistruct import BytesIO, KaitaiStream
from vorn_frame_protocol.vorn_frame import VornFrame

# seq 7, ack, 34 bytes; from device 12:01020304 to 34:0a0b0c0d, control 0x80;
# envelope: 17 bytes follow: format 0x01 (default), object 0x600100 (serial number), read, "SN0123456789"; CRC
received = bytes.fromhex("07" "06" "22" "12" "01020304" "34" "0a0b0c0d" "80" "11"
                         "01" "600100" "00") + b"SN0123456789" + bytes.fromhex("ab01")

frame = VornFrame(KaitaiStream(BytesIO(received)))
frame._read()
print("frame", received.hex())
print(" ", frame)

# A format the envelope does not know shows its message in hex.
received = bytes.fromhex("08" "15" "14" "12" "01020304" "34" "0a0b0c0d" "00" "03" "63" "01ab" "0000")
frame = VornFrame(KaitaiStream(BytesIO(received)))
frame._read()
print("frame", received.hex())
print(" ", frame)

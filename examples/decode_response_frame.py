"""Decode one three-phase interval response frame, as a meter sends it, and write it back."""
from vorn_frame_protocol.generated.vorn_profile_three_phase_intervals_response_frame import (
    VornProfileThreePhaseIntervalsResponseFrame,
)
from vorn_frame_protocol.vendor.kaitaistruct import BytesIO, KaitaiStream

received = bytes.fromhex("8503aabbccdd")  # last block 5, frame 3, four bytes of block data

frame = VornProfileThreePhaseIntervalsResponseFrame(len(received), KaitaiStream(BytesIO(received)))
frame._read()
print("three-phase response frame", received.hex())
for name in ("block_is_last_flag", "block_number", "frame_is_last_flag", "frame_number"):
    print(f"  {name} = {getattr(frame, name)}")
print(f"  frame_data = {frame.frame_data.hex()}")

frame.frame_is_last_flag = True
frame._check()
out = KaitaiStream(BytesIO(bytearray(frame.len_data)))
frame._write__seq(out)
print("  written back as last frame:", out.to_byte_array().hex())

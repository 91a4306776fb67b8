"""Join the data of two three-phase response frames into a block, read it and print its texts."""
from vorn_frame_protocol.generated.vorn_profile_three_phase_intervals_response_block import (
    VornProfileThreePhaseIntervalsResponseBlock,
)
from vorn_frame_protocol.generated.vorn_profile_three_phase_intervals_response_frame import (
    VornProfileThreePhaseIntervalsResponseFrame,
)
from vorn_frame_protocol.vendor.kaitaistruct import BytesIO, KaitaiStream
from vorn_frame_protocol.vorn_profile_three_phase_interval_record_status import (
    vorn_profile_three_phase_interval_record_status_pretty_print,
)
from vorn_frame_protocol.vorn_profile_three_phase_intervals_block_header import (
    vorn_profile_three_phase_intervals_block_header_pretty_print,
)

# Block 1 in two frames (the second marked last): a header of two channels, then two records.
received = [
    bytes.fromhex("0100" "2e1a8c00" "1e" "02" "0a0bff" "010203" "8000" "e8030000"),
    bytes.fromhex("0181" "10270000" "c000" "e9030000" "00000000"),
]

block_data = b""
for message in received:
    frame = VornProfileThreePhaseIntervalsResponseFrame(len(message), KaitaiStream(BytesIO(message)))
    frame._read()
    print(f"frame {frame.frame_number} of block {frame.block_number}: {len(frame.frame_data)} bytes")
    block_data += frame.frame_data

block = VornProfileThreePhaseIntervalsResponseBlock(len(block_data), KaitaiStream(BytesIO(block_data)))
block._read()
block._check()
print(vorn_profile_three_phase_intervals_block_header_pretty_print(block.block_header))
for record in block.intervals:
    print(" ", record.channel_data, vorn_profile_three_phase_interval_record_status_pretty_print(record.status))

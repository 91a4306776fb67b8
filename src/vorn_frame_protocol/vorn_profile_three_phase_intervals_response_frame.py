"""Stand-in for the hand-written three-phase response frame: the generated class, with a text."""
from .generated.vorn_profile_three_phase_intervals_response_frame import (
    VornProfileThreePhaseIntervalsResponseFrame as VornProfileThreePhaseIntervalsResponseFrameGenerated,
)


class VornProfileThreePhaseIntervalsResponseFrame(VornProfileThreePhaseIntervalsResponseFrameGenerated):
    def __str__(self):
        return (f"VornProfileThreePhaseIntervalsResponseFrame(block_number={self.block_number}, "
                f"block_is_last_flag={self.block_is_last_flag}, frame_number={self.frame_number}, "
                f"frame_is_last_flag={self.frame_is_last_flag}, frame_data={self.frame_data.hex()})")

"""Stand-in for the hand-written profile log 2 record module, which lies outside this
package: the generated record with a one-line text of its time stamp, voltage and active
export values."""
from .generated.vorn_profile_log_2_record import VornProfileLog2Record as VornProfileLog2RecordGenerated


class VornProfileLog2Record(VornProfileLog2RecordGenerated):
    def __str__(self) -> str:
        return vorn_profile_log_2_record_pretty_print(self)


def vorn_profile_log_2_record_pretty_print(rec) -> str:
    text = f"VornProfileLog2Record(timestamp={rec.timestamp}, voltage={rec.voltage}, active_export_a={rec.active_export_a}"
    if rec.is_twin_element:
        text += f", active_export_b={rec.active_export_b}"
    return text + ")"

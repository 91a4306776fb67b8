"""Stand-in for the hand-written profile log 1 response: the generated class, with a text."""
from .generated.vorn_profile_log_1_response import VornProfileLog1Response as VornProfileLog1ResponseGenerated


class VornProfileLog1Response(VornProfileLog1ResponseGenerated):
    def __str__(self):
        # Each half hour as timestamp:import_a:import_b.
        records = ", ".join(f"{r.timestamp}:{r.import_a}:{r.import_b}" for r in self.records)
        return f"VornProfileLog1Response(request_timestamp={self.request_timestamp}, records=[{records}])"

"""Stand-in for the hand-written event-log response: the generated class, with a text."""
from .generated.vorn_event_log_response import VornEventLogResponse as VornEventLogResponseGenerated


class VornEventLogResponse(VornEventLogResponseGenerated):
    def __str__(self):
        # Each entry as timestamp:event:set; an event id or a read/write flag with no name shows
        # as its number.
        events = ", ".join(f"{e.timestamp}:{getattr(e.event_id, 'name', e.event_id)}:{e.event_set}"
                           for e in self.events)
        return (f"VornEventLogResponse(object_id={self.object_id.hex()}, "
                f"read_write={getattr(self.read_write, 'name', self.read_write)}, events=[{events}])")

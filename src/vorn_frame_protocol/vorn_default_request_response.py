"""Stand-in for the hand-written default request/response: the generated class, with a text."""
from .generated.vorn_default_request_response import (
    VornDefaultRequestResponse as VornDefaultRequestResponseGenerated,
)


class VornDefaultRequestResponse(VornDefaultRequestResponseGenerated):
    def __str__(self):
        # A read/write flag with no name shows as its number.
        return (f"VornDefaultRequestResponse(object_id={self.object_id.hex()}, "
                f"read_write={getattr(self.read_write, 'name', self.read_write)}, payload={self.payload.hex()})")

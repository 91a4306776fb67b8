"""Stand-in for the hand-written default request/response: the generated class, with a text."""
from .generated.vorn_default_request_response import (
    VornDefaultRequestResponse as VornDefaultRequestResponseGenerated,
)


class VornDefaultRequestResponse(VornDefaultRequestResponseGenerated):
    def __str__(self):
        return (f"VornDefaultRequestResponse(object_id={self.object_id.hex()}, "
                f"read_write={self.read_write.name}, payload={self.payload.hex()})")

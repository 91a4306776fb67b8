"""Helpers shared by the tests."""
import pytest

from vorn_frame_protocol.vendor.kaitaistruct import BytesIO, KaitaiStream


def _stream(data):
    if isinstance(data, int):
        return KaitaiStream(BytesIO(bytearray(data)))
    return KaitaiStream(BytesIO(bytes(data)))


@pytest.fixture
def stream():
    """``stream(b"...")`` reads those bytes; ``stream(n)`` is an output stream of n zero bytes."""
    return _stream

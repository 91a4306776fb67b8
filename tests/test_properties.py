"""Properties of every structure class of the package, over bytes that hypothesis makes up.

Any bytes either read, or raise an ordinary Python exception with the fields read so far
kept; what reads, `_check`s and writes back to the bytes it consumed. The run is short by
default; `VORN_HYPOTHESIS_PROFILE=long` runs many more examples per class."""
import functools
import os

import pytest
from hypothesis import HealthCheck, given, settings
from hypothesis import strategies as st

from structures import parameter_choices, parameters, structure_classes
from vorn_frame_protocol.vendor.kaitaistruct import BytesIO, KaitaiStream, ReadWriteKaitaiStruct

settings.register_profile("ci", max_examples=15, derandomize=True, database=None, deadline=None,
                          suppress_health_check=[HealthCheck.too_slow])
settings.register_profile("long", max_examples=1000, deadline=None,
                          suppress_health_check=[HealthCheck.too_slow])
settings.load_profile(os.environ.get("VORN_HYPOTHESIS_PROFILE", "ci"))

CLASSES = structure_classes()

# Mostly lengths around those of real frames and payloads, sometimes cut very short; and
# runs of small bytes, which most enumerations know, so that their round trips get tested.
BYTES = st.one_of(st.binary(max_size=24), st.binary(min_size=24, max_size=320),
                  st.lists(st.integers(1, 3), min_size=24, max_size=320).map(bytes))

# Enough bytes after the drawn ones for any structure to read to its end.
PADDING = bytes(4096)


@functools.cache
def parameters_of(cls):
    return parameters(cls)


def draw_arguments(draw, cls, data: bytes) -> dict:
    return {name: draw(st.sampled_from(parameter_choices(cls, name, data))) for name in parameters_of(cls)}


def read(cls, arguments: dict, data: bytes):
    """A new object of `cls` over `data`, after `_read`, and the exception the read raised."""
    obj = cls(**arguments, _io=KaitaiStream(BytesIO(data)))
    try:
        obj._read()
    except Exception as error:  # noqa: BLE001: ordinary exceptions are what hostile bytes may give
        assert not isinstance(error, SystemError), error
        return obj, error
    return obj, None


def fields(value):
    """A structure's own fields as plain data, in the order they were set, nested ones too."""
    if isinstance(value, ReadWriteKaitaiStruct):
        return [(key, fields(v)) for key, v in vars(value).items() if not key.startswith("_")]
    if isinstance(value, list):
        return [fields(v) for v in value]
    return value


@pytest.mark.parametrize("cls", [cls for _, cls in CLASSES], ids=[name for name, _ in CLASSES])
@given(data=BYTES, draw=st.data())
def test_any_bytes_read_or_raise_keeping_what_was_read(cls, data, draw):
    arguments = draw_arguments(draw.draw, cls, data)
    obj, error = read(cls, arguments, data)
    if error is None:
        return
    # Read again with bytes to spare: each field the failed read set holds what this read
    # gives it, but the last, which failed part-way.
    whole, _ = read(cls, arguments, data + PADDING)
    kept, complete = fields(obj), fields(whole)
    done = max(len(kept) - 1, 0)
    assert [key for key, _ in kept] == [key for key, _ in complete][:len(kept)]
    assert kept[:done] == complete[:done]


@pytest.mark.parametrize("cls", [cls for _, cls in CLASSES], ids=[name for name, _ in CLASSES])
@given(data=BYTES, draw=st.data())
def test_what_reads_checks_and_writes_back_its_bytes(cls, data, draw):
    arguments = draw_arguments(draw.draw, cls, data)
    obj, error = read(cls, arguments, data)
    if error is not None:
        return
    consumed = obj._io.pos()
    obj._check()
    out = KaitaiStream(BytesIO(bytearray(consumed)))
    try:
        obj._write__seq(out)
    except AttributeError as error:
        # A value outside its enumeration reads as a plain int, and the write takes the
        # member's `.value`: such an object cannot be written back.
        assert str(error) == "'int' object has no attribute 'value'"
        return
    assert out.to_byte_array() == data[:consumed]

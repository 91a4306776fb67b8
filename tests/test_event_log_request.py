import pytest

from conftest import assert_consistency_error, make_stream, written
from vorn_frame_protocol.generated import vorn_event_log_request as module

Request = module.VornEventLogRequest


@pytest.mark.parametrize("hex_bytes, object_id, log_idx", [
    ("01020307", b"\x01\x02\x03", 7),
    ("ffffffff", b"\xff\xff\xff", 255),
])
def test_read_check_and_write_back(hex_bytes, object_id, log_idx):
    request = Request(make_stream(hex_bytes))
    request._read()
    assert (request.object_id, request.log_idx) == (object_id, log_idx)
    request._check()
    assert written(request, 4) == bytes.fromhex(hex_bytes)


def test_read_takes_four_bytes_of_a_longer_stream():
    io = make_stream("010203070809")
    Request(io)._read()
    assert io.pos() == 4


@pytest.mark.parametrize("hex_bytes, fields", [
    ("0102", {}),
    ("010203", {"object_id": b"\x01\x02\x03"}),
])
def test_short_stream_keeps_the_fields_read_before(hex_bytes, fields):
    request = Request(make_stream(hex_bytes))
    with pytest.raises(EOFError):
        request._read()
    assert {k: v for k, v in vars(request).items() if not k.startswith("_")} == fields


@pytest.mark.parametrize("object_id, actual", [(b"\x01\x02", 2), (b"\x01\x02\x03\x04", 4), (b"", 0)])
def test_check_object_id_length(object_id, actual):
    request = Request()
    request.object_id, request.log_idx = object_id, 7
    assert_consistency_error(request._check, "object_id", actual, 3)


def test_log_index_is_neither_checked_nor_limited():
    request = Request()
    request.object_id, request.log_idx = b"\x01\x02\x03", 10
    request._check()
    assert written(request, 4) == bytes.fromhex("0102030a")


def test_write_without_check_takes_object_id_as_it_is():
    request = Request()
    request.object_id, request.log_idx = b"\x01\x02\x03\x04", 9
    request._dirty = False  # written without `_check`, which would refuse the length
    assert written(request, 5) == bytes.fromhex("0102030409")

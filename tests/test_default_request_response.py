import pytest

from conftest import assert_consistency_error, make_stream, traceback_names, written
from vorn_frame_protocol.generated import vorn_default_request_response as module
from vorn_frame_protocol.vendor import kaitaistruct

Default = module.VornDefaultRequestResponse
Flags = Default.ReadWriteFlags
MODULE = "vorn_frame_protocol.generated.vorn_default_request_response"


def read(hex_bytes, len_data):
    payload = Default(len_data, make_stream(hex_bytes))
    payload._read()
    return payload


@pytest.mark.parametrize("hex_bytes, len_data, fields", [
    ("01020300", 4, (b"\x01\x02\x03", Flags.read, b"")),
    ("600100" "01" "534e31323334", 10, (b"\x60\x01\x00", Flags.write, b"SN1234")),
])
def test_read_check_and_write_back(hex_bytes, len_data, fields):
    payload = read(hex_bytes, len_data)
    assert (payload.object_id, payload.read_write, payload.payload) == fields
    payload._check()
    assert written(payload, len_data) == bytes.fromhex(hex_bytes)


def test_read_stops_after_len_data_bytes():
    io = make_stream("01020300aabb")
    payload = Default(5, io)
    payload._read()
    assert payload.payload == b"\xaa" and io.pos() == 5


def test_runtime_from_bytes_puts_the_stream_in_the_first_parameter():
    payload = Default.from_bytes(bytes.fromhex("01020300"))
    assert type(payload.len_data) is kaitaistruct.KaitaiStream and payload._io is None
    with pytest.raises(AttributeError, match="'NoneType' object has no attribute 'read_bytes'"):
        payload._read()


@pytest.mark.parametrize("hex_bytes, len_data, error, fields", [
    ("0102", 4, EOFError, {}),
    ("010203", 4, EOFError, {"object_id": b"\x01\x02\x03"}),
    ("0102030100", 10, EOFError, {"object_id": b"\x01\x02\x03", "read_write": Flags.write}),
    ("01020300", 3, ValueError, {"object_id": b"\x01\x02\x03", "read_write": Flags.read}),
    ("01020300", None, TypeError, {"object_id": b"\x01\x02\x03", "read_write": Flags.read}),
])
def test_failed_read_keeps_the_fields_read_before(hex_bytes, len_data, error, fields):
    payload = Default(len_data, make_stream(hex_bytes))
    with pytest.raises(error) as info:
        payload._read()
    assert {k: v for k, v in vars(payload).items() if not k.startswith("_")} == {"len_data": len_data, **fields}
    assert traceback_names(info)[1] == f"{MODULE}.VornDefaultRequestResponse._read"


@pytest.mark.parametrize("object_id, len_data, payload, attr_id, actual, expected", [
    (b"\x01\x02", 10, b"12345", "object_id", 2, 3),
    (b"\x01\x02\x03\x04", 4, b"", "object_id", 4, 3),
    (b"\x01\x02\x03", 10, b"12345", "payload", 5, 6),
    (b"\x01\x02\x03", 3, b"", "payload", 0, -1),
])
def test_check_lengths(object_id, len_data, payload, attr_id, actual, expected):
    built = Default(len_data)
    built.object_id, built.read_write, built.payload = object_id, 7, payload
    assert_consistency_error(built._check, attr_id, actual, expected)


def test_check_takes_the_payload_before_len_data():
    built = Default(None)
    built.object_id = b"\x01\x02\x03"
    with pytest.raises(AttributeError, match="'payload'"):
        built._check()
    built.payload = b""
    with pytest.raises(TypeError):
        built._check()


def test_check_measures_payload_against_len_data_as_it_is_now():
    payload = read("0102030100", 5)
    payload.len_data = 6
    assert_consistency_error(payload._check, "payload", 1, 2)
    payload.payload = b"ab"
    payload._check()
    assert written(payload, 6) == bytes.fromhex("010203016162")


@pytest.mark.parametrize("flag_byte", [2, 255])
def test_unknown_flag_byte_is_kept_and_stops_the_write(flag_byte):
    payload = read(f"010203{flag_byte:02x}ee", 5)
    assert payload.read_write == flag_byte
    payload._check()
    with pytest.raises(AttributeError):
        written(payload, 5)


def test_plain_integer_flag_fails_the_write_after_object_id():
    payload = read("0102030100", 5)
    payload.read_write = 1
    payload._check()
    out = make_stream("0000000000")
    with pytest.raises(AttributeError):
        payload._write__seq(out)
    assert out.pos() == 3 and out.to_byte_array() == bytes.fromhex("0102030000")


def test_resolve_enum_is_looked_up_before_the_flag_byte_is_read(monkeypatch):
    monkeypatch.setattr(module, "KaitaiStream", type("Stream", (), {}))
    io = make_stream("0102030100")
    with pytest.raises(AttributeError, match="resolve_enum"):
        Default(5, io)._read()
    assert io.pos() == 3


def test_flag_members_are_not_integers():
    assert [(m.name, m.value) for m in Flags] == [("read", 0), ("write", 1)]
    assert Flags.read != 0 and Flags(1) is Flags.write

"""The one-line texts of a data envelope (`vorn_data`) and of a frame (`vorn_frame`)."""
import io
import sys
import types
from types import SimpleNamespace

import pytest

from conftest import assert_consistency_error, assert_no_leak, make_stream, spying, traceback_names, written
from vorn_frame_protocol import vorn_data, vorn_frame
from vorn_frame_protocol.generated.vorn_data import VornData as VornDataGenerated
from vorn_frame_protocol.generated.vorn_frame import VornFrame as VornFrameGenerated
from vorn_frame_protocol.vendor.kaitaistruct import EndOfStreamError
from vorn_frame_protocol.vorn_data import VornData
from vorn_frame_protocol.vorn_frame import VornFrame

RecordFormat = VornDataGenerated.RecordFormat
FORMAT_BYTES = {f.name: f.value for f in RecordFormat}


def envelope_bytes(record_format: int, message: bytes) -> bytes:
    """An envelope: the length of what follows, the format byte, the message."""
    return bytes([1 + len(message), record_format]) + message


def frame_bytes(record_format: int, message: bytes, ack: int = 0x06) -> bytes:
    """A received frame: header, envelope, CRC."""
    header = bytes([7, ack, 18 + len(message), 0x12, 1, 2, 3, 4, 0x34, 0xA, 0xB, 0xC, 0xD, 0x80])
    return header + envelope_bytes(record_format, message) + b"\xab\x01"


def read_frame(data: bytes) -> VornFrame:
    frame = VornFrame(make_stream(data))
    frame._read()
    return frame


def frame_text(length: int, envelope: str) -> str:
    return (f"VornFrame(seq=7, ack_nak_code=ack, len={length}, src=12:01020304, dst=34:0a0b0c0d, "
            f"control=128, data=[{envelope}], crc=ab01)")


EVENTS = bytes.fromhex("78563412" "21" "01") + bytes(54)  # event_power_up at 0x12345678, then nine empty
TIMESTAMP = (24 * 3600).to_bytes(4, "big")  # 2000-01-02 00:00:00 UTC
STATUS = b"\x80\x00"  # valid data
# Four half hours of profile log 1 (time stamp, status, import a, import b), then 20 bytes unread.
LOG_1 = TIMESTAMP + b"".join(
    (k + 1).to_bytes(4, "little") + STATUS + (10 * k).to_bytes(4, "little") + bytes(4) for k in range(4)) + bytes(20)
# Two twin-element half hours of profile log 2: time stamp, status, three values of element a,
# the voltage, three values of element b.
LOG_2 = TIMESTAMP + b"".join(
    t.to_bytes(4, "little") + STATUS + b"".join(v.to_bytes(4, "little") for v in (7 * t, 0, 0, 230, 9 * t, 0, 0))
    for t in (5, 6)) + bytes(8)

RENDERINGS = [
    pytest.param(
        FORMAT_BYTES["default"], bytes.fromhex("600100" "00") + b"SN01",
        "VornData(format=RecordFormat.default, "
        "VornDefaultRequestResponse(object_id=600100, read_write=read, payload=534e3031))", id="default"),
    pytest.param(
        FORMAT_BYTES["event_log"], bytes.fromhex("a00001" "01") + EVENTS,
        "VornData(format=RecordFormat.event_log, VornEventLogResponse(object_id=a00001, read_write=write, "
        "events=[305419896:event_power_up:1" + ", 0:0:0" * 9 + "]))", id="event-log"),
    # A read/write flag with no member shows as its number, as the format does.
    pytest.param(
        FORMAT_BYTES["default"], bytes.fromhex("600100" "02") + b"SN01",
        "VornData(format=RecordFormat.default, "
        "VornDefaultRequestResponse(object_id=600100, read_write=2, payload=534e3031))", id="default-flag-no-member"),
    pytest.param(
        FORMAT_BYTES["event_log"], bytes.fromhex("a00001" "ff") + EVENTS,
        "VornData(format=RecordFormat.event_log, VornEventLogResponse(object_id=a00001, read_write=255, "
        "events=[305419896:event_power_up:1" + ", 0:0:0" * 9 + "]))", id="event-log-flag-no-member"),
    pytest.param(
        FORMAT_BYTES["three_phase_profile_intervals"], bytes.fromhex("8503aabb"),
        "VornData(format=RecordFormat.three_phase_profile_intervals, "
        "VornProfileThreePhaseIntervalsResponseFrame(block_number=5, block_is_last_flag=True, frame_number=3, "
        "frame_is_last_flag=False, frame_data=aabb))", id="three-phase"),
    pytest.param(
        FORMAT_BYTES["profile_log_1"], TIMESTAMP,
        "VornData(format=RecordFormat.profile_log_1, VornProfileLogRequest(timestamp=2000-01-02 00:00:00+00:00, ))",
        id="profile-log-1-request"),
    pytest.param(
        FORMAT_BYTES["profile_log_1"], LOG_1,
        "VornData(format=RecordFormat.profile_log_1, "
        "VornProfileLog1Response(request_timestamp=86400, records=[1:0:0, 2:10:0, 3:20:0, 4:30:0]))",
        id="profile-log-1-response"),
    pytest.param(
        FORMAT_BYTES["profile_log_2"], TIMESTAMP,
        "VornData(format=RecordFormat.profile_log_2, VornProfileLogRequest(timestamp=2000-01-02 00:00:00+00:00, ))",
        id="profile-log-2-request"),
    pytest.param(
        FORMAT_BYTES["profile_log_2"], LOG_2,
        "VornData(format=RecordFormat.profile_log_2, VornProfileLog2Response(records="
        "VornProfileLog2Record(timestamp=5, voltage=230, active_export_a=35, active_export_b=45), "
        "VornProfileLog2Record(timestamp=6, voltage=230, active_export_a=42, active_export_b=54)))",
        id="profile-log-2-response"),
    pytest.param(0x07, bytes.fromhex("01ab"), "VornData(format=7, raw_hex=01ab)", id="no-member"),
    pytest.param(0x07, b"", "VornData(format=7, raw_hex=)", id="no-member-empty"),
]


@pytest.mark.parametrize("record_format, message, envelope", RENDERINGS)
def test_frame_renders_down_to_its_payload(record_format, message, envelope):
    frame = read_frame(frame_bytes(record_format, message))
    before = vars(frame.data).copy()
    text = str(frame)
    assert text == frame_text(18 + len(message), envelope)
    assert str(frame) == text and vars(frame.data) == before
    # The envelope's text is the same whether the frame, the envelope class or any object carries it.
    plain = SimpleNamespace(format=frame.data.format, len_data=frame.data.len_data, message=message)
    assert VornData.__str__(plain) == envelope


def test_envelope_classes_render_alike():
    message = bytes.fromhex("8503aabb")
    generated = VornDataGenerated(make_stream(envelope_bytes(0x14, message)))
    generated._read()
    hand_written = VornData(make_stream(envelope_bytes(0x14, message)))
    hand_written._read()
    frame = read_frame(frame_bytes(0x14, message))
    expected = str(frame)
    frame.data = generated
    assert str(frame) == expected
    assert str(hand_written) == VornData.__str__(generated) == expected[expected.index("[") + 1:expected.rindex("]")]


@pytest.mark.parametrize("record_format", ["default", "event_log", "three_phase_profile_intervals", 9])
def test_len_data_is_read_only_for_the_profile_logs(record_format):
    # The default payload and the three-phase frame are given the message's length; there is no len_data.
    log = []

    class Recorder:
        def __init__(self, *args):
            log.append(args[:-1])

        def _read(self):
            pass

        def __str__(self):
            return "payload"

    envelope = SimpleNamespace(format=getattr(RecordFormat, str(record_format), record_format), message=b"\x01\x02\x03")
    with pytest.MonkeyPatch.context() as patch:
        for name in ("VornDefaultRequestResponse", "VornEventLogResponse", "VornProfileThreePhaseIntervalsResponseFrame"):
            patch.setattr(vorn_data, name, Recorder)
        text = VornData.__str__(envelope)
    if record_format == 9:
        assert (text, log) == ("VornData(format=9, raw_hex=010203)", [])
    else:
        assert text == f"VornData(format={envelope.format}, payload)"
        assert log == [() if record_format == "event_log" else (3,)]


def test_decoder_gets_a_new_stream_over_the_message_and_is_read_then_kept_until_the_text_is_made():
    events = []

    class Recorder:
        def __init__(self, length, stream):
            self.length, self.stream = length, stream

        def _read(self):
            events.append(("read", self.length, self.stream.read_bytes_full()))
            return "ignored"

        def __str__(self):
            events.append("str")
            return "payload"

        def __del__(self):
            events.append("released")

    class Envelope:
        message = b"\xaa\xbb"

        @property
        def format(self):
            events.append("format")
            return RecordFormat.default

    with pytest.MonkeyPatch.context() as patch:
        patch.setattr(vorn_data, "VornDefaultRequestResponse", Recorder)
        assert VornData.__str__(Envelope()) == "VornData(format=RecordFormat.default, payload)"
    assert events == ["format", ("read", 2, b"\xaa\xbb"), "str", "format", "released"]


def test_formats_are_tested_in_order_and_looked_up_at_each_test():
    log = []

    class Formats:
        def __getattr__(self, name):
            log.append(name)
            return name

    class Generated:
        RecordFormat = Formats()

    envelope = SimpleNamespace(format="no such format", message=b"\x01")
    with pytest.MonkeyPatch.context() as patch:
        patch.setattr(vorn_data, "VornDataGenerated", Generated)
        assert VornData.__str__(envelope) == "VornData(format=no such format, raw_hex=01)"
        assert log == ["default", "event_log", "profile_log_1", "profile_log_2", "three_phase_profile_intervals"]
        log.clear()
        envelope.format = "event_log"
        with pytest.raises(EndOfStreamError):  # the event-log decoder runs out of message
            VornData.__str__(envelope)
        assert log == ["default", "event_log"]


PROFILE_LOG = [
    pytest.param("profile_log_1", 5, "vorn_profile_log_request", id="1-request"),
    pytest.param("profile_log_1", 6, "vorn_profile_log_1_response", id="1-response"),
    pytest.param("profile_log_2", 5, "vorn_profile_log_request", id="2-request"),
    pytest.param("profile_log_2", 6, "vorn_profile_log_2_response", id="2-response"),
]


@pytest.mark.parametrize("record_format, len_data, module", PROFILE_LOG)
def test_profile_log_decoder_is_imported_at_each_rendering(monkeypatch, record_format, len_data, module):
    # A decoder that cannot be imported fails only its own branch, each time it runs.
    full_name = f"vorn_frame_protocol.{module}"
    names = list(vars(vorn_data))
    envelope = SimpleNamespace(format=RecordFormat[record_format], len_data=len_data, message=bytes(4))
    monkeypatch.setitem(sys.modules, full_name, None)
    with pytest.raises(ImportError):
        VornData.__str__(envelope)
    monkeypatch.setitem(sys.modules, full_name, types.ModuleType(full_name))
    with pytest.raises(ImportError, match="^cannot import name Vorn"):
        VornData.__str__(envelope)
    assert VornData.__str__(SimpleNamespace(format=7, message=b"")) == "VornData(format=7, raw_hex=)"

    calls = []

    class Decoder:
        def __init__(self, *args, **kwargs):
            calls.append((args[:-1] if not kwargs else args, sorted(kwargs)))

        def _read(self):
            pass

        def __str__(self):
            return "decoded"

    stand_in = types.ModuleType(full_name)
    setattr(stand_in, {"vorn_profile_log_request": "VornProfileLogRequest",
                       "vorn_profile_log_1_response": "VornProfileLog1Response",
                       "vorn_profile_log_2_response": "VornProfileLog2Response"}[module], Decoder)
    monkeypatch.setitem(sys.modules, full_name, stand_in)
    assert VornData.__str__(envelope) == f"VornData(format=RecordFormat.{record_format}, decoded)"
    twin = module == "vorn_profile_log_2_response"
    assert calls == [((True,), ["_io"]) if twin else ((), [])]
    assert list(vars(vorn_data)) == names
    monkeypatch.setitem(sys.modules, full_name, None)
    with pytest.raises(ImportError):
        VornData.__str__(envelope)


SHORT = "requested 4 bytes, but only 2 bytes available"


@pytest.mark.parametrize("envelope, error, text", [
    (SimpleNamespace(message=b""), AttributeError, "'types.SimpleNamespace' object has no attribute 'format'"),
    (SimpleNamespace(format=RecordFormat.profile_log_1, message=b""), AttributeError,
     "'types.SimpleNamespace' object has no attribute 'len_data'"),
    (SimpleNamespace(format=RecordFormat.profile_log_2, len_data="6", message=b""), TypeError,
     "'>' not supported between instances of 'str' and 'int'"),
    (SimpleNamespace(format=RecordFormat.default), AttributeError,
     "'types.SimpleNamespace' object has no attribute 'message'"),
    (SimpleNamespace(format=RecordFormat.default, message=5), TypeError, "object of type 'int' has no len()"),
    (SimpleNamespace(format=RecordFormat.event_log, message="text"), TypeError,
     "a bytes-like object is required, not 'str'"),
    (SimpleNamespace(format=0, message=5), AttributeError, "'int' object has no attribute 'hex'"),
    (SimpleNamespace(format=RecordFormat.three_phase_profile_intervals, message=b"\x85"), EndOfStreamError,
     "requested 1 bytes, but only 0 bytes available"),
    (SimpleNamespace(format=RecordFormat.default, message=b"\x60\x01"), EndOfStreamError,
     "requested 3 bytes, but only 2 bytes available"),
])
def test_errors_propagate_unchanged(envelope, error, text):
    with pytest.raises(error) as info:
        VornData.__str__(envelope)
    assert str(info.value) == text
    assert "vorn_frame_protocol.vorn_data.VornData.__str__" in traceback_names(info)


def test_errors_of_the_format_test_and_of_the_payload_text_propagate():
    class Failing:
        def __eq__(self, other):
            raise LookupError("compared")

    with pytest.raises(LookupError, match="compared"):
        VornData.__str__(SimpleNamespace(format=Failing(), message=b""))

    class NoText:
        def __init__(self, length, stream):
            pass

        def _read(self):
            pass

        def __str__(self):
            return 42

    with pytest.MonkeyPatch.context() as patch:
        patch.setattr(vorn_data, "VornDefaultRequestResponse", NoText)
        with pytest.raises(TypeError, match=r"^__str__ returned non-string \(type int\)$"):
            VornData.__str__(SimpleNamespace(format=RecordFormat.default, message=b""))


def frame_fields(**changes):
    fields = dict(seq_num=0, ack_nak_code=VornFrameGenerated.AckNakCode.nak, frame_length=18,
                  source_device_type=b"", source_address=b"\x01\x02\x03\x04", destination_device_type=b"\x0f",
                  destination_address=b"", control=255,
                  data=SimpleNamespace(format=0x63, message=b"\xff"), crc16=b"\xab\x01")
    fields.update(changes)
    return fields


def test_frame_text_from_its_fields():
    # Any object with the ten fields renders; empty byte fields leave their place empty.
    text = VornFrame.__str__(SimpleNamespace(**frame_fields()))
    assert text == ("VornFrame(seq=0, ack_nak_code=nak, len=18, src=:01020304, dst=0f:, control=255, "
                    "data=[VornData(format=99, raw_hex=ff)], crc=ab01)")
    assert len(text) == 75 + len("0nak18" "01020304" "0f" "255" "VornData(format=99, raw_hex=ff)" "ab01")


def test_frame_fields_are_read_in_the_order_of_the_text():
    log = []
    frame = spying(VornFrame, log, "frame")()
    for name, value in frame_fields().items():
        object.__setattr__(frame, name, value)
    log.clear()
    str(frame)
    assert log == [f"frame.{name}" for name in frame_fields()]


@pytest.mark.parametrize("changes, error, text", [
    ({"ack_nak_code": 6}, AttributeError, "'int' object has no attribute 'name'"),
    ({"source_address": 0x01020304}, AttributeError, "'int' object has no attribute 'hex'"),
    ({"data": SimpleNamespace(format=RecordFormat.default, message=b"")}, EndOfStreamError,
     "requested 3 bytes, but only 0 bytes available"),
])
def test_frame_errors_propagate_and_stop_the_text(changes, error, text):
    fields = frame_fields(**changes)
    read = []

    class Frame(SimpleNamespace):
        def __getattribute__(self, name):
            read.append(name)
            return super().__getattribute__(name)

    with pytest.raises(error) as info:
        VornFrame.__str__(Frame(**fields))
    assert str(info.value) == text
    assert "crc16" not in read
    assert "vorn_frame_protocol.vorn_frame.VornFrame.__str__" in traceback_names(info)


def test_frame_not_read_yet():
    with pytest.raises(AttributeError, match="'VornFrame' object has no attribute 'seq_num'"):
        str(VornFrame(make_stream(b"")))


def test_runtime_constructors_give_a_frame_not_yet_read(tmp_path):
    data = frame_bytes(FORMAT_BYTES["default"], bytes.fromhex("600100" "00") + b"SN01")
    path = tmp_path / "frame.bin"
    path.write_bytes(data)
    with VornFrame.from_file(path) as from_file:
        for frame in (VornFrame.from_bytes(data), VornFrame.from_io(io.BytesIO(data)), from_file):
            assert type(frame) is VornFrame and frame._io.pos() == 0
            with pytest.raises(AttributeError, match="'VornFrame' object has no attribute 'seq_num'"):
                str(frame)
            frame._read()
            assert str(frame) == str(read_frame(data))
    assert from_file._io._io.closed


def test_frame_looks_up_the_envelope_text_at_each_call(monkeypatch):
    class Other:
        def __str__(self):
            return f"other {self.message.hex()}"

    fields = SimpleNamespace(**frame_fields())
    monkeypatch.setattr(vorn_frame, "VornData", Other)
    assert "data=[other ff]" in VornFrame.__str__(fields)


@pytest.mark.parametrize("function, module, qualname, annotations", [
    (VornData.__str__, "vorn_frame_protocol.vorn_data", "VornData.__str__",
     {"self": "VornDataGenerated", "return": "str"}),
    (VornFrame.__str__, "vorn_frame_protocol.vorn_frame", "VornFrame.__str__", {"return": "str"}),
])
def test_str_functions(function, module, qualname, annotations):
    assert (function.__name__, function.__qualname__, function.__module__) == ("__str__", qualname, module)
    assert (function.__doc__, function.__defaults__, function.__annotations__) == (None, None, annotations)
    envelope = SimpleNamespace(format=1.5, message=b"", **frame_fields())
    assert function(self=envelope) == function(envelope)
    for call, message in [
        (lambda: function(), "__str__() takes exactly 1 positional argument (0 given)"),
        (lambda: function(envelope, envelope), "__str__() takes exactly 1 positional argument (2 given)"),
        (lambda: function(envelope, frame=envelope), "__str__() got an unexpected keyword argument 'frame'"),
    ]:
        with pytest.raises(TypeError) as info:
            call()
        assert str(info.value) == message


@pytest.mark.parametrize("module, names, cls, base", [
    (vorn_data, ["VornDataGenerated", "VornProfileThreePhaseIntervalsResponseFrame", "VornDefaultRequestResponse",
                 "VornEventLogResponse", "BytesIO", "KaitaiStream", "VornData", "__test__"], VornData, VornDataGenerated),
    (vorn_frame, ["VornData", "VornFrameGenerated", "VornFrame", "__test__"], VornFrame, VornFrameGenerated),
])
def test_module_namespace_and_classes(module, names, cls, base):
    bound = list(vars(module))
    assert bound[bound.index("__builtins__") + 1:] == names
    assert module.__doc__ is None and module.__test__ == {}
    assert cls.__bases__ == (base,) and type(cls) is type(base)
    assert (cls.__module__, cls.__qualname__, cls.__doc__) == (module.__name__, cls.__name__, None)
    assert [k for k in vars(cls) if k != "__doc__"] == ["__module__", "__str__"]
    assert vorn_frame.VornData is VornData


def test_stand_in_frame_reads_checks_and_writes():
    data = frame_bytes(FORMAT_BYTES["default"], bytes.fromhex("600100" "00") + b"SN01")
    frame = VornFrameGenerated(make_stream(data))
    frame._read()
    assert type(frame.data) is VornDataGenerated and (frame.data.len_data, frame.data._parent) == (9, None)
    frame._check()
    assert written(frame, len(data)) == data
    frame.data.message = b""
    assert_consistency_error(frame.data._check, "message", 0, 8)
    frame.crc16 = b"\x01"
    assert_consistency_error(frame._check, "crc16", 1, 2)


def test_rendering_does_not_leak():
    frames = [read_frame(frame_bytes(record_format, message)) for record_format, message, _ in
              (p.values for p in RENDERINGS)]
    assert_no_leak(lambda: [str(f) for f in frames])
    failing = SimpleNamespace(format=RecordFormat.default, message=b"\x60")

    def fail():
        with pytest.raises(EndOfStreamError):
            VornData.__str__(failing)

    assert_no_leak(fail)

import pytest

from conftest import (assert_consistency_error, assert_no_leak, in_a_row, make_stream, spying,
                      traceback_names, written)
from vorn_frame_protocol.generated import vorn_profile_three_phase_intervals_response_frame as module
from vorn_frame_protocol.vendor.kaitaistruct import BytesIO, KaitaiStream

Frame = module.VornProfileThreePhaseIntervalsResponseFrame
MODULE = "vorn_frame_protocol.generated.vorn_profile_three_phase_intervals_response_frame"
FIELDS = ("block_is_last_flag", "block_number", "frame_is_last_flag", "frame_number", "frame_data")


def read(hex_bytes, len_data):
    frame = Frame(len_data, make_stream(hex_bytes))
    frame._read()
    return frame


@pytest.mark.parametrize("hex_bytes, len_data, fields", [
    ("8503aabb", 4, (True, 5, False, 3, b"\xaa\xbb")),
    ("7fff", 2, (False, 127, True, 127, b"")),
    ("1400", 2, (False, 20, False, 0, b"")),
])
def test_read_check_and_write_back(hex_bytes, len_data, fields):
    frame = read(hex_bytes, len_data)
    assert tuple(getattr(frame, name) for name in FIELDS) == fields
    assert type(frame.block_is_last_flag) is bool and type(frame.block_number) is int
    frame._check()
    assert written(frame, len_data) == bytes.fromhex(hex_bytes)


def test_read_consumes_len_data_bytes_only():
    io = make_stream("8503aabbccdd")
    frame = Frame(4, io)
    frame._read()
    assert frame.frame_data == b"\xaa\xbb" and io.pos() == 4


def test_constructor_links_and_root_rule():
    frame = Frame(4)
    assert (frame._io, frame._parent, frame._root, frame.len_data) == (None, None, frame, 4)
    assert not any(hasattr(frame, name) for name in FIELDS)
    for falsy in (0, [], "", None):
        built = Frame(4, None, None, falsy)
        assert built._root is built
    parent, root = object(), object()
    built = Frame(len_data=4, _io=None, _parent=parent, _root=root)
    assert (built._parent, built._root) == (parent, root)


@pytest.mark.parametrize("len_data, frame_data, actual, expected", [
    (1, b"", 0, -1),
    (4, b"abc", 3, 2),
    (2, b"x", 1, 0),
])
def test_check_length_of_frame_data(len_data, frame_data, actual, expected):
    frame = Frame(len_data)
    frame.frame_data = frame_data
    assert_consistency_error(frame._check, "frame_data", actual, expected)


def build(**fields):
    frame = Frame(fields.pop("len_data", 4))
    values = dict(block_is_last_flag=True, block_number=5, frame_is_last_flag=False,
                  frame_number=3, frame_data=b"\xaa\xbb")
    values.update(fields)
    for name, value in values.items():
        setattr(frame, name, value)
    frame._check()
    return frame


@pytest.mark.parametrize("flag, byte0", [
    (True, 0x85), (False, 0x05), (1, 0x85), (0, 0x05), (1.0, 0x85),
])
def test_flags_are_written_through_int(flag, byte0):
    assert written(build(block_is_last_flag=flag), 4)[0] == byte0


def test_write_takes_frame_data_as_it_is():
    frame = build()
    frame.frame_data = b"abc"
    frame._dirty = False  # written without `_check`, which would refuse the length
    assert written(frame, 5) == bytes.fromhex("8503616263")


@pytest.mark.parametrize("field, value", [("block_number", 128), ("frame_number", -1)])
def test_numbers_go_to_the_stream_unchecked(field, value):
    frame = build(**{field: value})
    assert written(frame, 4) == written(build(**{field: value & 0x7F}), 4)


def test_checked_object_can_be_written_after_read_and_after_build():
    frame = read("8503aabb", 4)
    assert written(frame, 4) == bytes.fromhex("8503aabb")
    frame.frame_number = 4
    frame._check()
    assert written(frame, 4) == bytes.fromhex("8504aabb")


@pytest.mark.parametrize("setup, error", [
    (lambda f: delattr(f, "frame_number"), AttributeError),
    (lambda f: setattr(f, "frame_is_last_flag", None), TypeError),
])
def test_write_fails_at_the_field_after_writing_those_before(setup, error):
    frame = build()
    setup(frame)
    frame._dirty = False
    with pytest.raises(error) as info:
        written(frame, 4)
    assert traceback_names(info)[-1] == f"{MODULE}.{Frame.__name__}._write__seq"


def test_stream_method_is_looked_up_before_its_arguments():
    log = []
    frame = spying(Frame, log, "self")(4, spying(KaitaiStream, log, "io")(BytesIO(bytes.fromhex("8503aabb"))))
    frame._read()
    assert in_a_row(log, ["io.read_bytes", "self.len_data"])
    log.clear()
    frame._write__seq(spying(KaitaiStream, log, "io")(BytesIO(bytearray(4))))
    assert in_a_row(log, ["self._io", "io.write_bits_int_be", "self.block_is_last_flag"])


def test_short_stream_leaves_header_fields_set():
    frame = Frame(6, make_stream("8503aa"))
    with pytest.raises(EOFError):
        frame._read()
    assert (frame.block_number, frame.frame_number) == (5, 3)
    assert not hasattr(frame, "frame_data")


def test_len_data_without_subtraction_fails_after_header():
    frame = Frame(None, make_stream("8503"))
    with pytest.raises(TypeError) as info:
        frame._read()
    assert frame.frame_number == 3 and not hasattr(frame, "frame_data")
    assert traceback_names(info)[-1] == f"{MODULE}.{Frame.__name__}._read"


def test_check_without_length():
    frame = Frame(4)
    with pytest.raises(AttributeError):
        frame._check()
    frame.frame_data = None
    with pytest.raises(TypeError):
        frame._check()


def test_root_truth_test_error_propagates_after_links():
    class Bad:
        def __bool__(self):
            raise ValueError("no truth")
    frame = Frame.__new__(Frame)
    with pytest.raises(ValueError) as info:
        frame.__init__(4, "io", "parent", Bad())
    assert (frame._io, frame._parent) == ("io", "parent")
    assert traceback_names(info)[-2:] == [f"{MODULE}.{Frame.__name__}.__init__", "__bool__"]


def test_class_and_functions():
    assert Frame.__module__ == MODULE and Frame.__qualname__ == Frame.__name__
    assert Frame.__doc__.startswith("Three phase intervals are requested from meters by a profile request.\n    ")
    assert Frame.__doc__.endswith("in the vorn_data record.\n    ")
    assert list(k for k in vars(Frame) if not k.startswith("__") or k == "__init__") == [
        "__init__", "_read", "_fetch_instances", "_write__seq", "_check"]
    defaults = {"__init__": (None, None, None), "_read": None, "_fetch_instances": None,
                "_write__seq": (None,), "_check": None}
    for name, default in defaults.items():
        function = vars(Frame)[name]
        assert (function.__name__, function.__qualname__, function.__module__, function.__doc__) == (
            name, f"{Frame.__name__}.{name}", MODULE, None)
        assert function.__defaults__ == default
    frame = Frame(4)
    assert frame._read.__self__ is frame and frame._read.__func__ is vars(Frame)["_read"]
    assert Frame(4)._fetch_instances() is None
    assert module.__doc__ is None and module.__test__ == {}


COUNT = "{}() takes {} {} positional argument{} ({} given)"


@pytest.mark.parametrize("call, message", [
    (lambda: Frame(), COUNT.format("__init__", "at least", 2, "s", 1)),
    (lambda: Frame(1, 2, 3, 4, 5), COUNT.format("__init__", "at most", 5, "s", 6)),
    (lambda: Frame(_io=None), COUNT.format("__init__", "at least", 2, "s", 1)),
    (lambda: Frame.__init__(len_data=4), COUNT.format("__init__", "at least", 2, "s", 0)),
    (lambda: Frame(4)._read(1), COUNT.format("_read", "exactly", 1, "", 2)),
    (lambda: Frame(4)._write__seq(1, 2), COUNT.format("_write__seq", "at most", 2, "s", 3)),
    (lambda: Frame._write__seq(), COUNT.format("_write__seq", "at least", 1, "", 0)),
    (lambda: Frame(4, len_data=4), "__init__() got multiple values for keyword argument 'len_data'"),
    (lambda: Frame(4)._check(x=1), "_check() got an unexpected keyword argument 'x'"),
    (lambda: Frame(4)._check(**{"self": 1}), "_check() got multiple values for keyword argument 'self'"),
])
def test_argument_rules(call, message):
    with pytest.raises(TypeError) as info:
        call()
    assert str(info.value) == message
    assert traceback_names(info)[-1] == f"{MODULE}.{Frame.__name__}.{message.split('(')[0]}"


def test_keywords_are_accepted_for_every_parameter():
    frame = Frame(len_data=2, _io=make_stream("7fff"))
    Frame._read(self=frame)
    Frame._check(self=frame)
    out = make_stream("0000")
    Frame._write__seq(self=frame, io=out)
    assert out.to_byte_array() == b"\x7f\xff"


def test_methods_find_module_names_at_call_time(monkeypatch):
    frame = build()
    monkeypatch.delattr(module, "kaitaistruct")
    frame.frame_data = b""
    with pytest.raises(NameError, match="^name 'kaitaistruct' is not defined$"):
        frame._check()
    monkeypatch.delitem(vars(module), Frame.__name__)
    with pytest.raises(NameError, match=f"^name '{Frame.__name__}' is not defined$"):
        frame._write__seq(make_stream("00000000"))


def test_no_leaks_over_read_check_write():
    data = bytes.fromhex("8503") + bytes(64)

    def round_trip():
        frame = Frame(66, make_stream(data))
        frame._read()
        frame._fetch_instances()
        frame._check()
        written(frame, 66)
        try:
            Frame(4)._check()
        except AttributeError:
            pass
    assert_no_leak(round_trip)

"""`_write__seq` hands `io` to the next `_write__seq` along the object's method order, as `super` does."""
import subprocess
import sys
import textwrap

import pytest

from conftest import Colliding, make_stream
from vorn_frame_protocol.generated.vorn_event_log_request import VornEventLogRequest as Request
from vorn_frame_protocol.vendor.kaitaistruct import ReadWriteKaitaiStruct

calls = []


def plain(self, io):
    calls.append(("plain", type(self).__name__, io))


@pytest.mark.parametrize("base_write, call", [
    (plain, ("plain", "Sub", "io")),
    (staticmethod(lambda io: calls.append(("static", io))), ("static", "io")),
    (classmethod(lambda cls, io: calls.append(("class", cls.__name__, io))), ("class", "Sub", "io")),
])
def test_next_write_in_method_order_is_called(base_write, call):
    Mixin = type("Mixin", (ReadWriteKaitaiStruct,), {"_write__seq": base_write})
    Sub = type("Sub", (Request, Mixin), {})
    own = make_stream("00000000")
    sub = Sub(own)
    sub.object_id, sub.log_idx = b"abc", 1
    calls.clear()
    sub._write__seq("io")  # the mixin keeps the object's own stream: the fields go there
    assert calls == [call] and own.to_byte_array() == b"abc\x01"


@pytest.mark.filterwarnings("ignore:non-string key:RuntimeWarning")
def test_a_key_that_runs_code_in_the_next_class_dict_runs_it_as_often_as_super_does():
    """A class dict along the way holds a key that is not a string, with the hash of `_write__seq`
    and equal to nothing, ahead of a `_write__seq` that is not a plain function: the look-up
    compares with it as often as `super`'s does (once or more, as the probes of the hash table meet
    it), not once more besides."""
    compared = []
    key = Colliding("_write__seq", lambda: compared.append(True))
    Mixin = type("Mixin", (ReadWriteKaitaiStruct,),
                 {key: None, "_write__seq": staticmethod(lambda io: calls.append(("static", io)))})
    key.armed = True
    Sub = type("Sub", (Request, Mixin), {})
    sub = Sub(make_stream("00000000"))
    sub.object_id, sub.log_idx = b"abc", 1
    super(Request, sub)._write__seq("io")
    expected = len(compared)
    compared.clear()
    sub._write__seq("io")
    assert expected >= 1 and len(compared) == expected


@pytest.mark.parametrize("obj", [object(), Request])
def test_objects_that_super_refuses_fail_the_same_way(obj):
    with pytest.raises(TypeError) as info:
        Request._write__seq(obj, None)
    with pytest.raises(TypeError) as expected:
        super(Request, obj)._write__seq(None)
    assert str(info.value) == str(expected.value)


# Each set-up takes the `super` that builtins holds at that moment; `_write__seq` calls that one.
REPLACED_SUPER = textwrap.dedent("""
    import builtins, importlib
    from vorn_frame_protocol.vendor import kaitaistruct
    name = "vorn_frame_protocol.generated.vorn_event_log_request"
    real, calls = builtins.super, []

    class Recording(real):
        def __new__(cls, *args):
            calls.append(getattr(args[0], "__name__", None) if args else None)
            return real.__new__(cls)

    kaitaistruct.API_VERSION = (0, 8)
    try:
        importlib.import_module(name)
    except Exception:
        pass
    kaitaistruct.API_VERSION = (0, 9)
    builtins.super = Recording
    try:
        Request = importlib.import_module(name).VornEventLogRequest
    finally:
        builtins.super = real
    request = Request()
    request.object_id, request.log_idx = b"abc", 1
    request._check()
    request._write__seq(kaitaistruct.KaitaiStream(kaitaistruct.BytesIO(bytearray(4))))
    print([c for c in calls if c])
""")


def test_the_super_taken_at_set_up_is_called():
    run = subprocess.run([sys.executable, "-c", REPLACED_SUPER], capture_output=True, text=True, check=True)
    assert run.stdout.splitlines() == ["['VornEventLogRequest']"]

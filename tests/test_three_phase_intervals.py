"""Three-phase interval request, interval record and response block."""
import enum

import pytest

from conftest import assert_consistency_error, assert_no_leak, make_stream, spying, traceback_names, written
from vorn_frame_protocol.generated import vorn_profile_three_phase_interval_record as record_module
from vorn_frame_protocol.generated import vorn_profile_three_phase_interval_record_status as status_module
from vorn_frame_protocol.generated import vorn_profile_three_phase_intervals_block_header as header_module
from vorn_frame_protocol.generated import vorn_profile_three_phase_intervals_request as request_module
from vorn_frame_protocol.generated import vorn_profile_three_phase_intervals_response_block as block_module
from vorn_frame_protocol.generated.vorn_profile_three_phase_intervals_response_frame import (
    VornProfileThreePhaseIntervalsResponseFrame as Frame)
from vorn_frame_protocol.vendor import kaitaistruct

Request = request_module.VornProfileThreePhaseIntervalsRequest
Record = record_module.VornProfileThreePhaseIntervalRecord
Block = block_module.VornProfileThreePhaseIntervalsResponseBlock
Header = header_module.VornProfileThreePhaseIntervalsBlockHeader
Status = status_module.VornProfileThreePhaseIntervalRecordStatus
RUNTIME = ["kaitaistruct", "ReadWriteKaitaiStruct", "KaitaiStream", "BytesIO"]

# A header of two channels (start 0x2E1A8C00, 30-minute intervals), then three records.
HEADER = "2e1a8c00" "1e" "02" "0a0bff" "010203"
RECORDS = ["8000" "01020000" "ffffffff", "c080" "00000000" "2a000000", "0000" "ffffffff" "00000001"]
BLOCK = bytes.fromhex(HEADER + "".join(RECORDS))


def read(cls, data, *params):
    obj = cls(*params, make_stream(data))
    obj._read()
    return obj


def status(hex_bytes="8000"):
    return read(Status, hex_bytes)


# --- request ---------------------------------------------------------------------------

@pytest.mark.parametrize("hex_bytes, number", [
    ("00" "00000001" "ffffffff" "00000000", Request.ProfileNumber.profile_0),
    ("01" "12345678" "9abcdef0" "deadbeef", Request.ProfileNumber.profile_1),
    ("ff" "00000000" "00000000" "01020304", Request.ProfileNumber.reset),
    ("07" "00000000" "00000000" "00000000", 7),  # no member: the byte as it is
])
def test_request_round_trip(hex_bytes, number):
    data = bytes.fromhex(hex_bytes)
    request = read(Request, data + b"extra")
    assert request.profile_number == number and type(request.profile_number) is type(number)
    assert (request.start_time, request.end_time, request.trailing_fixed) == (
        int.from_bytes(data[1:5]), int.from_bytes(data[5:9]), data[9:])
    assert request._io.pos() == 13
    request._check()
    if isinstance(number, enum.Enum):
        assert written(request, 13) == data


def test_request_built_checked_and_written():
    request = Request()
    request.profile_number = Request.ProfileNumber.reset
    request.start_time, request.end_time, request.trailing_fixed = 0x01020304, 0xA0B0C0D0, b"\0\0\0\x01"
    request._check()
    assert written(request, 13) == bytes.fromhex("ff01020304a0b0c0d000000001")
    for trailing, actual in ((b"abc", 3), (b"abcde", 5)):
        request.trailing_fixed = trailing
        assert_consistency_error(request._check, "trailing_fixed", actual, 4)


def test_profile_number_is_a_plain_enum():
    numbers = Request.ProfileNumber
    assert [(m.name, m.value) for m in numbers] == [("profile_0", 0), ("profile_1", 1), ("reset", 255)]
    assert numbers.__bases__ == (enum.Enum,) and numbers.reset != 255
    assert numbers.__qualname__ == "VornProfileThreePhaseIntervalsRequest.ProfileNumber"


@pytest.mark.parametrize("module, names", [
    (request_module, [*RUNTIME, "Enum", "VornProfileThreePhaseIntervalsRequest", "__test__"]),
    (record_module, [*RUNTIME, "vorn_profile_three_phase_interval_record_status",
                     "VornProfileThreePhaseIntervalRecord", "__test__"]),
    (block_module, [*RUNTIME, "vorn_profile_three_phase_interval_record",
                    "vorn_profile_three_phase_intervals_block_header", "VornProfileThreePhaseIntervalsResponseBlock",
                    "__test__"]),
])
def test_module_namespace(module, names):
    bound = list(vars(module))
    assert bound[bound.index("__builtins__") + 1:] == names
    assert module.__test__ == {}


def test_doc_strings():
    assert Request.__doc__.startswith("Define the request for three phase intervals profile.\n    \n    NOTE:")
    assert Request.__doc__.endswith("\n    See vorn_data.ksy\n    ")
    assert Record.__doc__.startswith(
        "Three phase profile interval logs are a special type of message in the VORN.\n")
    assert Record.__doc__.endswith("\n    See vorn_profile_three_phase_intervals_block_header.ksy\n    ")
    assert Block.__doc__ == (
        "Three phase intervals are requested from meters by a profile request.\n"
        "    Responses are returned over a number of frames (messages).\n"
        "    A block is made up of the data portion of multiple frames concatenated \n"
        "    together plus a block header.\n"
        "    This file defines the shape of a block.\n    ")


COUNT = "{}() takes {} {} positional argument{} ({} given)"


@pytest.mark.parametrize("call, message", [
    (lambda: Record(), COUNT.format("__init__", "at least", 2, "s", 1)),
    (lambda: Block(1, 2, 3, 4, 5), COUNT.format("__init__", "at most", 5, "s", 6)),
    (lambda: Request(1, 2, 3, 4), COUNT.format("__init__", "at most", 4, "s", 5)),
    (lambda: Block(len_data=1, _root=None, extra=2), "__init__() got an unexpected keyword argument 'extra'"),
    (lambda: Record(1)._write__seq(1, 2), COUNT.format("_write__seq", "at most", 2, "s", 3)),
    (lambda: Block._check(), COUNT.format("_check", "exactly", 1, "", 0)),
])
def test_argument_rules(call, message):
    with pytest.raises(TypeError) as info:
        call()
    assert str(info.value) == message


def test_constructors_store_links_then_parameter():
    record = Record(3)
    assert (record._io, record._parent, record._root, record.num_channel_data) == (None, None, record, 3)
    block = Block(len_data=12, _root=0)
    assert [k for k in vars(block) if k != "_dirty"] == ["_io", "_parent", "_root", "len_data"]
    assert block._root is block and Block(1, None, None, [1])._root == [1]


# --- interval record -------------------------------------------------------------------

@pytest.mark.parametrize("n, values_hex, values", [
    (0, "", []),
    (1, "2a000000", [42]),
    (2, "01020000ffffffff", [513, 0xFFFFFFFF]),
    (3, "010000000200000003000000", [1, 2, 3]),
])
def test_record_round_trip(n, values_hex, values):
    data = bytes.fromhex("c080" + values_hex)
    record = read(Record, data + b"\xee" * 4, n)
    assert record.channel_data == values and record._io.pos() == 2 + 4 * n
    assert type(record.status) is Status
    assert (record.status._parent, record.status._root) == (None, record.status)
    assert (record.status.valid_data, record.status.power_fail, record.status.log_reset) == (True, True, True)
    record._fetch_instances()
    record._check()
    assert written(record, len(data)) == data


def test_record_built_and_written():
    record = Record(2)
    record.status, record.channel_data = status("0001"), (7, 0x01020304)
    record._check()
    assert written(record, 10) == bytes.fromhex("0001" "07000000" "04030201")


@pytest.mark.parametrize("n, channel_data, actual", [
    (3, [1], 1),
    (3, [1, 2, 3, 4], 4),
    (-2, [], 0),
    ("2", [1, 2], 2),
])
def test_record_check_compares_the_count(n, channel_data, actual):
    record = Record(n)
    record.channel_data = channel_data
    assert_consistency_error(record._check, "channel_data", actual, n)


def test_record_check_takes_a_count_that_compares_equal():
    record = Record(2.0)
    record.channel_data = [1, 2]
    record._check()


@pytest.mark.parametrize("n, error", [(-1, None), (2.0, TypeError), (None, TypeError)])
def test_record_read_with_a_count_that_range_refuses(n, error):
    record = Record(n, make_stream("8000" "01000000"))
    if error is None:
        record._read()
    else:
        with pytest.raises(error, match="cannot be interpreted as an integer"):
            record._read()
    assert record.channel_data == [] and record.status.valid_data and record._io.pos() == 2


def test_record_read_past_the_end_keeps_what_it_read():
    record = Record(3, make_stream("8000" "01000000" "02000000" "0300"))
    with pytest.raises(EOFError):
        record._read()
    assert record.channel_data == [1, 2]


def test_record_status_class_is_looked_up_at_each_read(monkeypatch):
    class Other(Status):
        pass

    monkeypatch.setattr(status_module, "VornProfileThreePhaseIntervalRecordStatus", Other)
    assert type(read(Record, "8000", 0).status) is Other
    monkeypatch.delattr(record_module, "vorn_profile_three_phase_interval_record_status")
    with pytest.raises(NameError, match="name 'vorn_profile_three_phase_interval_record_status' is not defined"):
        read(Record, "8000", 0)


# --- response block --------------------------------------------------------------------

def joined_frames(block: bytes, sizes) -> bytes:
    """The block's bytes sent as response frames of the given data sizes, read and joined again."""
    data, start = b"", 0
    for number, size in enumerate(sizes):
        last = number == len(sizes) - 1
        frame_bytes = bytes([0x80 | 1, (0x80 if last else 0) | number]) + block[start:start + size]
        frame = read(Frame, frame_bytes, size + 2)
        assert (frame.block_number, frame.frame_number, frame.frame_is_last_flag) == (1, number, last)
        data += frame.frame_data
        start += size
    assert start == len(block)
    return data


def test_block_read_from_joined_frames_and_written_back():
    data = joined_frames(BLOCK, [10, 15, 17])
    block = read(Block, data, len(data))
    header = block.block_header
    assert type(header) is Header and (header._parent, header._root) == (None, header)
    assert (header.block_start_time, header.interval_duration, header.num_channel_ids, header.channel_ids) == (
        0x2E1A8C00, 30, 2, [b"\x0a\x0b\xff", b"\x01\x02\x03"])
    assert [r.channel_data for r in block.intervals] == [[513, 0xFFFFFFFF], [0, 42], [0xFFFFFFFF, 0x01000000]]
    assert [(r.num_channel_data, r._parent, r._root is r) for r in block.intervals] == [(2, None, True)] * 3
    assert [r.status.valid_data for r in block.intervals] == [True, True, False]
    block._fetch_instances()
    block._check()
    assert written(block, len(data)) == data


@pytest.mark.parametrize("n, len_data, count", [
    (2, 49, 3),   # header 12, three records of 10, 7 bytes unread
    (2, 42, 3),
    (2, 41, 2),
    (2, 12, 0),   # the header alone
    (0, 8, 1),    # a record of a status only
    (0, 7, 0),
    (0, 5, -1),   # shorter than the header: a negative count reads nothing
    (0, 1, -3),   # floor division: (1 - 6) // 2
    (1, 3, -1),
])
def test_record_count_from_length_and_channels(n, len_data, count):
    header = "00000000" "1e" + f"{n:02x}" + "aabbcc" * n
    data = bytes.fromhex(header + ("0000" + "01000000" * n) * 4)
    block = read(Block, data, len_data)
    assert len(block.intervals) == max(count, 0)
    assert block._io.pos() == 6 + 3 * n + max(count, 0) * (2 + 4 * n)
    if count < 0:
        assert_consistency_error(block._check, "intervals", 0, count)
    else:
        block._check()
        assert written(block, block._io.pos()) == data[:block._io.pos()]


def test_record_count_reads_the_channel_count_twice():
    log = []
    header = spying(Header, log, "header")(make_stream(""))
    header.num_channel_ids = 2
    block = Block(49)
    block.block_header, block.intervals = header, []
    log.clear()
    with pytest.raises(kaitaistruct.ConsistencyError):
        block._check()
    # the comparison, then the raise, each working the count out afresh
    assert log == ["header.num_channel_ids"] * 4


def test_block_read_past_the_end_keeps_whole_records():
    data = BLOCK[:-3]
    block = Block(len(BLOCK), make_stream(data))
    with pytest.raises(EOFError):
        block._read()
    assert [r.channel_data for r in block.intervals] == [[513, 0xFFFFFFFF], [0, 42]]


def records(*counts):
    built = []
    for n in counts:
        record = Record(n)
        record.status, record.channel_data = status(), [0] * n
        built.append(record)
    return built


@pytest.mark.parametrize("channels, actual, expected", [
    ((2, 2), 2, 3),            # one short
    ((2, 3), 2, 3),            # one short and a wrong record: the count is reported
    ((2, 3, 1), 3, 2),         # the first record whose channel count differs
    ((2, 2, 0), 0, 2),
])
def test_block_check(channels, actual, expected):
    block = read(Block, BLOCK, len(BLOCK))
    block.intervals = records(*channels)
    assert_consistency_error(block._check, "intervals", actual, expected)


def test_block_built_and_written():
    block = Block(6 + 3 + 6 * 2)
    block.block_header = read(Header, "00000001" "0f" "01" "aabbcc")
    block.intervals = records(1, 1)
    for record in block.intervals:
        record._check()
    block._check()
    assert written(block, 21) == bytes.fromhex("00000001" "0f" "01" "aabbcc" + "8000" "00000000" + "8000" "00000000")


class Shortening(Record):
    """A record whose operations empty the block's list of intervals as they run."""
    block = None

    def _fetch_instances(self):
        self.block.intervals.clear()

    def _write__seq(self, io=None):
        self.block.intervals.clear()


@pytest.mark.parametrize("operation, args", [("_fetch_instances", ()), ("_write__seq", (make_stream(100),))])
def test_walks_index_the_list_anew(monkeypatch, operation, args):
    monkeypatch.setattr(record_module, "VornProfileThreePhaseIntervalRecord", Shortening)
    block = read(Block, BLOCK, len(BLOCK))
    Shortening.block = block
    with pytest.raises(IndexError, match="list index out of range") as info:
        getattr(block, operation)(*args)
    assert traceback_names(info)[-1] == (
        f"vorn_frame_protocol.generated.vorn_profile_three_phase_intervals_response_block"
        f".VornProfileThreePhaseIntervalsResponseBlock.{operation}")


def test_block_check_walk_index_the_list_anew():
    class Vanishing:
        """A channel count that empties the list when the check compares against it."""

        def __init__(self, block):
            self.block = block

        def __ne__(self, other):
            self.block.intervals.clear()
            return False

    block = read(Block, BLOCK, len(BLOCK))
    block.intervals[0].num_channel_data = Vanishing(block)
    with pytest.raises(IndexError):
        block._check()


def test_header_and_record_classes_are_looked_up_at_each_read(monkeypatch):
    class OtherHeader(Header):
        pass

    monkeypatch.setattr(header_module, "VornProfileThreePhaseIntervalsBlockHeader", OtherHeader)
    block = read(Block, BLOCK, len(BLOCK))
    assert type(block.block_header) is OtherHeader and type(block.intervals[0]) is Record


def test_no_leaks():
    frame_sized = joined_frames(BLOCK, [20, 22])

    def round_trip():
        block = read(Block, frame_sized, len(frame_sized) + 3)
        block._fetch_instances()
        block._check()
        written(block, len(BLOCK))
        request = read(Request, "ff0000000100000002aabbccdd")
        request._check()
        written(request, 13)
        short = Block(len(BLOCK))
        short.block_header, short.intervals = block.block_header, block.intervals[:1]
        try:
            short._check()
        except kaitaistruct.ConsistencyError:
            pass
        try:
            read(Record, "8000" "0100", 1)
        except EOFError:
            pass

    assert_no_leak(round_trip)

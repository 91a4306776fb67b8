import pytest

from conftest import assert_consistency_error, make_stream, traceback_names, written
from vorn_frame_protocol.generated import vorn_event_log_response as module
from vorn_frame_protocol.generated.vorn_default_request_response import VornDefaultRequestResponse
from vorn_frame_protocol.vendor.kaitaistruct import ConsistencyNotCheckedError

Response = module.VornEventLogResponse
EventRec = Response.EventRec
EventId = Response.EventIdType
MODULE = "vorn_frame_protocol.generated.vorn_event_log_response"

# Ten entries: time stamp k * 0x01020304 little-endian, event identifiers taken across the gaps.
EVENT_IDS = (1, 11, 15, 34, 44, 61, 81, 85, 98, 105)
ENTRIES = [((k * 0x01020304) & 0xFFFFFFFF).to_bytes(4, "little") + bytes([event, k * 25])
           for k, event in enumerate(EVENT_IDS)]
RESPONSE = bytes.fromhex("d7060a00") + b"".join(ENTRIES)


def read(data=RESPONSE, root=None):
    response = Response(make_stream(data), None, root)
    response._read()
    return response


def test_read_check_and_write_back():
    response = read()
    assert (response.object_id, response.read_write) == (b"\xd7\x06\x0a", Response.ReadWriteFlags.read)
    assert [(e.timestamp, e.event_id, e.event_set) for e in response.events] == [
        ((k * 0x01020304) & 0xFFFFFFFF, EventId(event), k * 25) for k, event in enumerate(EVENT_IDS)]
    assert all(type(e) is EventRec and e._parent is response and e._root is response for e in response.events)
    assert response._fetch_instances() is None
    response._check()
    assert written(response, 64) == RESPONSE


def test_entry_reads_little_endian_time_stamp_and_writes_back():
    entry = EventRec(make_stream("010200002101"))
    entry._read()
    assert (entry.timestamp, entry.event_id, entry.event_set) == (513, EventId.event_power_up, 1)
    assert entry._check() is None
    assert written(entry, 6) == bytes.fromhex("010200002101")


def test_true_root_is_shared_by_every_entry():
    root = Response()
    response = read(root=root)
    assert response._root is root and all(e._root is root for e in response.events)
    response._check()


def test_read_takes_64_bytes_and_leaves_the_rest():
    io = make_stream(RESPONSE + bytes(6))
    Response(io)._read()
    assert io.pos() == 64


@pytest.mark.parametrize("length, read_write, entries", [
    (3, False, None),  # None: the list from before the read stays
    (4, True, 0),
    (63, True, 9),
])
def test_short_stream_keeps_what_was_read_before(length, read_write, entries):
    response = Response(make_stream(RESPONSE[:length]))
    before = response.events = ["from before"]
    with pytest.raises(EOFError) as info:
        response._read()
    assert response.object_id == RESPONSE[:3] and hasattr(response, "read_write") == read_write
    if entries is None:
        assert response.events is before
    else:
        assert len(response.events) == entries and all(type(e) is EventRec for e in response.events)
        assert traceback_names(info)[1:3] == [f"{MODULE}.VornEventLogResponse._read", f"{MODULE}.EventRec._read"]


def built(count=10, parent=None, root=None):
    response = Response()
    response.object_id, response.read_write = b"\xd7\x06\x0a", Response.ReadWriteFlags.write
    response.events = []
    for k in range(count):
        entry = EventRec(None, response if parent is None else parent, response if root is None else root)
        entry.timestamp, entry.event_id, entry.event_set = k, EventId.bm_over_current, 0
        entry._check()
        response.events.append(entry)
    return response


def test_built_response_is_written_in_list_order():
    response = built()
    response._check()
    assert written(response, 64) == bytes.fromhex("d7060a01") + b"".join(
        k.to_bytes(4, "little") + b"\x01\x00" for k in range(10))


def test_check_of_the_response_leaves_the_entries_unchecked():
    response = built()
    response.events[4].event_set = 9
    response._check()
    out = make_stream(bytes(64))
    with pytest.raises(ConsistencyNotCheckedError):
        response._write__seq(out)
    assert out.pos() == 4 + 4 * 6
    response.events[4]._check()
    assert written(response, 64)[4 + 4 * 6:4 + 5 * 6] == bytes.fromhex("040000000109")


class Unequal:
    """Unequal to everything, itself included."""

    def __ne__(self, other):
        return True


def other_link(response, index, link, value):
    setattr(response.events[index], link, value)
    return response


@pytest.mark.parametrize("count, object_id, attr_id, actual, expected", [
    (9, b"\x01\x02", "object_id", 2, 3),
    (11, b"\x01\x02\x03", "events", 11, 10),
    (0, b"\x01\x02\x03", "events", 0, 10),
])
def test_check_lengths_object_id_first(count, object_id, attr_id, actual, expected):
    response = built(count)
    response.object_id = object_id
    assert_consistency_error(response._check, attr_id, actual, expected)


def test_check_reports_the_first_wrong_link_root_before_parent():
    stranger = Response()
    response = other_link(other_link(built(), 2, "_parent", stranger), 3, "_root", stranger)
    assert_consistency_error(response._check, "events", stranger, response)
    both = other_link(other_link(built(), 0, "_parent", stranger), 0, "_root", stranger)
    assert_consistency_error(both._check, "events", stranger, both)


def test_check_of_an_entry_built_without_links():
    response = built()
    response.events[5] = EventRec()
    assert_consistency_error(response._check, "events", None, response)


def test_check_takes_the_entry_link_before_the_response_link():
    response = built()
    del response.events[0]._root, response._root
    with pytest.raises(AttributeError, match="'EventRec' object has no attribute '_root'"):
        response._check()


def test_check_compares_links_with_not_equal():
    response = built(root=[1])
    response._root = [1]  # equal, not identical
    response._check()
    odd = Unequal()
    response = built(parent=odd)
    assert_consistency_error(response._check, "events", odd, response)
    response = built(root=odd)
    response._root = odd
    assert_consistency_error(response._check, "events", odd, odd)


@pytest.mark.parametrize("event_byte", [0, 12, 79, 255])
def test_unknown_event_byte_is_kept_and_stops_the_write_after_time_stamp(event_byte):
    entry = EventRec(make_stream(f"01020304{event_byte:02x}05"))
    entry._read()
    assert entry.event_id == event_byte
    entry._check()
    out = make_stream("000000000000")
    with pytest.raises(AttributeError) as info:
        entry._write__seq(out)
    assert out.pos() == 4
    assert traceback_names(info)[1] == f"{MODULE}.EventRec._write__seq"


def test_unknown_flag_byte_is_kept():
    response = read(RESPONSE[:3] + b"\x02" + RESPONSE[4:])
    assert response.read_write == 2
    response._check()
    with pytest.raises(AttributeError):
        written(response, 64)


def test_write_and_fetch_walk_the_list_as_it_is():
    response = built(0)
    response._dirty = False  # written without `_check`, which would refuse the count
    assert written(response, 4) == bytes.fromhex("d7060a01")
    assert response._fetch_instances() is None


def test_entries_are_handed_the_response_stream():
    calls = []

    class Spy:
        def _write__seq(self, io):
            calls.append(io)

        def _fetch_instances(self):
            calls.append("fetched")

    out = make_stream("00000000")
    response = built(0)
    response.events = (Spy(), Spy())  # any sequence is walked by index
    response._dirty = False
    response._write__seq(out)
    response._fetch_instances()
    assert calls == [out, out, "fetched", "fetched"]


def test_entry_stores_root_unchanged():
    class NoTruth:
        def __bool__(self):
            raise ValueError("no truth test expected")

    entry = EventRec()
    assert (entry._io, entry._parent, entry._root) == (None, None, None)
    for root in (0, [], NoTruth()):
        assert EventRec(None, None, root)._root is root
    assert EventRec(_io="io", _parent="parent")._root is None


def test_event_identifiers():
    members = list(EventId)
    assert len(members) == 80 and (members[0].name, members[-1].name) == ("bm_over_current", "auto_roaming_disable")
    gaps = {0, 12, 13, 14, *range(45, 61), 79, 82, 100, 101, 102, 103}
    assert [m.value for m in members] == [v for v in range(1, 106) if v not in gaps]
    for value in (0, 12, 79, 82, 100, 106):
        with pytest.raises(ValueError):
            EventId(value)
    assert EventId(98) is EventId["zigbee_shutodwn_err"] and EventId(98).value == 98
    assert (EventId(34).name, EventId(85).name) == ("event_power_dn", "event_power_down")
    assert (EventId(33).name, EventId(84).name) == ("event_power_up", "event_power_up_2")
    assert (EventId.memory_error.value, EventId.memory_error_2.value) == (27, 71)
    assert [EventId[f"spare_{s}"].value for s in ("0020", "0040", "0080", "0040_2", "0080_2")] == [22, 23, 24, 67, 68]
    assert EventId.bm_over_current != 1


def test_the_two_read_write_flag_classes_are_distinct():
    ours, theirs = Response.ReadWriteFlags, VornDefaultRequestResponse.ReadWriteFlags
    assert ours is not theirs and ours.read != theirs.read and ours.read.value == theirs.read.value == 0
    assert [m.name for m in ours] == ["read", "write"] and ours.read != 0

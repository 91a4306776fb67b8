"""Decode a profile log 1 response and a profile log 2 response, and render a request and statuses."""
from vorn_frame_protocol.generated.vorn_profile_log_1_response import VornProfileLog1Response
from vorn_frame_protocol.vendor.kaitaistruct import BytesIO, KaitaiStream
from vorn_frame_protocol.vorn_profile_log_2_response import vorn_decode_profile_log_2_response
from vorn_frame_protocol.vorn_profile_log_record_status import vorn_profile_log_record_status_pretty_print
from vorn_frame_protocol.vorn_profile_log_request import VornProfileLogRequest

asked = 725388800  # 2022-12-26 16:53:20 UTC, in seconds since 2000-01-01
request = VornProfileLogRequest(KaitaiStream(BytesIO(asked.to_bytes(4, "big"))))
request._read()
print(request)

# Profile log 1: the request's time stamp (big-endian), four 14-byte records (time stamp
# little-endian, status with valid_data set, import a, import b), then 20 bytes of no field.
records = b"".join((asked + 1800 * k).to_bytes(4, "little") + b"\x80\x00" + (1500 + k).to_bytes(4, "little")
                   + (20 * k).to_bytes(4, "little") for k in range(4))
response = VornProfileLog1Response(KaitaiStream(BytesIO(asked.to_bytes(4, "big") + records + bytes(20))))
response._read()
for record in response.records:
    print(f"  {record.timestamp}: import_a={record.import_a} import_b={record.import_b}")
print(" ", vorn_profile_log_record_status_pretty_print(response.records[0].status))

# Profile log 2 of a twin-element meter: the time stamp and two 34-byte records.
twin_record = bytes.fromhex("2c010000" "8000" "01000000" "02000000" "03000000" "e6000000" "05000000" "06000000"
                            "07000000")
print(vorn_decode_profile_log_2_response(True, asked.to_bytes(4, "big") + twin_record * 2))

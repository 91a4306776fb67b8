"""Time stamps of the VORN protocol.

The meters count time in seconds since 2000-01-01 00:00:00 UTC; this module turns such a
count into a date-time. It is a small stand-in kept beside the package's structure modules,
which call it only by name.
"""
from datetime import datetime, timedelta, timezone

VORN_EPOCH = datetime(2000, 1, 1, tzinfo=timezone.utc)


def vorn_epoch_seconds_to_datetime(seconds):
    """The UTC date-time `seconds` after the protocol's epoch (2000-01-01 00:00:00 UTC)."""
    return VORN_EPOCH + timedelta(seconds=seconds)
